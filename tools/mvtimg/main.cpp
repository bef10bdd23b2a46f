/*
 * Entry point of mvtimg; it hands argv to runCli through cli::runMain.
 */
#include "tools/common/cli.h"
#include "tools/mvtimg/cli.h"

int main(int argc, char** argv) {
  return morvanta::cli::runMain(argc, argv, morvanta::mvtimg::runCli);
}
