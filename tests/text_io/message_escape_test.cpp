/*
 * Checks how message text is split into items: one escape expanded by itself and through the item
 * stream, the error numbers and wait kinds of items, whole messages parsed into lists whose
 * consumed counts cover every byte, and the number reader that follows C atoi. Each escape case
 * gives the text from its backslash, and the kind, bytes consumed, copied bytes and number
 * expected.
 */
#include "formats/message_escape.h"

#include <gtest/gtest.h>

#include "common/cp932.h"

namespace morvanta {
namespace {

using Kind = MessageItemKind;

// One expected escape result. consumed runs from the backslash through the closing semicolon for
// escapes with a parameter. bytes holds a voice name or the raw text of a bad escape, and number
// holds the string index.
struct EscapeCase {
  const char* name;
  std::string text;  // starts at the backslash
  Kind kind;
  std::size_t consumed;
  std::string bytes;
  int number;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ConsumesAndReports) {
  const EscapeCase& c = GetParam();
  const MessageItem item = expandEscape(c.text);
  EXPECT_EQ(item.kind, c.kind);
  EXPECT_EQ(item.consumed, c.consumed);
  EXPECT_EQ(item.bytes, c.bytes);
  EXPECT_EQ(item.number, c.number);
  // Through the item stream the same escape comes out identically.
  const MessageItem next = nextMessageItem(c.text);
  // Only kind and consumed are compared through the stream; bytes and number are already checked
  // on the expandEscape result.
  EXPECT_EQ(next.kind, c.kind);
  EXPECT_EQ(next.consumed, c.consumed);
}

// Worked counts: \s12; is 2 for the code, 2 digits and 1 semicolon, so 5, and \s99999999999; is 2
// + 11 + 1 = 14, with its number held at the int maximum. An escape without its semicolon, an
// unknown letter or a capital consumes only the two bytes and reports them as bytes. A lone
// backslash at the end consumes 1.
INSTANTIATE_TEST_SUITE_P(
    Codes, Escape,
    ::testing::Values(
        EscapeCase{"LineBreak", "\\nabc", Kind::LineBreak, 2, "", 0},
        EscapeCase{"PageWait", "\\kabc", Kind::PageWait, 2, "", 0},
        EscapeCase{"PartWait", "\\r", Kind::PartWait, 2, "", 0},
        EscapeCase{"InlineWait", "\\ix", Kind::InlineWait, 2, "", 0},
        EscapeCase{"StringThree", "\\s3;rest", Kind::InsertString, 4, "", 3},
        EscapeCase{"StringTwelve", "\\s12;", Kind::InsertString, 5, "", 12},
        EscapeCase{"StringAtoiStopsAtLetter", "\\s 7x;", Kind::InsertString, 6, "", 7},
        EscapeCase{"StringNegative", "\\s-2;", Kind::InsertString, 5, "", -2},
        EscapeCase{"StringEmptyIsZero", "\\s;", Kind::InsertString, 3, "", 0},
        EscapeCase{"StringSaturates", "\\s99999999999;", Kind::InsertString, 14, "", 2147483647},
        EscapeCase{"StringTakesNextSemicolon", "\\s4;5;", Kind::InsertString, 4, "", 4},
        EscapeCase{"Voice", "\\vV0012;text", Kind::PlayVoice, 8, "V0012", 0},
        EscapeCase{"VoiceEmpty", "\\v;", Kind::PlayVoice, 3, "", 0},
        EscapeCase{"StringWithoutSemicolon", "\\s12", Kind::MissingParameter, 2, "\\s", 0},
        EscapeCase{"VoiceWithoutSemicolon", "\\vabc", Kind::MissingParameter, 2, "\\v", 0},
        EscapeCase{"VoiceAtEnd", "\\v", Kind::MissingParameter, 2, "\\v", 0},
        EscapeCase{"UnknownLetter", "\\xyz", Kind::UnknownEscape, 2, "\\x", 0},
        EscapeCase{"CapitalIsUnknown", "\\N", Kind::UnknownEscape, 2, "\\N", 0},
        EscapeCase{"DoubledBackslash", "\\\\n", Kind::UnknownEscape, 2, "\\\\", 0},
        EscapeCase{"BackslashAtEnd", "\\", Kind::UnknownEscape, 1, "\\", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the numbers of the two error kinds, and 0 for a kind that is no error; only the three waits
// count as wait items, a line break does not.
TEST(Escape, ErrorNumbersAndWaits) {
  EXPECT_EQ(escapeErrorNumber(Kind::UnknownEscape), 16);
  EXPECT_EQ(escapeErrorNumber(Kind::MissingParameter), 17);
  EXPECT_EQ(escapeErrorNumber(Kind::PlayVoice), 0);
  EXPECT_TRUE(isWaitItem(Kind::PageWait));
  EXPECT_TRUE(isWaitItem(Kind::PartWait));
  EXPECT_TRUE(isWaitItem(Kind::InlineWait));
  EXPECT_FALSE(isWaitItem(Kind::LineBreak));
}

// Reduces a parsed message to kind and bytes pairs, so a whole list compares in one expectation.
std::vector<std::pair<Kind, std::string>> kindsAndBytes(std::string_view text) {
  std::vector<std::pair<Kind, std::string>> out;
  for (const MessageItem& item : parseMessage(text)) out.emplace_back(item.kind, item.bytes);
  return out;
}

TEST(ParseMessage, BackslashAsSecondByteIsPartOfTheCharacter) {
  const std::string so = cp932Text("ソ");
  // The second byte of this pair is 0x5C, the same as a backslash, so the parser has to step over
  // a lead-byte pair whole.
  ASSERT_EQ(so, "\x83\x5C");
  EXPECT_EQ(kindsAndBytes(so + "n"), (std::vector<std::pair<Kind, std::string>>{
                                         {Kind::Character, so}, {Kind::Character, "n"}}));
  // Only a backslash that starts an item opens an escape, as the one after the pair does here.
  EXPECT_EQ(kindsAndBytes(so + "\\n"), (std::vector<std::pair<Kind, std::string>>{
                                           {Kind::Character, so}, {Kind::LineBreak, ""}}));
}

TEST(ParseMessage, MixedTextInOrder) {
  const std::string text = cp932Text("あ") + "A\\s1;\\vv;" + "\xB1" + "\\i\\n\\r\\k";
  const std::vector<MessageItem> items = parseMessage(text);
  std::vector<Kind> kinds;
  std::size_t total = 0;
  for (const MessageItem& item : items) {
    kinds.push_back(item.kind);
    total += item.consumed;
  }
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Character, Kind::Character, Kind::InsertString,
                                      Kind::PlayVoice, Kind::Character, Kind::InlineWait,
                                      Kind::LineBreak, Kind::PartWait, Kind::PageWait}));
  // The consumed counts add up to the full length, so no byte is skipped or read twice.
  EXPECT_EQ(total, text.size());
  EXPECT_EQ(items[4].bytes, "\xB1");  // half-width katakana: one byte
}

TEST(ParseMessage, ErrorsDoNotStopTheListAndConsumeTwoBytes) {
  // An error item consumes its two bytes and parsing goes on, so \s1 without a semicolon becomes
  // an error followed by the digit as a character.
  EXPECT_EQ(kindsAndBytes("\\qA\\s1"),
            (std::vector<std::pair<Kind, std::string>>{{Kind::UnknownEscape, "\\q"},
                                                       {Kind::Character, "A"},
                                                       {Kind::MissingParameter, "\\s"},
                                                       {Kind::Character, "1"}}));
}

TEST(ParseMessage, NeverReadsPastTheEnd) {
  // Each cut lies inside a two-byte character or an escape code.
  const std::string full = "\x82\xA0\\s12;\\vname;";
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const std::string text = full.substr(0, cut);
    std::size_t total = 0;
    for (const MessageItem& item : parseMessage(text)) {
      // Each item consumes at least one byte, so the parse always moves forward.
      EXPECT_GE(item.consumed, 1u);
      total += item.consumed;
    }
    EXPECT_EQ(total, text.size()) << cut;
  }
  // A lead byte with no byte after it becomes a one-byte character instead of a read past the end.
  EXPECT_EQ(kindsAndBytes("a\x82"), (std::vector<std::pair<Kind, std::string>>{
                                        {Kind::Character, "a"}, {Kind::Character, "\x82"}}));
}

TEST(ParseMessage, EmptyMessageHasNoItems) {
  EXPECT_TRUE(parseMessage("").empty());
}

TEST(Atoi, FollowsTheCLibrary) {
  // Leading whitespace is skipped and a letter ends the number, but a sign must touch the digits,
  // so "- 3" gives 0. The minimum is written as -2147483647 - 1 because the literal 2147483648 is
  // not an int.
  for (auto [text, value] : {std::pair{"42", 42},
                             {"  +5", 5},
                             {"\t-13z", -13},
                             {"", 0},
                             {"abc", 0},
                             {"- 3", 0},
                             {"-99999999999", -2147483647 - 1}}) {
    EXPECT_EQ(parseDecimalLikeAtoi(text), value) << text;
  }
}

}  // namespace
}  // namespace morvanta
