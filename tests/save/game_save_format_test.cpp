// The game save's bytes: the layout field by field, the slot list's text, and the files a
// reader must refuse.

#include "formats/game_save_format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/cp932.h"

namespace morvanta {
namespace {

// Sets the heading, scenario name, position, ints[0], ints[1000] and strs[20], and leaves the five
// names unset; the layout test relies on that for its fixed offsets.
GameSaveRecord sampleSave() {
  GameSaveRecord save;
  save.heading.comment = "0123456789";
  save.heading.time = {2003, 7, 9, 5, 4, 3};
  save.scenarioName = "Setup.msd";
  save.position = 0x01020304;
  save.ints[0] = -1;
  save.ints[1000] = 0x11223344;
  storeText(save.strs[20], "last");
  return save;
}

std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::int32_t v;
  // Copies four bytes in the host's byte order; the layout test reads them as the file's order.
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

TEST(GameSaveFormat, SampleSaveHasTheExactLayout) {
  const auto b = encodeGameSave(sampleSave()).value();
  // 9475 bytes = 95 bytes of heading, scenario name, position and five empty names, then 1001
  // four-byte ints ending at 4099, then 21 strings of 256 bytes (5376).
  ASSERT_EQ(b.size(), 9475u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 6), std::string("MSVD\xC9\x00", 6));
  EXPECT_EQ(std::string(b.begin() + 6, b.begin() + 16), "0123456789");
  EXPECT_EQ(b[16], 0) << "the comment field is zero-filled after the text";
  EXPECT_EQ(b[63], 0);
  const std::vector<std::uint8_t> time(b.begin() + 64, b.begin() + 76);
  // Six 16-bit little-endian fields: 0xD3, 0x07 gives 0x07D3 = 2003, then month 7, day 9, hour 5,
  // minute 4 and second 3.
  EXPECT_EQ(time, (std::vector<std::uint8_t>{0xD3, 0x07, 7, 0, 9, 0, 5, 0, 4, 0, 3, 0}));
  // The scenario name carries a length byte, 9 for "Setup.msd", followed by its bytes at 77 to 85.
  EXPECT_EQ(b[76], 9);
  EXPECT_EQ(std::string(b.begin() + 77, b.begin() + 86), "Setup.msd");
  EXPECT_EQ(i32At(b, 86), 0x01020304);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 90, b.begin() + 95),
            std::vector<std::uint8_t>(5, 0))
      << "five empty names";
  EXPECT_EQ(i32At(b, 95), -1);
  EXPECT_EQ(i32At(b, 95 + 4000), 0x11223344);
  // Each string slot is 256 bytes, so strs[20] starts at 4099 + 5120 and is zero-terminated there.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4099 + 256 * 20])), "last");
}

TEST(GameSaveFormat, NamesAreLengthPrefixedInTheirOrder) {
  GameSaveRecord save = sampleSave();
  save.backgroundName = "bg";
  save.leftName = "L";
  save.centreName = "ccc";
  save.musicName = "m.mid";
  const auto b = encodeGameSave(save).value();
  // Each non-empty name adds its bytes after its length byte: 2 + 1 + 3 + 5.
  EXPECT_EQ(b.size(), 9475u + 2 + 1 + 3 + 5);
  // The names come in the order background, left, right, centre, music; the empty right name is
  // the single zero length byte, and 1+2+1+1+1+1+3+1+5 makes the 16 bytes.
  EXPECT_EQ(std::string(b.begin() + 90, b.begin() + 106), std::string("\x02"
                                                                      "bg\x01L\x00\x03"
                                                                      "ccc\x05m.mid",
                                                                      16));
  const auto back = decodeGameSave(b).value();
  EXPECT_EQ(back.backgroundName, "bg");
  EXPECT_EQ(back.leftName, "L");
  EXPECT_EQ(back.rightName, "");
  EXPECT_EQ(back.centreName, "ccc");
  EXPECT_EQ(back.musicName, "m.mid");
  EXPECT_EQ(back.position, 0x01020304);
  EXPECT_EQ(back.ints[1000], 0x11223344);
  EXPECT_EQ(textOf(back.strs[20]), "last");
}

TEST(GameSaveFormat, SlotTextShowsDateTimeAndCommentAfterAFullWidthSpace) {
  SaveHeading heading{"abc", {2003, 7, 9, 5, 4, 3}};
  // A full-width space separates the date and time from the comment.
  EXPECT_EQ(cp932ToUtf8(slotListText(heading)).value(), "2003/07/09 05:04:03　abc");
}

TEST(GameSaveFormat, FullCommentHasNoTerminatorAndIsReadWhole) {
  GameSaveRecord save = sampleSave();
  // The comment field runs from byte 6 to 63, 58 bytes in all; 59 characters are given, so the 'z'
  // is dropped.
  save.heading.comment = std::string(57, 'x') + "yz";  // one byte too many
  const auto b = encodeGameSave(save).value();
  // The field is filled to its last byte, leaving no room for a zero.
  EXPECT_EQ(b[63], 'y');
  EXPECT_EQ(b[64], 0xD3) << "the year follows at once";
  // The reader takes all 58 bytes when no zero ends them early.
  EXPECT_EQ(decodeSaveHeading(b)->comment, std::string(57, 'x') + "y");
}

TEST(GameSaveFormat, NameLongerThanItsLengthByteIsNotWritten) {
  GameSaveRecord save = sampleSave();
  // A length byte holds at most 255, so 255 bytes encode and 256 make encoding fail.
  save.musicName = std::string(255, 'm');
  EXPECT_TRUE(encodeGameSave(save).has_value());
  save.musicName += 'm';
  EXPECT_FALSE(encodeGameSave(save).has_value());
}

TEST(GameSaveFormat, DamagedFilesAreRefused) {
  const auto good = encodeGameSave(sampleSave()).value();
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    std::size_t keep;  // bytes kept
    bool headingReadable;
  };
  // For the truncated cases the written value 'M' equals byte 0 of the good file, so only the
  // length changes. Cutting at 70 falls inside the time field (64 to 75), so not even the heading
  // can be read. Losing only the last byte leaves the heading readable. The last case keeps 95
  // bytes and claims a 255-byte scenario name.
  const Case cases[] = {
      {"wrong magic", 0, 'X', good.size(), false},
      {"version 202", 4, 202, good.size(), false},
      {"short in the time", 0, 'M', 70, false},
      {"short in the strings", 0, 'M', good.size() - 1, true},
      {"scenario name length past the end", 76, 255, 9475 - 9380, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes(good.begin(), good.begin() + std::ptrdiff_t(c.keep));
    // The byte is written after truncation, so `at` must lie inside `keep`.
    bytes[c.at] = c.value;
    EXPECT_FALSE(decodeGameSave(bytes).has_value()) << c.what;
    EXPECT_EQ(decodeSaveHeading(bytes).has_value(), c.headingReadable) << c.what;
  }
  std::vector<std::uint8_t> older = good;
  // Byte 4 is the version byte, as the cases at offset 4 show.
  older[4] = 200;
  EXPECT_TRUE(decodeGameSave(older).has_value()) << "any version up to 201 is read";
}

}  // namespace
}  // namespace morvanta
