// Assembling source: exact bytes, labels, header and data directives.

#include <gtest/gtest.h>

#include "tests/mvtasm/mvtasm_test_util.h"

namespace morvanta::mvtasm {
namespace {

using testing::Bytes;
using testing::bytesOf;
using testing::concat;
using testing::joinErrors;

// EXPECT rather than ASSERT lets the caller still compare whatever bytes came back. The errors and
// the source are printed on failure.
Bytes assembleOk(std::string_view source) {
  AssembleResult result = assemble(source, "test.mvs");
  EXPECT_TRUE(result.ok()) << joinErrors(result) << "source:\n" << source;
  return result.bytes;
}

struct EncodingCase {
  const char* source;
  Bytes expected;
};

class CommandEncoding : public ::testing::TestWithParam<EncodingCase> {};

// The ".noheader" prefix keeps magic and version out, so expected holds only the code bytes.
TEST_P(CommandEncoding, GivesExactCodeBytes) {
  const EncodingCase& c = GetParam();
  EXPECT_EQ(assembleOk(std::string(".noheader\n") + c.source), c.expected) << c.source;
}

// Each command is a 16-bit little-endian number followed by its operands. In "SetVar @5, 7", the
// bytes 2,5,0,0,0 are kind 2 with variable 5, and 0,7,0,0,0 are kind 0 with the value 7. A bare kN
// writes only the byte N. Strings are kind 1, a 16-bit length, then the bytes.
INSTANTIATE_TEST_SUITE_P(
    Operands, CommandEncoding,
    ::testing::Values(
        EncodingCase{"SetVar @5, 7", bytesOf({0x0a, 0, 2, 5, 0, 0, 0, 0, 7, 0, 0, 0})},
        EncodingCase{"SetVar @5, @6", bytesOf({0x0a, 0, 2, 5, 0, 0, 0, 2, 6, 0, 0, 0})},
        EncodingCase{"SetVar $5, -7", bytesOf({0x0a, 0, 2, 5, 0, 0, 0, 0, 0xf9, 0xff, 0xff, 0xff})},
        EncodingCase{"SetVar k0, k1:0x1F", bytesOf({0x0a, 0, 0, 1, 0x1f, 0, 0, 0})},
        EncodingCase{"SetVar k255, k5:-2147483648", bytesOf({0x0a, 0, 255, 5, 0, 0, 0, 0x80})},
        EncodingCase{"SetVar @-1, +2147483647",
                     bytesOf({0x0a, 0, 2, 0xff, 0xff, 0xff, 0xff, 0, 0xff, 0xff, 0xff, 0x7f})},
        EncodingCase{"SetText $3, \"\xE3\x81\x82\"",  // あ
                     bytesOf({0x40, 0, 2, 3, 0, 0, 0, 1, 2, 0, 0x82, 0xa0})},
        EncodingCase{"SetText $3, $-3",
                     bytesOf({0x40, 0, 2, 3, 0, 0, 0, 2, 0xfd, 0xff, 0xff, 0xff})},
        EncodingCase{"SetText k7, k0", bytesOf({0x40, 0, 7, 0})},
        EncodingCase{"SetText $1, \"\"", bytesOf({0x40, 0, 2, 1, 0, 0, 0, 1, 0, 0})},
        EncodingCase{"SetText $1, \"a,b;c#\\\"\\\\\\n\\t\\x85\\x00\"",
                     bytesOf({0x40, 0,   2,   1,   0,   0,   0,    1,    12,   0,    'a',
                              ',',  'b', ';', 'c', '#', '"', '\\', '\n', '\t', 0x85, 0x00})},
        EncodingCase{"JumpIf @1, >=, 0x1F, 0",
                     bytesOf({0x10, 0, 2, 1, 0, 0, 0, 3, 0, 0x1f, 0, 0, 0, 0, 0, 0, 0})},
        EncodingCase{"JumpUnless 1, 255, 2, 0xFFFFFFFF",
                     bytesOf({0x4a, 0, 0, 1, 0, 0, 0, 255, 0, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff})},
        EncodingCase{"ShowMessage 4294967295", bytesOf({0x80, 0, 0xff, 0xff, 0xff, 0xff})},
        EncodingCase{"Nop", bytesOf({0x54, 0})}, EncodingCase{"Nop#85", bytesOf({0x55, 0})},
        EncodingCase{"Nop#93 ; comment", bytesOf({0x5d, 0})},
        EncodingCase{"Jump#92 16 # comment", bytesOf({0x5c, 0, 0x10, 0, 0, 0})},
        EncodingCase{"Jump#18 16", bytesOf({0x12, 0, 0x10, 0, 0, 0})},
        EncodingCase{"Quit", bytesOf({0x39, 0})},
        EncodingCase{"  \tSetVar\t@5 ,\t7  \r", bytesOf({0x0a, 0, 2, 5, 0, 0, 0, 0, 7, 0, 0, 0})},
        EncodingCase{".byte 1, 2, 0xff", bytesOf({1, 2, 0xff})},
        EncodingCase{".word 300, 0xFFFF", bytesOf({0x2c, 0x01, 0xff, 0xff})},
        EncodingCase{".dword -1, 0xFFFFFFFF, 1",
                     bytesOf({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0})},
        EncodingCase{".ascii \"a\\\"\\x85\xE3\x81\x82\"", bytesOf({'a', '"', 0x85, 0x82, 0xa0})}));

// Without header directives, the magic is MSRC and the version is 100, before the code.
TEST(Assemble, WritesDefaultHeaderThenCode) {
  EXPECT_EQ(assembleOk("Quit\n"), concat({bytesOf("MSRC"), bytesOf({100, 0, 0x39, 0})}));
}

// .magic replaces all four magic bytes, and an escaped NUL is kept. A source with nothing but
// .version still writes the full header.
TEST(Assemble, HeaderDirectivesSetVersionAndMagic) {
  EXPECT_EQ(assembleOk(".version 200\n.magic \"XY\\x00Z\"\nQuit"),
            bytesOf({'X', 'Y', 0, 'Z', 200, 0, 0x39, 0}));
  EXPECT_EQ(assembleOk(".version 0xFFFF"), concat({bytesOf("MSRC"), bytesOf({0xff, 0xff})}));
}

// Comments and blank lines emit nothing, and .noheader drops the header, so the file is empty.
TEST(Assemble, EmptyNoHeaderSourceGivesEmptyFile) {
  EXPECT_TRUE(assembleOk("# nothing\n.noheader\n\n").empty());
}

// "end" falls at offset 8: a 6-byte Jump plus a 2-byte Quit. "top" is at 0.
TEST(Assemble, LabelsResolveForwardAndBackwardFromCodeStart) {
  const char* source =
      "top:\n"
      "    Jump end   # forward\n"
      "    Quit\n"
      "end: Jump top  ; backward\n";
  Bytes code = bytesOf({0x12, 0, 8, 0, 0, 0, 0x39, 0, 0x12, 0, 0, 0, 0, 0});
  EXPECT_EQ(assembleOk(std::string(".noheader\n") + source), code);
  // With a header the offsets stay counted from the first code byte.
  EXPECT_EQ(assembleOk(source), concat({bytesOf("MSRC"), bytesOf({100, 0}), code}));
}

// a, b and c all name offset 1, right after the .byte 7, and "c :" shows a space before the colon
// is accepted. AddChoice, JumpIf and Jump therefore all encode the target 1.
TEST(Assemble, SeveralLabelsOnOneLineNameTheSameOffset) {
  const char* source =
      ".noheader\n"
      "    .byte 7\n"
      "a: b:\n"
      "c : AddChoice \"x\", a\n"
      "    JumpIf 1, ==, 1, b\n"
      "    Jump c\n";
  Bytes expected = bytesOf({7, 0x2d, 0, 1, 1, 0, 'x', 1, 0, 0, 0, 0x10, 0, 0, 1, 0, 0,
                            0, 0,    0, 1, 0, 0, 0,   1, 0, 0, 0, 0x12, 0, 1, 0, 0, 0});
  EXPECT_EQ(assembleOk(source), expected);
}

// The UTF-8 byte-order mark is skipped, and the CR of each CRLF is ignored.
TEST(Assemble, AcceptsByteOrderMarkAndCrLf) {
  EXPECT_EQ(assembleOk("\xEF\xBB\xBF.noheader\r\nQuit\r\n"), bytesOf({0x39, 0}));
}

// The size is the 2 command bytes, plus 5 for the variable (kind and 4 bytes), plus 3 for the
// string's kind and length, plus the text. The length sits at indices 8 and 9.
TEST(Assemble, LongestStringThatFitsIsAccepted) {
  std::string source = ".noheader\nSetText $0, \"" + std::string(0xFFFF, 'a') + "\"";
  Bytes bytes = assembleOk(source);
  ASSERT_EQ(bytes.size(), 2u + 5u + 3u + 0xFFFFu);
  EXPECT_EQ(bytes[8], 0xff);
  EXPECT_EQ(bytes[9], 0xff);
}

}  // namespace
}  // namespace morvanta::mvtasm
