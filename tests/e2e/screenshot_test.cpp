// What the player sees, as the runner's screenshots record it: the picture presented to the
// window (not the surface the engine draws on), read back from the PNG file and compared
// pixel by pixel with the picture the game showed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "engine/screen/screen_present.h"
#include "engine/shell/main_loop.h"
#include "support/game_fixture.h"
#include "support/screenshot_files.h"
#include "tools/mvtimg/sg_encoder.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// 0xRRGGBB, as the screenshot's pixels read.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kOrange = 0xF08010;  // three different channels
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kYellowForFill = 0x0000FFFF;  // the same, as 0x00BBGGRR

// The test picture: red top left, green top right, blue bottom left, orange bottom right.
// Upside down, mirrored or with its red and blue bytes swapped it is another picture.
std::uint32_t quadrantColour(Size size, int x, int y) {
  const bool right = x >= size.width / 2;
  const bool bottom = y >= size.height / 2;
  if (bottom) return right ? kOrange : kBlue;
  return right ? kGreen : kRed;
}

std::vector<std::uint8_t> quadrantPicture(Size size) {
  Surface picture(size.width, size.height);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t rgb = quadrantColour(size, x, y);
      std::uint8_t* p = picture.row(y) + std::size_t(x) * 3;
      p[0] = std::uint8_t(rgb);
      p[1] = std::uint8_t(rgb >> 8);
      p[2] = std::uint8_t(rgb >> 16);
    }
  }
  auto bytes = mvtimg::encodeSg(picture, nullptr);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

using Expected = std::function<std::uint32_t(int x, int y)>;

// The whole screenshot against the expected colour of each pixel; the first difference.
::testing::AssertionResult shows(const std::filesystem::path& file, Size size,
                                 const Expected& expected) {
  const auto shot = readScreenshot(file);
  if (!shot) return ::testing::AssertionFailure() << file << " is not a PNG";
  if (shot->width != size.width || shot->height != size.height) {
    return ::testing::AssertionFailure()
           << "the screenshot is " << shot->width << " x " << shot->height << ", not " << size.width
           << " x " << size.height;
  }
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      if (rgbAt(*shot, x, y) != expected(x, y)) {
        return ::testing::AssertionFailure()
               << std::hex << "at (" << std::dec << x << ", " << y << std::hex << ") 0x"
               << rgbAt(*shot, x, y) << " instead of 0x" << expected(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

bool inside(Rect r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment();
    std::vector<mvtlink::MemberBytes> members{{"q640", quadrantPicture({640, 480})},
                                              {"q800", quadrantPicture({800, 600})}};
    auto built = mvtlink::buildLinkFile(members);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
    game.writeBytes("Data/g.lnk", std::get<std::vector<std::uint8_t>>(built));
  }

  // Shows the picture as the game's background and holds it there.
  Played show(const std::string& setUp, const std::string& picture, const std::string& script) {
    game.writeScenario("Setup.msd", "OpenGraphicLink \"g.lnk\"\n" + setUp +
                                        "ShowMainWindow\nShowBackground \"" + picture +
                                        "\", 0, 0\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
    return play(game, script);
  }

  GameFolder game;
};

TEST_F(Screenshots, ShowThePresentedPictureInItsColoursTheRightWayUp) {
  struct Case {
    const char* what;
    const char* setUp;
    const char* picture;
    Size size;
  };
  for (const Case& c :
       {Case{"the usual screen", "", "q640", {640, 480}},
        Case{"a screen the scenario sized", "SetScreenSize 800, 600\n", "q800", {800, 600}}}) {
    SCOPED_TRACE(c.what);
    const auto file = game.path("shot.png");
    Played p = show(c.setUp, c.picture, "wait-ms 100\nscreenshot " + file.string() + "\nexit\n");
    ASSERT_TRUE(p.boxes().empty());
    EXPECT_TRUE(shows(file, c.size, [&](int x, int y) { return quadrantColour(c.size, x, y); }));
  }
}

// The steps build on each other: the yellow screen surface reaches the window only where
// and when it is presented.
TEST_F(Screenshots, APictureDrawnButNotPresentedStaysOutOfTheScreenshot) {
  constexpr Size kSize{640, 480};
  constexpr Rect kPart{100, 50, 300, 400};
  struct Step {
    const char* what;
    std::function<void(Played&)> act;
    Rect yellow;  // where the screenshot shows the yellow picture afterwards
  };
  const Step steps[] = {
      {"drawn on the screen surface only",
       [](Played& p) { p.engine().display->screen.fill(kYellowForFill); },
       {}},
      {"a part presented", [&](Played& p) { presentRect(p.engine(), kPart); }, kPart},
      {"the window repainted",
       [](Played& p) {
         p.platform().events().post({.type = EventType::Paint});
         runPass(p.engine());
       },
       {0, 0, kSize.width, kSize.height}},
  };
  Played p = show("", "q640", "wait-ms 100\nexit\n");
  ASSERT_TRUE(p.platform().mainWindow().exists());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(p);
    const auto file = game.path("shot.png");
    ASSERT_TRUE(p.runner->writeScreenshot(file));
    EXPECT_TRUE(shows(file, kSize, [&](int x, int y) {
      return inside(step.yellow, x, y) ? kYellow : quadrantColour(kSize, x, y);
    }));
  }
}

}  // namespace
}  // namespace morvanta::test
