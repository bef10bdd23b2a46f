// The desktop movie layer: a movie's picture over the game picture, in its rectangle, in
// window mode and scaled with the game in full screen, and gone when hidden.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

struct Picture {
  Size size;
  int stride = 0;
  std::vector<std::uint8_t> bytes;

  Picture(Size s, QRgb colour) : size(s), stride((s.width * 3 + 3) & ~3) {
    bytes.resize(std::size_t(stride) * s.height);
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        std::uint8_t* p = bytes.data() + std::size_t(y) * stride + x * 3;
        p[0] = std::uint8_t(qBlue(colour));
        p[1] = std::uint8_t(qGreen(colour));
        p[2] = std::uint8_t(qRed(colour));
      }
    }
  }
  FrameView view() const { return {size.width, size.height, stride, bytes}; }
};

constexpr QRgb kGame = qRgb(0x20, 0x40, 0x60);
constexpr QRgb kMovie = qRgb(0xF0, 0x10, 0x10);

class QtMovieTest : public testing::Test {
 protected:
  void TearDown() override {
    screen().hide();
    window().setFullScreen(false);
    window().destroy();
    settle();
  }
  static QtMainWindow& window() { return testPlatform().mainWindow(); }
  static MovieScreen& screen() { return testPlatform().movieScreen(); }
  static void settle() {
    QCoreApplication::processEvents();
    while (testPlatform().events().poll()) {
    }
  }
  static void start(Size game) {
    ASSERT_TRUE(window().create(game, "morvanta"));
    window().show();
    const Picture picture(game, kGame);
    window().present(picture.view(), {0, 0, game.width, game.height});
    settle();
  }
  // Half the display's width and a quarter of its height, full screen: scaled by two, with
  // bars above and below. Returns the game's size and the bar's height.
  static std::pair<Size, int> startFullScreen() {
    const QSize display = QGuiApplication::primaryScreen()->geometry().size();
    const Size game{display.width() / 2, display.height() / 4};
    start(game);
    window().setFullScreen(true);
    settle();
    return {game, (display.height() - 2 * game.height) / 2};
  }
};

TEST_F(QtMovieTest, DecodesAheadOnTheDesktop) {
  EXPECT_EQ(screen().decoding(), MovieDecoding::Ahead);
}

TEST_F(QtMovieTest, TheMovieLiesInItsRectangleOverTheGameUntilHidden) {
  start({320, 240});
  // A small picture already scaled to its 100 x 80 rectangle at (50, 40).
  const Picture movie({100, 80}, kMovie);
  screen().show(movie.view(), {50, 40, 150, 120});
  settle();
  QImage client = window().grabClient();
  EXPECT_EQ(client.pixel(50, 40), kMovie);
  EXPECT_EQ(client.pixel(149, 119), kMovie);
  EXPECT_EQ(client.pixel(49, 80), kGame);
  EXPECT_EQ(client.pixel(150, 80), kGame);
  EXPECT_EQ(client.pixel(100, 120), kGame);

  screen().hide();
  settle();
  client = window().grabClient();
  EXPECT_EQ(client.pixel(100, 80), kGame);
}

TEST_F(QtMovieTest, InFullScreenTheMovieIsScaledWithTheGame) {
  const auto [game, bar] = startFullScreen();
  const Rect area{game.width / 4, game.height / 4, game.width / 2, game.height / 2};
  const Picture movie({area.width(), area.height()}, kMovie);
  screen().show(movie.view(), area);
  settle();
  const QImage client = window().grabClient();
  ASSERT_EQ(client.size(), QGuiApplication::primaryScreen()->geometry().size());
  EXPECT_EQ(client.pixel(2 * area.left + 2, bar + 2 * area.top + 2), kMovie);
  EXPECT_EQ(client.pixel(2 * area.right - 3, bar + 2 * area.bottom - 3), kMovie);
  EXPECT_EQ(client.pixel(2 * area.left - 3, bar + 2 * area.top + 2), kGame);
  EXPECT_EQ(client.pixel(2 * area.right + 2, bar + 2 * area.bottom + 2), kGame);
}

TEST_F(QtMovieTest, PartsOutsideTheGamePictureAreCutOff) {
  const auto [game, bar] = startFullScreen();
  // Reaches below the game picture, into the black bar.
  const Rect area{0, game.height / 2, 40, game.height + 40};
  const Picture movie({area.width(), area.height()}, kMovie);
  screen().show(movie.view(), area);
  settle();
  const QImage client = window().grabClient();
  EXPECT_EQ(client.pixel(10, bar + 2 * game.height - 2), kMovie);
  EXPECT_EQ(client.pixel(10, bar + 2 * game.height + 2), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace morvanta
