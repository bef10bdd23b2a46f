// Any bytes as message text drawn through the message window with the real glyphs and
// the real escape parsing: texts ending inside a two-byte character or an escape code,
// page after page, and the same bytes as a list of choices with the pointer on them. No
// read outside the text or a layer, and no endless loop.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/message_escape.h"
#include "media/message_window/message_window.h"

namespace {

using namespace morvanta;

EscapeOutcome expand(MessageWindow& window, std::string_view rest) {
  const MessageItem item = expandEscape(rest);
  EscapeOutcome out;
  out.consumed = item.consumed;
  if (item.kind == MessageItemKind::LineBreak) window.newLine();
  if (isWaitItem(item.kind) || escapeErrorNumber(item.kind) != 0) out.stop = true;
  if (item.kind == MessageItemKind::InsertString) out.inserted = item.bytes + "\x82\xA0";
  return out;
}

struct Fixture {
  CrtRandom crt;
  Surface screen{320, 240};
  std::unique_ptr<GlyphSource> glyphs = GlyphSource::create();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture f;
  if (size < 2) return 0;
  BackdropSpec backdrop;
  backdrop.mode = Backdrop(1 + data[0] % 4);  // a picture mode without a picture: 0 x 0
  backdrop.size = {200, 60};
  backdrop.level = data[0];
  MessageWindow window(*f.glyphs, backdrop, WindowTarget{&f.screen, {100, 150}, nullptr},
                       BlitContext(f.crt, 0));
  window.applyFont(data[1] & 1, 8 + data[1] % 24, (data[1] & 2) != 0, data[1] >> 6);
  window.setShadowOffset(int(data[1] % 5) - 2, 3);
  window.setEscapeHandler(expand);
  window.setState(WindowRequest::Show);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  window.setText(text, text.size());
  for (int page = 0; page < 64; ++page) {
    const DrawResult r = window.drawRestOfPage();
    if (r == DrawResult::LastCharDrawn || r == DrawResult::TextEnded) break;
    if (r == DrawResult::PageFull) window.clearWindow();
  }
  std::vector<std::string> choices;
  for (std::size_t at = 0; at < text.size() && choices.size() < 4; at += 7) {
    choices.push_back(text.substr(at, 7));
  }
  window.clearWindow();
  window.layOutChoices(choices);
  window.hoverChoice({100 + data[0] % 200, 150 + data[1] % 60});
  window.pickChoice({100 + data[1] % 200, 150 + data[0] % 60});
  return 0;
}
