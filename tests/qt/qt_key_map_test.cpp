/*
 * Each row pairs a Qt key code and a keypad flag with the virtual-key code windowsVirtualKey must
 * return, and one parameterised test checks every row. PrintTo shows a failing row in hex, so its
 * inputs and expected result can be read straight from the test log.
 */
#include "platform/qt/qt_key_map.h"

#include <gtest/gtest.h>

#include <Qt>
#include <ostream>

#include "platform/events.h"

namespace morvanta {
namespace {

struct KeyCase {
  int qtKey;
  bool keypad;
  int vk;
};

// googletest finds this by argument-dependent lookup in the same namespace. std::hex stays in
// effect to the end of the line, so the expected code is printed in hex too.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << "Qt 0x" << std::hex << c.qtKey << (c.keypad ? " keypad" : "") << " to 0x" << c.vk;
}

class KeyMapTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, GivesTheWindowsVirtualKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(windowsVirtualKey(c.qtKey, c.keypad), c.vk);
}

// The keypad flag matters for some keys: Plus gives 0x6B on the keypad and 0xBB off it. Exclam
// gives the code of '1', the key it shares. Backtab gives the same code as Tab. VolumeUp and
// unknown keys give 0.
constexpr KeyCase kCases[] = {
    {Qt::Key_Return, false, vk::kEnter},
    {Qt::Key_Enter, true, vk::kEnter},
    {Qt::Key_Space, false, vk::kSpace},
    {Qt::Key_Control, false, vk::kCtrl},
    {Qt::Key_Escape, false, vk::kEsc},
    {Qt::Key_Shift, false, 16},
    {Qt::Key_Alt, false, 18},
    {Qt::Key_Backspace, false, 8},
    {Qt::Key_Tab, false, 9},
    {Qt::Key_Backtab, false, 9},
    {Qt::Key_A, false, 'A'},
    {Qt::Key_Z, false, 'Z'},
    {Qt::Key_0, false, '0'},
    {Qt::Key_9, false, '9'},
    {Qt::Key_Exclam, false, '1'},
    {Qt::Key_Left, false, 37},
    {Qt::Key_Up, false, 38},
    {Qt::Key_Right, false, 39},
    {Qt::Key_Down, false, 40},
    {Qt::Key_Left, true, 37},
    {Qt::Key_F1, false, 112},
    {Qt::Key_F12, false, 123},
    {Qt::Key_PageUp, false, 33},
    {Qt::Key_Home, false, 36},
    {Qt::Key_Insert, false, 45},
    {Qt::Key_Delete, false, 46},
    {Qt::Key_5, true, 0x65},
    {Qt::Key_Plus, true, 0x6B},
    {Qt::Key_Plus, false, 0xBB},
    {Qt::Key_Comma, false, 0xBC},
    {Qt::Key_Slash, true, 0x6F},
    {Qt::Key_VolumeUp, false, 0},
    {Qt::Key_unknown, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest, testing::ValuesIn(kCases));

}  // namespace
}  // namespace morvanta
