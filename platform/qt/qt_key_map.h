#pragma once

namespace morvanta {

// The Windows virtual-key code for a Qt key, or 0 for keys the games cannot know.
// `keypad` tells that the key came from the numeric keypad, whose digits and
// operators have codes of their own. Punctuation follows the US layout.
int windowsVirtualKey(int qtKey, bool keypad);

}  // namespace morvanta
