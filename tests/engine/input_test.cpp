// Key and mouse-button messages reaching the key tables.

#include <gtest/gtest.h>

#include "engine/shell/main_window.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"

namespace morvanta {
namespace {

// Each test gets its own headless platform and engine.
class Input : public ::testing::Test {
 protected:
  // Fields not named in the event keep their defaults.
  void send(EventType type, int key = 0) { dispatchEvent(engine, {.type = type, .key = key}); }
  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(Input, ButtonsAndKeysFillBothTables) {
  // Mouse buttons land in slots 1 and 2 of the same tables as key codes.
  send(EventType::LeftDown);
  send(EventType::RightDown);
  send(EventType::KeyDown, 65);
  EXPECT_EQ(engine.keys.state[1], 1);
  EXPECT_EQ(engine.keys.state[2], 1);
  EXPECT_EQ(engine.keys.state[65], 1);
  send(EventType::LeftUp);
  send(EventType::KeyUp, 65);
  EXPECT_EQ(engine.keys.state[1], 0);
  EXPECT_EQ(engine.keys.state[65], 0);
  // A release clears the state, but the press count stays.
  EXPECT_EQ(engine.keys.pressCount[1], 1);
  EXPECT_EQ(engine.keys.pressCount[65], 1);
}

TEST_F(Input, PressCountSaturatesAndAutoRepeatCounts) {
  // 300 downs with no up each count as a press, until the count stops at 255.
  for (int i = 0; i < 300; ++i) send(EventType::KeyDown, vk::kCtrl);
  EXPECT_EQ(engine.keys.pressCount[vk::kCtrl], 255);
}

TEST_F(Input, LosingFocusForgetsHeldKeys) {
  send(EventType::KeyDown, vk::kSpace);
  send(EventType::LeftDown);
  dispatchEvent(engine, {.type = EventType::Activate, .active = true});
  EXPECT_EQ(engine.keys.state[vk::kSpace], 1);
  // Losing activation clears held states and also press counts; gaining it changes nothing.
  dispatchEvent(engine, {.type = EventType::Activate, .active = false});
  EXPECT_EQ(engine.keys.state[vk::kSpace], 0);
  EXPECT_EQ(engine.keys.pressCount[vk::kLeftButton], 0);
}

TEST_F(Input, QueryMarksAFreshPressSeenAndIgnoresCodesOutsideTheTable) {
  send(EventType::KeyDown, 256);
  // Code 256 lies inside the table. A fresh press reads 1 until a query with true marks it seen,
  // and later queries read 2.
  EXPECT_EQ(engine.keys.query(256, false), 1);
  EXPECT_EQ(engine.keys.query(256, true), 1);
  EXPECT_EQ(engine.keys.query(256, true), 2);
  for (int key : {-1, 257, 100000}) {
    // Codes outside the table are dropped on arrival and read 0.
    send(EventType::KeyDown, key);
    EXPECT_EQ(engine.keys.query(key, true), 0);
  }
}

}  // namespace
}  // namespace morvanta
