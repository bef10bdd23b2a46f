#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/message_file.h"
#include "media/glyphs/glyph_source.h"
#include "media/message_window/message_window.h"

namespace morvanta {

// The message file, the message window and the state of typing and choosing.
struct TextState {
  std::optional<MessageFile> file;
  std::unique_ptr<GlyphSource> glyphs;
  std::unique_ptr<MessageWindow> window;  // the scenario's current window, if any
  std::uint32_t number = 0;               // the message being shown
  bool numberRead = false;                // its read flag when it was shown
  std::uint32_t lastCharMs = 0;           // when the last character was typed
  bool pageLatch = false;                 // draw whole pages until a wait or a full page
  bool clicked = false;                   // an advance input arrived while typing
  bool skipping = false;                  // Ctrl skipping: \k and \r clear at once
  std::vector<std::string> choiceTexts;
  std::vector<std::uint32_t> choiceTargets;

  void clearChoices() {
    choiceTexts.clear();
    choiceTargets.clear();
  }
};

}  // namespace morvanta
