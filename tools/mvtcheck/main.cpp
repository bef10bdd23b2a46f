/*
 * Passes the command line to the shared runner with mvtcheck's own handler.
 */
#include "tools/common/cli.h"
#include "tools/mvtcheck/cli.h"

int main(int argc, char** argv) {
  return morvanta::cli::runMain(argc, argv, morvanta::mvtcheck::runCli);
}
