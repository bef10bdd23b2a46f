// Scenarios assembled with mvtasm and played through the real engine on the headless
// backend: commands, operands, errors and restarts as a game would meet them.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// One scenario fragment and the integer it leaves in variable 100; the test appends Quit to each.
struct VarCase {
  const char* what;
  const char* source;  // stores its result in variable 100 (or string variable 1)
  std::int32_t expected;
};

// Fixture whose run() writes the source as the title scenario Setup.msd and plays it. It takes an
// optional runner script and a virtual time limit that defaults to 20000 ms.
class ScenarioRun : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }
  Played run(const std::string& source, const std::string& script = "",
             std::uint32_t untilMs = 20000) {
    game.writeScenario("Setup.msd", source);
    return play(game, script, untilMs);
  }
  GameFolder game;
};

// Arithmetic is 32-bit two's complement. 2147483647 + 1 wraps to -2147483648, and 65536 × 65536 =
// 2^32 wraps to 0. -7 / 2 gives -3 and -7 % 2 gives -1. A zero divisor leaves the variable at 9.
// Out-of-range reads give 0, and out-of-range writes are dropped, so writing @1001 does not reach
// @1000.
TEST_F(ScenarioRun, IntegerArithmeticWrapsAndTruncates) {
  const VarCase cases[] = {
      {"add overflows to the minimum", "SetVar @100, 2147483647\nAddVar @100, 1", -2147483647 - 1},
      {"sub underflows to the maximum", "SetVar @100, -2147483648\nSubVar @100, 1", 2147483647},
      {"mul wraps", "SetVar @100, 65536\nMulVar @100, 65536", 0},
      {"div truncates toward zero", "SetVar @100, -7\nDivVar @100, 2", -3},
      {"mod takes the sign of the dividend", "SetVar @100, -7\nModVar @100, 2", -1},
      {"div by zero does not stop the game", "SetVar @100, 9\nDivVar @100, 0", 9},
      {"mod by zero does not stop the game", "SetVar @100, 9\nModVar @100, 0", 9},
      {"minimum divided by -1 wraps", "SetVar @100, -2147483648\nDivVar @100, -1", -2147483647 - 1},
      {"value operand names a variable", "SetVar @7, 41\nSetVar @100, @7\nAddVar @100, 1", 42},
      {"kind 1 is a literal too", "SetVar @7, 3\nSetVar @100, k1:7", 7},
      {"GetVarAt copies through variable 0", "SetVar @55, 12\nGetVarAt 55\nSetVar @100, @0", 12},
      {"GetVarAt out of range reads 0", "SetVar @0, 5\nGetVarAt 5000\nSetVar @100, @0", 0},
      {"writes out of range go nowhere", "SetVar @-1, 5\nSetVar @1001, 5\nSetVar @100, @1000", 0},
      {"Random with max 0 gives 0", "SetVar @0, 9\nRandom 0\nSetVar @100, @0", 0},
      {"Random with max -1 does not stop the game", "Random -1\nSetVar @100, 1", 1},
      {"TextToNumber reads a leading number", "TextToNumber \"  -12abc\"\nSetVar @100, @0", -12},
      {"TextToNumber without digits gives 0", "TextToNumber \"abc\"\nSetVar @100, @0", 0},
  };
  for (const VarCase& c : cases) {
    SCOPED_TRACE(c.what);
    Played p = run(std::string(c.source) + "\nQuit\n");
    // Zero here shows that no case stopped the game, including the zero divisors and Random -1.
    EXPECT_EQ(p.engine().haltCode, 0u);
    EXPECT_EQ(p.var(100), c.expected);
  }
}

