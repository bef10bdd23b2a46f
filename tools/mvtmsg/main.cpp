#include <iostream>
#include <string>
#include <vector>

#include "tools/mvtmsg/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return morvanta::mvtmsg::runCli(args, std::cout, std::cerr);
}
