/*
 * Translates Qt key codes into Windows virtual-key codes. Keypad keys are tried first when
 * flagged, then letters and digits pass through unchanged and function keys map by offset. Any
 * other key goes through a linear table of named keys and US-layout punctuation. Keys matching no
 * rule give 0.
 */
#include "platform/qt/qt_key_map.h"

#include <Qt>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace morvanta {
namespace {

// One row of a translation table: a Qt key code and the Windows virtual-key code it becomes.
struct KeyPair {
  int qt;
  int vk;
};

// A shifted and an unshifted symbol on one physical key share a code, so several Qt keys map to
// one value; each Qt key appears only once, so the first match is the only match.
constexpr std::array kNamedKeys{
    KeyPair{Qt::Key_Backspace, 0x08},
    KeyPair{Qt::Key_Tab, 0x09},
    KeyPair{Qt::Key_Backtab, 0x09},
    KeyPair{Qt::Key_Clear, 0x0C},
    KeyPair{Qt::Key_Return, 0x0D},
    KeyPair{Qt::Key_Enter, 0x0D},
    KeyPair{Qt::Key_Shift, 0x10},
    KeyPair{Qt::Key_Control, 0x11},
    KeyPair{Qt::Key_Alt, 0x12},
    KeyPair{Qt::Key_AltGr, 0x12},
    KeyPair{Qt::Key_Pause, 0x13},
    KeyPair{Qt::Key_CapsLock, 0x14},
    KeyPair{Qt::Key_Kanji, 0x19},
    KeyPair{Qt::Key_Henkan, 0x1C},
    KeyPair{Qt::Key_Muhenkan, 0x1D},
    KeyPair{Qt::Key_Escape, 0x1B},
    KeyPair{Qt::Key_Space, 0x20},
    KeyPair{Qt::Key_PageUp, 0x21},
    KeyPair{Qt::Key_PageDown, 0x22},
    KeyPair{Qt::Key_End, 0x23},
    KeyPair{Qt::Key_Home, 0x24},
    KeyPair{Qt::Key_Left, 0x25},
    KeyPair{Qt::Key_Up, 0x26},
    KeyPair{Qt::Key_Right, 0x27},
    KeyPair{Qt::Key_Down, 0x28},
    KeyPair{Qt::Key_Select, 0x29},
    KeyPair{Qt::Key_Printer, 0x2A},
    KeyPair{Qt::Key_Execute, 0x2B},
    KeyPair{Qt::Key_Print, 0x2C},
    KeyPair{Qt::Key_SysReq, 0x2C},
    KeyPair{Qt::Key_Insert, 0x2D},
    KeyPair{Qt::Key_Delete, 0x2E},
    KeyPair{Qt::Key_Help, 0x2F},
    KeyPair{Qt::Key_Meta, 0x5B},
    KeyPair{Qt::Key_Menu, 0x5D},
    KeyPair{Qt::Key_Sleep, 0x5F},
    KeyPair{Qt::Key_NumLock, 0x90},
    KeyPair{Qt::Key_ScrollLock, 0x91},
    // Shifted digits arrive as their symbols; Windows reports the digit key.
    KeyPair{Qt::Key_ParenRight, '0'},
    KeyPair{Qt::Key_Exclam, '1'},
    KeyPair{Qt::Key_At, '2'},
    KeyPair{Qt::Key_NumberSign, '3'},
    KeyPair{Qt::Key_Dollar, '4'},
    KeyPair{Qt::Key_Percent, '5'},
    KeyPair{Qt::Key_AsciiCircum, '6'},
    KeyPair{Qt::Key_Ampersand, '7'},
    KeyPair{Qt::Key_Asterisk, '8'},
    KeyPair{Qt::Key_ParenLeft, '9'},
    KeyPair{Qt::Key_Semicolon, 0xBA},
    KeyPair{Qt::Key_Colon, 0xBA},
    KeyPair{Qt::Key_Equal, 0xBB},
    KeyPair{Qt::Key_Plus, 0xBB},
    KeyPair{Qt::Key_Comma, 0xBC},
    KeyPair{Qt::Key_Less, 0xBC},
    KeyPair{Qt::Key_Minus, 0xBD},
    KeyPair{Qt::Key_Underscore, 0xBD},
    KeyPair{Qt::Key_Period, 0xBE},
    KeyPair{Qt::Key_Greater, 0xBE},
    KeyPair{Qt::Key_Slash, 0xBF},
    KeyPair{Qt::Key_Question, 0xBF},
    KeyPair{Qt::Key_QuoteLeft, 0xC0},
    KeyPair{Qt::Key_AsciiTilde, 0xC0},
    KeyPair{Qt::Key_BracketLeft, 0xDB},
    KeyPair{Qt::Key_BraceLeft, 0xDB},
    KeyPair{Qt::Key_Backslash, 0xDC},
    KeyPair{Qt::Key_Bar, 0xDC},
    KeyPair{Qt::Key_BracketRight, 0xDD},
    KeyPair{Qt::Key_BraceRight, 0xDD},
    KeyPair{Qt::Key_Apostrophe, 0xDE},
    KeyPair{Qt::Key_QuoteDbl, 0xDE},
};

// Read only for keys flagged as keypad; keypad keys not listed here, such as Enter, fall through
// to the general rules.
constexpr std::array kKeypadOperators{
    KeyPair{Qt::Key_Asterisk, 0x6A}, KeyPair{Qt::Key_Plus, 0x6B},   KeyPair{Qt::Key_Comma, 0x6C},
    KeyPair{Qt::Key_Minus, 0x6D},    KeyPair{Qt::Key_Period, 0x6E}, KeyPair{Qt::Key_Slash, 0x6F},
};

// Linear search by Qt code; nullopt lets the caller try another rule or default to 0.
std::optional<int> lookUp(std::span<const KeyPair> table, int qtKey) {
  const auto found = std::ranges::find(table, qtKey, &KeyPair::qt);
  if (found == table.end()) return std::nullopt;
  return found->vk;
}

// Both ends are inclusive.
bool inRange(int key, int first, int last) {
  return key >= first && key <= last;
}

std::optional<int> keypadKey(int qtKey) {
  constexpr int kNumpad0 = 0x60;
  // Keypad digits count up from 0x60, so Key_7 gives 0x60 + 7 = 0x67.
  if (inRange(qtKey, Qt::Key_0, Qt::Key_9)) return kNumpad0 + (qtKey - Qt::Key_0);
  return lookUp(kKeypadOperators, qtKey);
}

}  // namespace

int windowsVirtualKey(int qtKey, bool keypad) {
  constexpr int kF1 = 0x70;
  if (keypad) {
    // A keypad key that is neither digit nor operator continues to the rules below.
    if (auto vk = keypadKey(qtKey)) return *vk;
  }
  // Qt's letters and digits already use the same codes as Windows.
  if (inRange(qtKey, Qt::Key_A, Qt::Key_Z) || inRange(qtKey, Qt::Key_0, Qt::Key_9)) return qtKey;
  // The function keys run contiguously in both code sets, so Key_F3 gives 0x70 + 2 = 0x72, up to
  // F24.
  if (inRange(qtKey, Qt::Key_F1, Qt::Key_F24)) return kF1 + (qtKey - Qt::Key_F1);
  // A key found in no table becomes 0, the code for keys the games cannot know.
  return lookUp(kNamedKeys, qtKey).value_or(0);
}

}  // namespace morvanta
