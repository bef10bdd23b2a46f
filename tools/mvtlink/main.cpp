/*
 * Hands argc and argv to the shared command-line runner with mvtlink's runCli.
 */
#include "tools/common/cli.h"
#include "tools/mvtlink/cli.h"

int main(int argc, char** argv) {
  return morvanta::cli::runMain(argc, argv, morvanta::mvtlink::runCli);
}
