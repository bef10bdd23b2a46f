/*
 * Hands argv to runCli through the shared runMain helper.
 */
#include "tools/common/cli.h"
#include "tools/mvtasm/cli.h"

int main(int argc, char** argv) {
  return morvanta::cli::runMain(argc, argv, morvanta::mvtasm::runCli);
}
