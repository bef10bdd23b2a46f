/*
 * Hands the command line to the shared runner, which calls runCli.
 */
#include "tools/common/cli.h"
#include "tools/mvtmsg/cli.h"

int main(int argc, char** argv) {
  return morvanta::cli::runMain(argc, argv, morvanta::mvtmsg::runCli);
}
