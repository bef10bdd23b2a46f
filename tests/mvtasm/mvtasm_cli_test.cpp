// The command line front end: files, exit codes and messages.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/mvtasm/mvtasm_test_util.h"
#include "tools/mvtasm/cli.h"

namespace morvanta::mvtasm {
namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, named after the test and the process id, so runs
// side by side do not collide.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("mvtasm_cli_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Takes an error code, so a failed cleanup cannot throw from TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  void writeFile(const char* name, std::string_view content) const {
    // Binary mode keeps the content's newlines byte for byte.
    std::ofstream(path(name), std::ios::binary) << content;
  }

  std::string readFile(const char* name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

  // Both streams are cleared first, so each check sees only this call's output.
  int run(std::vector<std::string> args) {
    out_.str({});
    err_.str({});
    return runCli(args, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(Cli, AssemblesToOutputFile) {
  // .noheader makes the output just the command's bytes, compared exactly below.
  writeFile("in.mvs", ".noheader\nSetVar @5, 7\n");
  EXPECT_EQ(run({"asm", path("in.mvs"), "-o", path("out.msd")}), kExitOk) << err_.str();
  EXPECT_EQ(readFile("out.msd"),
            std::string("\x0a\x00\x02\x05\x00\x00\x00\x00\x07\x00\x00\x00", 12));
  EXPECT_TRUE(err_.str().empty());
}

TEST_F(Cli, SourceErrorsGoToStderrAndLeaveNoOutput) {
  writeFile("bad.mvs", "Quit\nNoSuchCommand\n");
  EXPECT_EQ(run({"asm", "-o", path("out.msd"), path("bad.mvs")}), kExitFailure);
  EXPECT_NE(err_.str().find(path("bad.mvs") + ":2: unknown command"), std::string::npos)
      << err_.str();
  EXPECT_FALSE(fs::exists(path("out.msd")));
}

TEST_F(Cli, DisassemblesToStdoutOrFile) {
  writeFile("in.msd", std::string("MSRC\x64\x00\x39\x00", 8));
  EXPECT_EQ(run({"disasm", path("in.msd")}), kExitOk) << err_.str();
  EXPECT_NE(out_.str().find(".version 100\n"), std::string::npos);
  EXPECT_NE(out_.str().find("    Quit\n"), std::string::npos);

  // Without -o the text goes to stdout; with -o stdout stays empty.
  EXPECT_EQ(run({"disasm", path("in.msd"), "-o", path("out.mvs")}), kExitOk) << err_.str();
  EXPECT_TRUE(out_.str().empty());
  EXPECT_NE(readFile("out.mvs").find("    Quit\n"), std::string::npos);
}

TEST_F(Cli, MissingInputIsAFileError) {
  // A missing input is a failure exit, not a usage exit, for both commands.
  EXPECT_EQ(run({"disasm", path("absent.msd")}), kExitFailure);
  EXPECT_NE(err_.str().find("cannot read"), std::string::npos);
  EXPECT_EQ(run({"asm", path("absent.mvs"), "-o", path("out.msd")}), kExitFailure);
  EXPECT_FALSE(fs::exists(path("out.msd")));
}

TEST_F(Cli, HelpPrintsUsage) {
  EXPECT_EQ(run({"--help"}), kExitOk);
  EXPECT_NE(out_.str().find("usage: mvtasm"), std::string::npos);
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
  // No arguments, an unknown subcommand, a missing input or -o, -o with no value, two inputs, an
  // unknown flag and a repeated -o are all usage errors that print the usage text.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob", "x"},
      {"asm"},
      {"asm", "x.mvs"},
      {"asm", "x.mvs", "-o"},
      {"disasm", "a.msd", "b.msd"},
      {"disasm", "-q", "a.msd"},
      {"disasm", "a.msd", "-o", "x", "-o", "y"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(run(args), kExitUsage) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace morvanta::mvtasm