// The six named operators jump only when their comparison holds. Operator 6 jumps with neither
// JumpIf nor JumpUnless. JumpIfText with mode 0 does not jump for "ABC" against "abc", but mode 1
// does. Jump#92 jumps like Jump.
TEST_F(ScenarioRun, ComparisonsJumpOnlyForOperatorsZeroToFive) {
  // Each line jumps over the SetVar when the jump happens; 1 means "did not jump".
  Played p = run(R"(
        JumpIf 3, ==, 3, a
        SetVar @10, 1
a:      JumpIf 4, >, 3, b
        SetVar @11, 1
b:      JumpIf 3, <, 4, c
        SetVar @12, 1
c:      JumpIf 3, >=, 3, d
        SetVar @13, 1
d:      JumpIf 3, <=, 2, e
        SetVar @14, 1
e:      JumpIf 3, !=, 3, f
        SetVar @15, 1
f:      JumpIf 3, 6, 4, g
        SetVar @16, 1
g:      JumpUnless 3, 6, 4, h
        SetVar @17, 1
h:      JumpUnless 3, ==, 4, i
        SetVar @18, 1
i:      JumpIfText "ABC", 0, "abc", j
        SetVar @19, 1
j:      JumpIfText "ABC", 1, "abc", k
        SetVar @20, 1
k:      JumpUnlessText "ABC", 0, "ABC", l
        SetVar @21, 1
l:      Jump#92 m
        SetVar @22, 1
m:      Quit
)");
  // The variable after each taken jump stays 0. Variable 14 (3 <= 2) and 15 (3 != 3) follow false
  // comparisons, and 16 and 17 follow operator 6.
  const std::vector<int> jumped = {10, 11, 12, 13, 18, 20, 22};
  const std::vector<int> fellThrough = {14, 15, 16, 17, 19, 21};
  for (int v : jumped) EXPECT_EQ(p.var(v), 0) << "variable " << v;
  for (int v : fellThrough) EXPECT_EQ(p.var(v), 1) << "variable " << v;
}

// FormatNumber's second operand is the width, negative for left-justified. The third picks space
// (1) or zero (0) padding, with the sign ahead of the zeros, as in "-00042". String variables end
// at $20: $21 reads empty, and FillTexts -3, 99 clamps so that $20 is filled.
TEST_F(ScenarioRun, StringCommands) {
  struct TextCase {
    const char* what;
    const char* source;  // leaves its result in string variable 1
    const char* expected;
  };
  const std::string long200(200, 'x');
  const TextCase cases[] = {
      {"space padded", "FormatNumber 42, 5, 1\nSetText $1, $0", "   42"},
      {"zero padded", "FormatNumber 42, 5, 0\nSetText $1, $0", "00042"},
      {"negative width is left-justified", "FormatNumber 42, -5, 1\nSetText $1, $0", "42   "},
      {"negative number zero padded", "FormatNumber -42, 6, 0\nSetText $1, $0", "-00042"},
      {"append", "SetText $1, \"日本\"\nAppendText $1, \"語\"", "日本語"},
      {"GetTextAt", "SetText $7, \"seven\"\nGetTextAt 7\nSetText $1, $0", "seven"},
      {"kind 3 leaves the buffer empty", "SetText $1, \"old\"\nSetText $1, k3", ""},
      {"a string variable out of range reads empty", "SetText $1, \"old\"\nSetText $1, $21", ""},
      {"FillTexts clamps its range", "FillTexts -3, 99, \"all\"\nGetTextAt 20\nSetText $1, $0",
       "all"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    Played p = run(std::string(c.source) + "\nQuit\n");
    EXPECT_EQ(p.str(1), c.expected);
  }
}

// Strings hold at most 255 bytes. 200 + 100 = 300 would overflow, so AppendText leaves $1
// unchanged, while 200 + 55 = 255 just fits in $2.
TEST_F(ScenarioRun, AppendThatWouldOverflowLeavesTheVariableAlone) {
  const std::string text200(200, 'a'), text100(100, 'b'), text55(55, 'c');
  Played p = run("SetText $1, \"" + text200 + "\"\nAppendText $1, \"" + text100 +
                 "\"\nSetText $2, \"" + text200 + "\"\nAppendText $2, \"" + text55 + "\"\nQuit\n");
  EXPECT_EQ(p.str(1), text200);
  EXPECT_EQ(p.str(2), text200 + text55);
}

// A literal longer than the buffer is cut to 255 bytes instead of halting the game.
TEST_F(ScenarioRun, OverlongLiteralIsCutToTheBuffer) {
  Played p = run("SetText $1, \"" + std::string(300, 'z') + "\"\nQuit\n");
  EXPECT_EQ(p.str(1), std::string(255, 'z'));
  EXPECT_EQ(p.engine().haltCode, 0u);
}

// If any of these Nop codes read operands, they would swallow the bytes of the following SetVar,
// and variable 1 would not be 5.
TEST_F(ScenarioRun, NopsTakeNoOperands) {
  Played p = run("Nop\nNop#85\nNop#91\nNop#93\nSetVar @1, 5\nQuit\n");
  EXPECT_EQ(p.var(1), 5);
}

TEST_F(ScenarioRun, UnknownCommandReportsItsOffsetAndHalts) {
  // 144 two-byte Nops put the unknown code word at offset 0x120.
  std::string source = "ShowMainWindow\nSetVar @1, 1\n";  // 2 + 12 bytes
  std::string pad;
  // The loop adds (0x120 − 14) / 2 = 137 Nops of two bytes, so the .word lands at 14 + 274 = 288 =
  // 0x120.
  for (int offset = 14; offset < 0x120; offset += 2) pad += "Nop\n";
  Played p = run(source + pad + ".word 0x61\nSetVar @2, 1\n");
  // The halt comes before the next command, so SetVar @2 never runs. The box shows the halt code,
  // the offset in eight hex digits and the code word.
  EXPECT_EQ(p.engine().haltCode, 0x10000001u);
  EXPECT_EQ(p.engine().runState, RunState::Halted);
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0),
            "Error:10000001 不明なコードが実行されました。\n\nOffset:00000120 Code:61");
  EXPECT_EQ(cp932ToUtf8Lossy(p.boxes()[0].caption), "テスト");
  EXPECT_EQ(p.var(2), 0);
  EXPECT_TRUE(p.platform().mainWindow().visible()) << "a shown window stays open while halted";
}

