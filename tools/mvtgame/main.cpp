/*
 * Hands the arguments to the shared CLI runner along with mvtgame's command handler.
 */
#include "tools/common/cli.h"
#include "tools/mvtgame/cli.h"

int main(int argc, char** argv) {
  return morvanta::cli::runMain(argc, argv, morvanta::mvtgame::runCli);
}
