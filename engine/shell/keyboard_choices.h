#pragma once
// Choices without a mouse: Up, Down and Tab move the highlight the pointer would give, Enter
// and Space pick the highlighted choice as a click on it would.

namespace morvanta {

struct Engine;

// A key-down during a choice wait; true when it moved the highlight or picked.
bool keyboardChoiceKey(Engine& engine, int key);

}  // namespace morvanta