// Code word 0 and the numbers 94, 200 and 0x1234 are all unknown. Position 4 is the 2-byte
// ShowMainWindow plus the 2-byte unknown word just read.
TEST_F(ScenarioRun, CommandZeroAndLargeNumbersAreUnknown) {
  for (const char* code : {"0", "94", "200", "0x1234"}) {
    SCOPED_TRACE(code);
    Played p = run(std::string("ShowMainWindow\n.word ") + code + "\n");
    EXPECT_EQ(p.engine().haltCode, 0x10000001u);
    EXPECT_EQ(p.engine().scenario.position, 4u);
  }
}

// Without ShowMainWindow, an unknown command shows its error box and closes the game within 100
// virtual ms, asking no exit question.
TEST_F(ScenarioRun, UnknownCommandWhileHiddenClosesTheGame) {
  Played p = run(".word 0\n");
  EXPECT_EQ(p.boxes().size(), 1u) << "no exit question after an error in a hidden window";
  EXPECT_FALSE(p.platform().mainWindow().exists());
  EXPECT_LT(p.platform().clock().milliseconds(), 100u);
}

// Each file fails the header check: wrong magic, version 201, too short, or empty. Every failure
// gives error 12 (0x0c) and names the scenario in the box.
TEST_F(ScenarioRun, LoaderRefusesBadFiles) {
  struct LoadCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint32_t error;
  };
  const LoadCase cases[] = {
      {"wrong magic", {'M', 'S', 'R', 'X', 100, 0}, 12},
      {"version 201", {'M', 'S', 'R', 'C', 201, 0}, 12},
      {"shorter than the header", {'M', 'S', 'R'}, 12},
      {"empty file", {}, 12},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    game.writeBytes("Data/Setup.msd", c.bytes);
    Played p = play(game);
    EXPECT_EQ(p.engine().haltCode, c.error);
    ASSERT_EQ(p.boxes().size(), 1u);
    EXPECT_EQ(p.boxText(0), "Error:0000000c MSDファイルの読込みに失敗しました。\n\nSetup.msd");
    EXPECT_FALSE(p.platform().mainWindow().exists()) << "hidden window: the game closes";
  }
}

// With the default environment but no Setup.msd written, opening the title scenario fails with
// error 9.
TEST_F(ScenarioRun, MissingTitleScenarioIsErrorNine) {
  Played p = play(game);
  EXPECT_EQ(p.engine().haltCode, 9u);
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxText(0), "Error:00000009 シナリオファイルのオープンに失敗しました。\n\nSetup.msd");
}

