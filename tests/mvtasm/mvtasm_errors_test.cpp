// Source problems: each gives FILE:LINE: message and no output bytes.

#include <gtest/gtest.h>

#include "tests/mvtasm/mvtasm_test_util.h"

namespace morvanta::mvtasm {
namespace {

using testing::joinErrors;

struct ErrorCase {
  std::string source;
  // expectedPrefix must start the first message; expectedText may appear anywhere in it.
  std::string expectedPrefix;  // file and line
  std::string expectedText;    // somewhere in the message
};

class SourceError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SourceError, IsReportedWithFileAndLine) {
  const ErrorCase& c = GetParam();
  AssembleResult result = assemble(c.source, "demo.mvs");
  // A failed assembly must produce no bytes at all, and only the first error is checked.
  ASSERT_FALSE(result.ok()) << c.source;
  EXPECT_TRUE(result.bytes.empty());
  const std::string& first = result.errors.front();
  // rfind with a start of 0 matches only at position 0, so this checks that the message starts
  // with the prefix.
  EXPECT_EQ(first.rfind(c.expectedPrefix, 0), 0u) << first;
  EXPECT_NE(first.find(c.expectedText), std::string::npos) << joinErrors(result);
}

// Command names are case-sensitive, and operand-count messages give the expected and actual
// counts. A Name#N form is rejected when N does not belong to that name, and a label cannot start
// with a digit.
INSTANTIATE_TEST_SUITE_P(
    Commands, SourceError,
    ::testing::Values(ErrorCase{"Frobnicate 1", "demo.mvs:1: ", "unknown command 'Frobnicate'"},
                      ErrorCase{"setvar @5, 7", "demo.mvs:1: ", "unknown command"},
                      ErrorCase{"Quit\n\n  SetVar @5", "demo.mvs:3: ", "takes 2 operand"},
                      ErrorCase{"SetVar @5, 7, 8", "demo.mvs:1: ", "got 3"},
                      ErrorCase{"SetVar @5 7", "demo.mvs:1: ", "got 1"},
                      ErrorCase{"Quit 1", "demo.mvs:1: ", "takes 0"},
                      ErrorCase{"SetVar @5,, 7", "demo.mvs:1: ", "missing operand"},
                      ErrorCase{"SetVar @5,", "demo.mvs:1: ", "missing operand"},
                      ErrorCase{"Jump#93 0", "demo.mvs:1: ", "93 is not Jump"},
                      ErrorCase{"Nop#999", "demo.mvs:1: ", "999 is not Nop"},
                      ErrorCase{"SetVar@5, 7", "demo.mvs:1: ", "unexpected '@'"},
                      ErrorCase{"1abc: Quit", "demo.mvs:1: ", "unexpected '1'"}));

// Numbers must fit signed 32 bits, so 2147483648 and -2147483649 sit just outside. A k operand
// needs the kN:X form with N below 256, and a comparison must be a known operator or a number in
// range.
INSTANTIATE_TEST_SUITE_P(
    Operands, SourceError,
    ::testing::Values(ErrorCase{"SetVar 5, 7", "demo.mvs:1: ", "bad variable operand"},
                      ErrorCase{"SetVar @5, x", "demo.mvs:1: ", "bad number 'x'"},
                      ErrorCase{"SetVar @5, 0x", "demo.mvs:1: ", "bad number"},
                      ErrorCase{"SetVar @5, 2147483648", "demo.mvs:1: ", "out of range"},
                      ErrorCase{"SetVar @5, -2147483649", "demo.mvs:1: ", "out of range"},
                      ErrorCase{"SetVar @5, 99999999999999999999999",
                                "demo.mvs:1: ", "out of range"},
                      ErrorCase{"SetVar k2, 5", "demo.mvs:1: ", "needs data"},
                      ErrorCase{"SetVar @1, k256:0", "demo.mvs:1: ", "out of range"},
                      ErrorCase{"SetVar @1, k3", "demo.mvs:1: ", "expected kN:X"},
                      ErrorCase{"SetText $1, k1", "demo.mvs:1: ", "needs data"},
                      ErrorCase{"SetText $1, k2", "demo.mvs:1: ", "needs data"},
                      ErrorCase{"SetText $1, 5", "demo.mvs:1: ", "bad string operand"},
                      ErrorCase{"JumpIf @1, =>, 5, 0", "demo.mvs:1: ", "bad number '=>'"},
                      ErrorCase{"JumpIf @1, 256, 5, 0", "demo.mvs:1: ", "out of range"},
                      ErrorCase{"ShowMessage -1", "demo.mvs:1: ", "out of range"},
                      ErrorCase{"Jump 4294967296", "demo.mvs:1: ", "out of range"}));

// An escaped quote does not close a string, and \x needs two hex digits. Text after the literal is
// an error, as are characters outside CP932, cut-off UTF-8 and literals over 65535 bytes.
INSTANTIATE_TEST_SUITE_P(
    Strings, SourceError,
    ::testing::Values(ErrorCase{"SetText $1, \"abc", "demo.mvs:1: ", "unterminated string"},
                      ErrorCase{"SetText $1, \"abc\\\"", "demo.mvs:1: ", "unterminated string"},
                      ErrorCase{"SetText $1, \"a\\q\"", "demo.mvs:1: ", "bad escape"},
                      ErrorCase{"SetText $1, \"\\x4\"", "demo.mvs:1: ", "bad escape"},
                      ErrorCase{"SetText $1, \"\\xZZ\"", "demo.mvs:1: ", "bad escape"},
                      ErrorCase{"SetText $1, \"ok\" x", "demo.mvs:1: ", "after string literal"},
                      ErrorCase{"SetText $1, \"\xF0\x9F\x98\x80\"",
                                "demo.mvs:1: ", "cannot be written in CP932"},
                      ErrorCase{"SetText $1, \"\xE3\x81\"", "demo.mvs:1: ", "invalid UTF-8"},
                      ErrorCase{"SetText $1, \"" + std::string(0x10000, 'a') + "\"",
                                "demo.mvs:1: ", "more than 65535"}));

// Labels must be defined once. Directives are checked for name, range, repetition and the literal
// they need, and .version cannot be combined with .noheader.
INSTANTIATE_TEST_SUITE_P(
    LabelsAndDirectives, SourceError,
    ::testing::Values(ErrorCase{"Quit\nJump nowhere", "demo.mvs:2: ", "undefined label 'nowhere'"},
                      ErrorCase{"a: Quit\nb: Quit\na: Quit", "demo.mvs:3: ", "duplicate label 'a'"},
                      ErrorCase{".frob 1", "demo.mvs:1: ", "unknown directive '.frob'"},
                      ErrorCase{".version 70000", "demo.mvs:1: ", "out of range"},
                      ErrorCase{".version 1\n.version 2", "demo.mvs:2: ", "duplicate .version"},
                      ErrorCase{".magic \"ABC\"", "demo.mvs:1: ", "exactly 4 bytes"},
                      ErrorCase{".magic ABCD", "demo.mvs:1: ", "expected a string literal"},
                      ErrorCase{".noheader\n.version 3",
                                "demo.mvs:2: ", "conflicts with .noheader"},
                      ErrorCase{".byte 256", "demo.mvs:1: ", "out of range"},
                      ErrorCase{".byte", "demo.mvs:1: ", "at least one operand"},
                      ErrorCase{".word -1", "demo.mvs:1: ", "out of range"},
                      ErrorCase{".dword 4294967296", "demo.mvs:1: ", "out of range"},
                      ErrorCase{".ascii \"\\y\"", "demo.mvs:1: ", "bad escape"}));

TEST(SourceErrors, AllProblemsAreReportedInLineOrder) {
  AssembleResult result = assemble(
      "Jump later_missing\n"
      "SetVar @1, 1\n"
      "Bogus\n"
      "SetVar x, y\n",
      "many.mvs");
  ASSERT_EQ(result.errors.size(), 4u) << joinErrors(result);
  EXPECT_EQ(result.errors[0].rfind("many.mvs:1: undefined label", 0), 0u);
  EXPECT_EQ(result.errors[1].rfind("many.mvs:3: unknown command", 0), 0u);
  EXPECT_EQ(result.errors[2].rfind("many.mvs:4: operand 1 of SetVar", 0), 0u);
  EXPECT_EQ(result.errors[3].rfind("many.mvs:4: operand 2 of SetVar", 0), 0u);
}

TEST(SourceErrors, CommentAndStringCharactersDoNotConfuseEachOther) {
  // '#' and ';' in a literal are text; after it they start a comment.
  AssembleResult ok = assemble("SetText $1, \"#;\" # \"unclosed", "c.mvs");
  EXPECT_TRUE(ok.ok()) << joinErrors(ok);
  // With nothing after '#;' to close it, the literal is unterminated and assembly fails.
  AssembleResult bad = assemble("SetText $1, \"#;", "c.mvs");
  EXPECT_FALSE(bad.ok());
}

}  // namespace
}  // namespace morvanta::mvtasm
