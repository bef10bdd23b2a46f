// Disassembly: readable output, and assembling it gives the input bytes back.

#include <gtest/gtest.h>

#include "formats/command_catalogue.h"
#include "tests/mvtasm/mvtasm_test_util.h"

namespace morvanta::mvtasm {
namespace {

using testing::Bytes;
using testing::bytesOf;
using testing::concat;
using testing::joinErrors;

// Writes the magic "MSRC" and then the version as a little-endian 16-bit number: the default 100
// gives bytes 100, 0, and 65535 gives 0xff, 0xff.
Bytes header(int version = 100) {
  return concat({bytesOf("MSRC"), bytesOf({version & 0xff, version >> 8})});
}

// Disassembles the file, assembles that text again and requires the identical bytes. The ASSERT
// only leaves this helper, so the comparison is skipped once assembly fails. The disassembled
// source is printed with every failure.
void expectRoundTrip(const Bytes& file) {
  std::string source = disassemble(file, "input.msd");
  AssembleResult again = assemble(source, "input.mvs");
  ASSERT_TRUE(again.ok()) << joinErrors(again) << source;
  EXPECT_EQ(again.bytes, file) << source;
}

// Varied operand forms so every encoding branch of every command is exercised.
std::string sampleOperand(char letter, int n) {
  // The choice of form is keyed on n, so consecutive commands and operands get different forms.
  // For 'V', n = 4 gives "@3", and n = 5 gives "k1:-9". The default case gives 1000 + n, which
  // keeps a plain number distinct for each command.
  switch (letter) {
    case 'V':
      return n % 3 == 0 ? "7" : n % 3 == 1 ? "@3" : "k1:-9";
    case 'S':
      return n % 3 == 0 ? "\"\xE3\x83\x86\xE3\x82\xAD\"" : n % 3 == 1 ? "$2" : "k0";
    case 'R':
      return n % 2 == 0 ? "@5" : "k0";
    case 'B':
      return std::to_string(n % 7);
    case 'A':
      return "end";
    default:
      return std::to_string(1000 + n);
  }
}

// Writes one line for each catalogue entry that has a name. Each line always uses the Name#n form,
// so a name shared by several numbers still picks the exact number. Operand i is sampled with n +
// i. Every 'A' operand names the label "end", which is placed on the closing Quit line.
std::string everyCommandSource() {
  std::string source = ".version 123\n";
  for (int n = 0; n < kCommandCount; ++n) {
    const CommandInfo& info = commandInfo(n);
    if (info.name.empty()) continue;
    source += info.name;
    source += '#';
    source += std::to_string(n);
    for (std::size_t i = 0; i < info.operands.size(); ++i) {
      source += i == 0 ? " " : ", ";
      source += sampleOperand(info.operands[i], n + static_cast<int>(i));
    }
    source += "\n";
  }
  return source + "end: Quit\n";
}

// Checks that disassembly names every catalogue command. The "#n" suffix must appear exactly where
// isSharedName says the name is shared. No command may fall back to a raw ".word".
TEST(RoundTrip, EveryCatalogueCommandComesBackByName) {
  AssembleResult built = assemble(everyCommandSource(), "all.mvs");
  ASSERT_TRUE(built.ok()) << joinErrors(built);
  std::string text = disassemble(built.bytes);
  for (int n = 0; n < kCommandCount; ++n) {
    const CommandInfo& info = commandInfo(n);
    if (info.name.empty()) continue;
    std::string line = "    ";
    line += info.name;
    if (isSharedName(n)) {
      line += '#';
      line += std::to_string(n);
    }
    // Ending the pattern with a newline or a space stops it at the end of the name, so "    Nop"
    // cannot be satisfied by a "    Nop#85" line.
    line += info.operands.empty() ? "\n" : " ";
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find(".word"), std::string::npos) << text;
  expectRoundTrip(built.bytes);
}

// The name field becomes the test name through the lambda at the end of the instantiation below.
struct DamagedCase {
  const char* name;
  Bytes file;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// The disassembler must keep bytes it cannot decode in a form the assembler restores exactly.
TEST_P(DamagedFile, RoundTripsExactly) {
  expectRoundTrip(GetParam().file);
}

// The cases cover files shorter than the magic and files with a wrong magic. They also cover a
// header alone, commands cut off inside each kind of operand field and unknown command numbers.
// The rest are odd kind bytes, strings whose bytes need escapes, and jump targets that land on no
// command start.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(
        DamagedCase{"Empty", {}}, DamagedCase{"ShortMagic", bytesOf("MSR")},
        DamagedCase{"FiveBytes", bytesOf({'M', 'S', 'R', 'C', 100})},
        DamagedCase{"BadMagic", concat({bytesOf("MSRX"), bytesOf({100, 0, 0x39, 0})})},
        DamagedCase{"HeaderOnly", header(65535)},
        DamagedCase{"LoneTrailingByte", concat({header(), bytesOf({0x39, 0, 0x39})})},
        DamagedCase{"TruncatedValue", concat({header(), bytesOf({0x0a, 0, 2, 5, 0, 0, 0, 0, 7})})},
        DamagedCase{"TruncatedKindOnly", concat({header(), bytesOf({0x0a, 0})})},
        DamagedCase{"TruncatedStringLength", concat({header(), bytesOf({0x04, 0, 1, 10})})},
        DamagedCase{"TruncatedStringText",
                    concat({header(), bytesOf({0x04, 0, 1, 10, 0, 'a', 'b'})})},
        DamagedCase{"TruncatedTarget", concat({header(), bytesOf({0x12, 0, 1, 2})})},
        DamagedCase{"UnknownNumbers", concat({header(), bytesOf({0, 0, 94, 0, 127, 0, 129, 0, 255,
                                                                 0, 0, 1, 0xff, 0xff, 0x39, 0})})},
        DamagedCase{
            "OddKinds",
            concat({header(),
                    bytesOf({0x0a, 0, 0, 1,    7, 0, 0,    0,       // SetVar k0, k1:7
                             0x0a, 0, 7, 255,  1, 2, 3,    4,       // SetVar k7, k255:X
                             0x04, 0, 0, 0x04, 0, 3, 0x04, 0, 255,  // SetTitle kN
                             0x10, 0, 2, 1,    0, 0, 0,    9, 0,   0, 0, 0, 0, 3, 0, 0, 0})})},
        DamagedCase{"StringsNeedingEscapes",
                    concat({header(), bytesOf({0x04, 0,    1,    16,   0,    '"',  '\\',
                                               '\n', '\t', 0,    0x7f, 0x80, 0xa0, 0xfd,
                                               0xff, 0xed, 0x40, 0x85, 0x40, 0x82, 0xa0 /* あ */,
                                               0x04, 0,    1,    1,    0,    0x82})})},
        DamagedCase{"JumpTargetsEverywhere",
                    concat({header(), bytesOf({0x12, 0, 0,    0, 0, 0,  // to itself
                                               0x12, 0, 3,    0, 0, 0,  // into a command
                                               0x12, 0, 0xff, 0, 0, 0,  // past the end
                                               0x5c, 0, 24,   0, 0, 0,  // onto an unknown word
                                               0x5e, 0, 0x39, 0})})},
        DamagedCase{"RandomLooking",
                    concat({header(3), bytesOf({0x40, 0, 2, 0xff, 0xff, 0xff, 0xff, 1, 3, 0, 0x81,
                                                0x40, 0x5c, 0x80, 0, 0xde, 0xad, 0xbe, 0xef})})}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// Each of the 128 lead bytes from 0x80 to 0xff gets one 0x04 command. Its string pairs that lead
// with all 256 trail bytes, giving 512 bytes. The length is written little-endian, so 512 becomes
// 0x00, 0x02.
TEST(RoundTrip, EveryTwoByteSequenceInAStringLiteral) {
  Bytes file = header();
  for (int lead = 0x80; lead <= 0xff; ++lead) {
    Bytes text;
    for (int trail = 0; trail <= 0xff; ++trail) {
      text.push_back(static_cast<std::uint8_t>(lead));
      text.push_back(static_cast<std::uint8_t>(trail));
    }
    file.insert(file.end(), {0x04, 0, 1, static_cast<std::uint8_t>(text.size() & 0xff),
                             static_cast<std::uint8_t>(text.size() >> 8)});
    file.insert(file.end(), text.begin(), text.end());
  }
  expectRoundTrip(file);
}

// Jump targets are offsets from the first code byte. Target 12 is where Quit starts, so it becomes
// the label L_0000000c. Target 1 falls inside Jump#92's operand, so it stays the number 0x1 and no
// label is made for it.
TEST(Disassemble, PlacesLabelsOnlyAtDecodedCommands) {
  Bytes file = concat({header(), bytesOf({0x5c, 0, 12, 0, 0, 0,  // 0: Jump#92 to the Quit
                                          0x12, 0, 1, 0, 0, 0,   // 6: into the middle of Jump#92
                                          0x39, 0})});           // 12: Quit
  std::string text = disassemble(file, "jumps.msd");
  EXPECT_NE(text.find("# mvtasm disassembly of jumps.msd\n"), std::string::npos);
  EXPECT_NE(text.find(".version 100\n"), std::string::npos);
  EXPECT_NE(text.find("    Jump#92 L_0000000c\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Jump 0x1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nL_0000000c:\n    Quit\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("L_00000001"), std::string::npos) << text;
}

// expectedLine is a fragment searched for anywhere in the output, so it may span several lines.
struct TextCase {
  const char* name;
  Bytes file;
  const char* expectedLine;
};

class DisassemblyText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DisassemblyText, ContainsLine) {
  std::string text = disassemble(GetParam().file);
  EXPECT_NE(text.find(GetParam().expectedLine), std::string::npos) << text;
}

// In "Kinds", kind byte 0 stands alone as k0, while kind 1 is followed by 0xff ×4, read as signed
// -1, giving "k1:-1". A truncated command is reported and then dumped as .byte. A file without a
// valid magic becomes ".noheader" plus raw bytes.
INSTANTIATE_TEST_SUITE_P(
    Forms, DisassemblyText,
    ::testing::Values(
        TextCase{"SetVar", concat({header(), bytesOf({0x0a, 0, 2, 5, 0, 0, 0, 0, 7, 0, 0, 0})}),
                 "\n    SetVar @5, 7\n"},
        TextCase{"Kinds", concat({header(), bytesOf({0x0a, 0, 0, 1, 0xff, 0xff, 0xff, 0xff})}),
                 "    SetVar k0, k1:-1\n"},
        TextCase{"TextVariables",
                 concat({header(), bytesOf({0x40, 0, 2, 3, 0, 0, 0, 2, 0xfd, 0xff, 0xff, 0xff})}),
                 "    SetText $3, $-3\n"},
        TextCase{"Japanese",
                 concat({header(), bytesOf({0x04, 0, 1, 4, 0, 0x82, 0xa0, 0x82, 0xa2})}),
                 "    SetTitle \"\xE3\x81\x82\xE3\x81\x84\"\n"},
        TextCase{
            "Escapes",
            concat({header(), bytesOf({0x04, 0, 1, 7, 0, '"', '\\', '\n', 1, 0x80, 0xed, 0x40})}),
            "    SetTitle \"\\\"\\\\\\n\\x01\\x80\\xed@\"\n"},
        TextCase{
            "Comparison",
            concat({header(), bytesOf({0x10, 0, 0, 1, 0, 0, 0, 5, 0, 2, 0, 0, 0, 9, 0, 0, 0})}),
            "    JumpIf 1, !=, 2, 0x9\n"},
        TextCase{"PlainByte",
                 concat({header(), bytesOf({0x18, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}),
                 "    ClearCharacter 3, 0, 0\n"},
        TextCase{"Message", concat({header(), bytesOf({0x80, 0, 12, 0, 0, 0})}),
                 "    ShowMessage 12\n"},
        TextCase{"SharedNop", concat({header(), bytesOf({0x54, 0, 0x55, 0})}),
                 "    Nop\n    Nop#85\n"},
        TextCase{"UnknownWord", concat({header(), bytesOf({94, 0})}), "    .word 94"},
        TextCase{"Truncated", concat({header(), bytesOf({0x80, 0, 1})}),
                 "ShowMessage cut short by the end of the file\n    .byte 0x80, 0x00, 0x01\n"},
        TextCase{"ShortFile", bytesOf({'M', 'S'}), ".noheader\n    .byte 0x4d, 0x53\n"},
        TextCase{"WrongMagic", bytesOf("ABCDEFG"), ".noheader\n"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The newline in the name is written as '?'. Otherwise "Quit.msd" would start a new source line
// and be assembled as a command.
TEST(Disassemble, SourceNameCannotBreakOutOfItsComment) {
  std::string text = disassemble(header(), "evil\nQuit.msd");
  EXPECT_NE(text.find("# mvtasm disassembly of evil?Quit.msd\n"), std::string::npos) << text;
  expectRoundTrip(header());
}

}  // namespace
}  // namespace morvanta::mvtasm