// The folder, the message file and the scenario are found despite the upper case DATA and
// setup.MSD, and version 200 loads as well as 100.
TEST_F(ScenarioRun, Version200AndCaseInsensitiveNamesLoad) {
  std::filesystem::remove_all(game.path("Data"));
  game.writeMessages({}, "DATA/MSG.DAT");
  game.writeBytes("DATA/setup.MSD", assembled(".version 200\nSetVar @1, 1\nQuit\n"));
  Played p = play(game);
  EXPECT_EQ(p.engine().haltCode, 0u);
  EXPECT_EQ(p.var(1), 1);
}

// A scenario with only its header runs off its end at once. Restarting on every pass for 50 ms
// raises no error.
TEST_F(ScenarioRun, HeaderOnlyScenarioRestartsEveryPass) {
  Played p = run(".version 100\n", "wait-ms 50\nexit\n");
  EXPECT_EQ(p.engine().haltCode, 0u);
  EXPECT_TRUE(p.boxes().empty());
}

// "next.msd" finds Next.msd whatever the case, and currentName keeps the spelling the command
// used. The missing Gone.msd halts with error 9 before SetVar @3 runs, and the window stays
// visible because it was shown.
TEST_F(ScenarioRun, LoadScenarioSwitchesFilesAndMissingOneHaltsWithWindowOpen) {
  game.writeScenario("Next.msd", "SetVar @2, 2\nLoadScenario \"Gone.msd\"\nSetVar @3, 3\n");
  Played p = run("ShowMainWindow\nSetVar @1, 1\nLoadScenario \"next.msd\"\nSetVar @9, 9\n",
                 "wait-ms 100\nexit\n");
  EXPECT_EQ(p.var(1), 1);
  EXPECT_EQ(p.var(2), 2);
  EXPECT_EQ(p.var(3), 0);
  EXPECT_EQ(p.var(9), 0);
  EXPECT_EQ(p.engine().haltCode, 9u);
  EXPECT_EQ(p.engine().scenario.currentName, "next.msd");
  EXPECT_TRUE(p.platform().mainWindow().visible());
  EXPECT_EQ(p.boxText(0), "Error:00000009 シナリオファイルのオープンに失敗しました。\n\nGone.msd");
}

// No damage case may read past the bytes or halt the game. Like running off the end, each one ends
// the pass without a box, watched over 30 virtual ms.
TEST_F(ScenarioRun, DamagedCodeNeverReadsOutsideAndEndsLikeTheEnd) {
  const std::vector<std::uint8_t> good = assembled("SetVar @1, 5\n");
  struct DamageCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // truncated drops the last three bytes of SetVar's operands. halfWord adds a lone byte where a
  // two-byte command number would begin.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
  std::vector<std::uint8_t> halfWord = good;
  halfWord.push_back(0x0A);
  // Jump 18 targets the offset equal to the code's own size.
  const DamageCase cases[] = {
      {"operand cut at the end", truncated},
      {"half a command number", halfWord},
      {"jump far past the end", assembled("Jump 0xFFFFFFF0\n")},
      {"jump to its own code size", assembled("SetVar @1, 5\nJump 18\n")},
      {"string longer than the file",
       assembled(".word 64\n.byte 2, 1, 0, 0, 0, 1, 0xFF, 0xFF, 0x41\n")},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    game.writeBytes("Data/Setup.msd", c.bytes);
    Played p = play(game, "wait-ms 30\nexit\n");
    EXPECT_EQ(p.engine().haltCode, 0u);
    EXPECT_TRUE(p.boxes().empty());
  }
}

// Jump 0xFFFF runs off the end, which restarts the scenario. On the second pass @901 is still 7,
// so JumpIf goes to second. @5 and $1 were cleared, so @6 copies 0.
TEST_F(ScenarioRun, RunningOffTheEndRestartsWithPersistentVariablesKept) {
  Played p = run(R"(
        JumpIf @901, ==, 7, second
        SetVar @901, 7
        SetVar @5, 5
        SetText $1, "lost"
        Jump 0xFFFF
second: SetVar @6, @5
        SetVar @902, 1
        Quit
)");
  EXPECT_EQ(p.var(901), 7);
  EXPECT_EQ(p.var(902), 1);
  EXPECT_EQ(p.var(5), 0) << "ordinary variables are zeroed by the restart";
  EXPECT_EQ(p.var(6), 0);
  EXPECT_EQ(p.str(1), "");
}

