// Pictures stored as bitmaps of any supported bit count show exactly as their 24-bit
// equivalents, whichever command draws them and whichever transition brings them on.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "support/game_fixture.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Black, red, green and a grey that 16-bit pixels hold exactly (5 bits of 16 widen to
// 0x84), as 0x00RRGGBB.
constexpr std::uint32_t kColours[] = {0x000000, 0xFF0000, 0x00FF00, 0x848484};
constexpr std::uint16_t kWords555[] = {0x0000, 0x7C00, 0x03E0, 0x4210};

// Checks of 8 pixels in as many colours as the bit count allows (2 or 4).
int colourIndex(int x, int y, int colours) {
  return (x / 8 + y / 8) % colours;
}

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v);
  put16(b, at + 2, v >> 16);
}

void putPixel(std::vector<std::uint8_t>& b, std::size_t row, int bits, int x, int index) {
  const std::uint32_t rgb = kColours[index];
  switch (bits) {
    case 1:
      b[row + std::size_t(x / 8)] |= std::uint8_t(index << (7 - x % 8));
      break;
    case 4:
      b[row + std::size_t(x / 2)] |= std::uint8_t(index << (x % 2 ? 0 : 4));
      break;
    case 8:
      b[row + std::size_t(x)] = std::uint8_t(index);
      break;
    case 16:
      put16(b, row + std::size_t(2 * x), kWords555[index]);
      break;
    case 24:
      put16(b, row + std::size_t(3 * x), rgb);
      b[row + std::size_t(3 * x + 2)] = std::uint8_t(rgb >> 16);
      break;
    default:  // blue, green, red, unused
      put32(b, row + std::size_t(4 * x), rgb);
      break;
  }
}

// A bottom-up bitmap file of the checks; `colours` 2 or 4.
std::vector<std::uint8_t> bitmap(int bits, int colours) {
  const std::size_t tableEntries = bits <= 8 ? std::size_t(1) << bits : 0;
  const std::size_t pitch = std::size_t((kWidth * bits + 31) / 32 * 4);
  const std::size_t pixelsAt = 54 + 4 * tableEntries;
  std::vector<std::uint8_t> b(pixelsAt + pitch * kHeight, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, std::uint32_t(b.size()));
  put32(b, 10, std::uint32_t(pixelsAt));
  put32(b, 14, 40);
  put32(b, 18, kWidth);
  put32(b, 22, kHeight);
  put16(b, 26, 1);
  put16(b, 28, std::uint32_t(bits));
  for (std::size_t i = 0; i < tableEntries && i < 4; ++i) put32(b, 54 + 4 * i, kColours[i]);
  for (int y = 0; y < kHeight; ++y) {
    const std::size_t row = pixelsAt + pitch * std::size_t(kHeight - 1 - y);
    for (int x = 0; x < kWidth; ++x) putPixel(b, row, bits, x, colourIndex(x, y, colours));
  }
  return b;
}

class BitmapDepths : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment();
    std::vector<mvtlink::MemberBytes> members = {{"two24", bitmap(24, 2)},
                                                 {"four24", bitmap(24, 4)}};
    for (int bits : {1, 4, 8, 16, 32}) {
      members.push_back({"p" + std::to_string(bits), bitmap(bits, bits == 1 ? 2 : 4)});
    }
    auto built = mvtlink::buildLinkFile(members);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
    game.writeBytes("Data/g.lnk", std::get<std::vector<std::uint8_t>>(built));
  }

  // The screen after the drawing commands, with NAME standing for the picture.
  std::vector<std::uint8_t> screenAfter(std::string commands, const std::string& name) {
    for (std::size_t at; (at = commands.find("NAME")) != std::string::npos;) {
      commands.replace(at, 4, name);
    }
    game.writeScenario("Setup.msd", "OpenGraphicLink \"g.lnk\"\nShowMainWindow\n" + commands +
                                        "\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
    Played played = play(game, "wait-ms 2000\nexit\n");
    EXPECT_TRUE(played.boxes().empty()) << played.boxText(0);
    const auto& pixels = played.engine().display->screen.pixels();
    return {pixels.begin(), pixels.end()};
  }

  GameFolder game;
};

TEST_F(BitmapDepths, EveryBitCountShowsAsItsTwentyFourBitEquivalent) {
  const char* drawings[] = {
      "ShowBackground \"NAME\", 0, 300",  // cross-fade
      "ShowBackground \"NAME\", 1, 300",  // wipe
      "ShowBackground \"NAME\", 5, 300",  // blinds
      "ShowBackground \"NAME\", 9, 300",  // dissolve
      "ShowBackground \"NAME\", 11, 0",   // brightness
      "ShowBackground \"NAME\", 14, 0",   // negative
      "ShowCharacter \"NAME\", 0, 0, 300",
      "LoadSlot 1, \"NAME\", 0, 100\nCopySlot 0, 0, 0, 64, 32, 1, 0, 0, 0, 300",
  };
  for (const char* drawing : drawings) {
    const auto two = screenAfter(drawing, "two24");
    const auto four = screenAfter(drawing, "four24");
    for (int bits : {1, 4, 8, 16, 32}) {
      const auto& expected = bits == 1 ? two : four;
      const auto shown = screenAfter(drawing, "p" + std::to_string(bits));
      const auto differs = std::mismatch(shown.begin(), shown.end(), expected.begin()).first;
      EXPECT_TRUE(shown == expected) << bits << "-bit picture, " << drawing
                                     << ": first difference at byte " << (differs - shown.begin());
    }
  }
}

// The second check of the top row is red, the fourth the grey.
TEST_F(BitmapDepths, ASixteenBitPictureShowsItsColours) {
  const auto pixels = screenAfter("ShowBackground \"NAME\", 0, 0", "p16");
  const std::size_t pitch = 640 * 3;
  const std::size_t topRow = pitch * 479;
  EXPECT_EQ(pixels[topRow + 8 * 3 + 0], 0x00);
  EXPECT_EQ(pixels[topRow + 8 * 3 + 1], 0x00);
  EXPECT_EQ(pixels[topRow + 8 * 3 + 2], 0xFF);
  EXPECT_EQ(pixels[topRow + 3 * 8 * 3 + 2], 0x84) << "fourth check: grey";
}

}  // namespace
}  // namespace morvanta::test