// The game is started twice. @1000 survives in the save file and counts up to 2, while @900 does
// not and starts over at 1.
TEST_F(ScenarioRun, PersistentVariablesSurviveANewStart) {
  game.writeScenario("Setup.msd", "AddVar @1000, 1\nAddVar @900, 1\nQuit\n");
  play(game);
  Played second = play(game);
  EXPECT_EQ(second.var(1000), 2);
  EXPECT_EQ(second.var(900), 1);
}

// Reads Save00.dat directly: integer i as 4 bytes at 6 + 4 × i, and string i as NUL-terminated
// text at 4010 + 256 × i. A single SetVar writes only integers from 901 up. A FillVars whose range
// reaches 901 writes all the integers, while an empty range writes nothing. FillTexts writes every
// string.
TEST_F(ScenarioRun, PersistentWritesFollowTheDefaultRanges) {
  struct PersistCase {
    const char* what;
    const char* source;
    std::vector<std::pair<int, std::int32_t>> fileInts;
    std::vector<std::pair<int, std::string>> fileStrs;
  };
  const PersistCase cases[] = {
      {"only variables from 901 are written at once",
       "SetVar @901, 5\nSetVar @900, 6\nSetText $3, \"x\"\nQuit",
       {{901, 5}, {900, 0}},
       {{3, ""}}},
      {"FillVars past the start of the range writes every integer",
       "SetVar @900, 6\nFillVars -5, 2000, 3\nQuit",
       {{0, 3}, {900, 3}, {1000, 3}},
       {}},
      {"an empty FillVars range below 901 writes nothing",
       "SetVar @900, 6\nFillVars 10, 5, 1\nQuit",
       {{900, 0}},
       {}},
      {"FillTexts writes every string while the string range is -1",
       "SetText $3, \"x\"\nFillTexts 20, 20, \"z\"\nQuit",
       {},
       {{3, "x"}, {20, "z"}}},
  };
  for (const PersistCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file makes start-up create a fresh one, so no value carries over from the
    // previous case.
    std::filesystem::remove(game.path("SaveData/Save00.dat"));
    run(c.source);
    const std::vector<std::uint8_t> file = game.readBytes("SaveData/Save00.dat");
    // This size keeps every offset read here inside the file: string 20 ends at 4010 + 21 × 256 =
    // 9386.
    ASSERT_GE(file.size(), 9390u);
    for (const auto& [index, value] : c.fileInts) {
      std::int32_t stored;
      // memcpy reads the 4 bytes in the host's byte order without an unaligned int access.
      std::memcpy(&stored, &file[6 + 4 * std::size_t(index)], 4);
      EXPECT_EQ(stored, value) << "integer " << index;
    }
    for (const auto& [index, value] : c.fileStrs) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[4010 + 256 * std::size_t(index)])),
                value)
          << "string " << index;
    }
  }
}

// GetKey 1 follows the scripted pointer press. @0 is 1 on the first check after the press, 2 while
// it stays held, and 0 once released.
TEST_F(ScenarioRun, GetKeyReportsAPressOnceThenHeldThenUp) {
  Played p = run(R"(
wait:   GetKey 1
        JumpIf @0, ==, 0, wait
        SetVar @20, @0
        GetKey 1
        SetVar @21, @0
held:   GetKey 1
        JumpIf @0, !=, 0, held
        SetVar @22, @0
        SetVar @23, 1
        Quit
)",
                 "wait-ms 10\npress 5 5\nwait-ms 10\nrelease 5 5\nwait-ms 10\n");
  EXPECT_EQ(p.var(20), 1);
  EXPECT_EQ(p.var(21), 2);
  EXPECT_EQ(p.var(22), 0);
  EXPECT_EQ(p.var(23), 1);
}

// Space goes down and is never released. After ClearKeys, GetKey 32 reads 0 even though the key is
// still down.
TEST_F(ScenarioRun, ClearKeysForgetsHeldKeys) {
  Played p = run(R"(
wait:   GetKey 32
        JumpIf @0, ==, 0, wait
        ClearKeys
        GetKey 32
        SetVar @30, @0
        Quit
)",
                 "wait-ms 5\nkey Space down\nwait-ms 20\n");
  EXPECT_EQ(p.var(30), 0);
}

// With the press at (10, 59), the operands act as left, top, width and height. So 10, 20, 30, 40
// spans x 10 to 39 and y 20 to 59 and hits. Left 11 misses, top 21 still holds y 59, and 0, 0, 10,
// 60 misses because x 10 is its right edge.
TEST_F(ScenarioRun, MouseInRectExcludesTheRightAndBottomEdges) {
  Played p = run(R"(
wait:   GetKey 1
        JumpIf @0, ==, 0, wait
        MouseInRect 10, 20, 30, 40
        SetVar @40, @0
        MouseInRect 11, 20, 30, 40
        SetVar @41, @0
        MouseInRect 10, 21, 30, 40
        SetVar @42, @0
        MouseInRect 0, 0, 10, 60
        SetVar @43, @0
        Quit
)",
                 "wait-ms 5\npress 10 59\nwait-ms 5\nrelease 10 59\nwait-ms 20\n");
  EXPECT_EQ(p.var(40), 1);
  EXPECT_EQ(p.var(41), 0);
  EXPECT_EQ(p.var(42), 1);
  EXPECT_EQ(p.var(43), 0) << "x = left + width is outside";
}

// The two Nops ahead of GetTime leave the virtual clock at 2 ms, which GetTime puts in @0.
TEST_F(ScenarioRun, GetTimeReadsTheVirtualClock) {
  Played p = run("Nop\nNop\nGetTime\nQuit\n");
  EXPECT_EQ(p.var(0), 2);
}

// The maximum passed to Random, then the values of the first and second draws in @0.
struct RandomCase {
  std::int32_t max, first, second;
};

// Start-up fills the table from the unseeded generator, so the first draw is its slot
// 47: the 48th value, 7711, and 7711 / 32768 * 10^8 = 23532104.49. The screen then seeds
// the generator with the clock, 0 on the headless backend; the refilled slot 47 gets that
// seed's first value, 38, which points to slot 0: the first unseeded value, 41, and
// 41 / 32768 * 10^8 = 125122.07.
TEST_F(ScenarioRun, FirstRandomDrawIsTheSameOnEveryRun) {
  // Each result is the draw modulo max + 1. For max 2, 23532104 mod 3 = 2 and 125122 mod 3 = 1.
  // For max 65535, the same draws mod 65536 give 4680 and 59586. For max 2147483647 the modulus
  // 2^31 exceeds both draws, so they come through unchanged.
  const RandomCase cases[] = {
      {2, 2, 1},
      {6, 1, 4},
      {99, 4, 22},
      {999, 104, 122},
      {65535, 4680, 59586},
      {2147483647, 23532104, 125122},
      {-2, 23532104, 125122},  // a modulus of 2^32 - 1
  };
  for (const RandomCase& c : cases) {
    const std::string max = std::to_string(c.max);
    Played p = run("Random " + max + "\nSetVar @1, @0\nRandom " + max + "\nSetVar @2, @0\nQuit\n");
    EXPECT_EQ(p.var(1), c.first) << "max " << c.max;
    EXPECT_EQ(p.var(2), c.second) << "max " << c.max;
  }
}

// With the window shown, the first Quit asks the exit question. The scripted no keeps the game
// going, so SetVar @1 runs. The second Quit brings the second box and ends the game before SetVar
// @2.
TEST_F(ScenarioRun, AnsweringNoToTheExitQuestionKeepsPlaying) {
  Played p = run("ShowMainWindow\nQuit\nSetVar @1, 1\nQuit\nSetVar @2, 2\n", "answer no\n");
  ASSERT_EQ(p.boxes().size(), 2u);
  EXPECT_EQ(p.boxText(0), "『テスト』を終了してよろしいですか？");
  EXPECT_EQ(p.var(1), 1);
  EXPECT_EQ(p.var(2), 0);
  EXPECT_FALSE(p.platform().mainWindow().exists());
  // After the run, morvanta.env holds a [UserSetting] section starting with an X key, written with
  // CR LF line ends.
  const std::vector<std::uint8_t> env = game.readBytes("morvanta.env");
  const std::string text(env.begin(), env.end());
  EXPECT_NE(text.find("[UserSetting]\r\nX="), std::string::npos) << text;
}

}  // namespace
}  // namespace morvanta::test
