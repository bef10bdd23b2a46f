// The message window and its text: creating and styling the window, showing numbered
// messages from the message file, and the choice lists.

#include <string>

#include "engine/data/linked_resources.h"
#include "engine/messages/message_escapes.h"
#include "engine/messages/message_loading.h"
#include "engine/messages/message_steps.h"
#include "engine/screen/screen_present.h"
#include "engine/script/command_table.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"

namespace morvanta {
namespace {

// Null when no window is installed. Every command that styles or shows the window checks for that,
// but only after reading all its operands, so the scenario position still moves past them.
MessageWindow* window(CommandCall& call) {
  return call.engine.text.window.get();
}

// The new window replaces the current one and starts hidden.
void installWindow(Engine& engine, const BackdropSpec& backdrop, Point at) {
  TextState& text = engine.text;
  // The fonts are found when the game first makes a window, not at every start-up.
  if (!text.glyphs) text.glyphs = GlyphSource::create();
  // Each rectangle the window changes is handed to presentRect. The lambda keeps a reference to
  // the engine, so the engine must outlive the window.
  WindowTarget target{&engine.display->screen, at, [&engine](Rect r) { presentRect(engine, r); }};
  BlitContext blit(engine.crt, engine.platform.clock().milliseconds());
  // Assigning the new window destroys the previous window object.
  text.window =
      std::make_unique<MessageWindow>(*text.glyphs, backdrop, std::move(target), std::move(blit));
  // Escape sequences met in the text are passed, with the rest of the text, to
  // expandMessageEscape, and its result goes back to the window.
  text.window->setEscapeHandler([&engine](MessageWindow& w, std::string_view rest) {
    return expandMessageEscape(engine, w, rest);
  });
  text.window->setWrapAtSpaces(engine.settings.wrapAtSpaces);
}

void createMessageWindow(CommandCall& call) {
  const int x = call.in.value(), y = call.in.value();
  const int width = call.in.value(), height = call.in.value();
  const int level = call.in.value();
  BackdropSpec backdrop;
  backdrop.size = {width, height};
  // The sign of the level picks the backdrop: 3 darkens by 3, -3 lightens by 3, and 0 gives none.
  backdrop.mode = level > 0 ? Backdrop::Darkened : level < 0 ? Backdrop::Lightened : Backdrop::None;
  // The lowest level has no positive counterpart: it wraps to itself in 32 bits, and the
  // brightness blit reads only its low byte (0), so that backdrop stays as it was.
  backdrop.level = level < 0 ? int(0u - std::uint32_t(level)) : level;
  installWindow(call.engine, backdrop, {x, y});
}

void createFramedMessageWindow(CommandCall& call) {
  const int x = call.in.value(), y = call.in.value();
  const std::string name = call.in.text();
  // The frame is local, so the picture pointer stored in the backdrop is valid only while
  // installWindow runs.
  Surface frame(100, 100);
  // On a failed load no window is made and the current one stays.
  if (!loadLinkedImage(call.engine, frame, name)) return;
  BackdropSpec backdrop;
  backdrop.mode = Backdrop::Picture;
  backdrop.picture = &frame;
  installWindow(call.engine, backdrop, {x, y});
}

void setTextArea(CommandCall& call) {
  const int x = call.in.value(), y = call.in.value();
  const int width = call.in.value(), height = call.in.value();
  MessageWindow* w = window(call);
  if (!w) return;
  // The operands give a size, which is turned here into far edges: 10, 20, 300, 100 becomes the
  // rectangle from 10, 20 to 310, 120.
  w->setFrame(std::nullopt, Rect{x, y, x + width, y + height});
  w->setCursor(0, 0);
}

void setMessageFont(CommandCall& call) {
  // Face, bold and shadow keep only their low byte, and only an exact 1 turns bold or the shadow
  // on: 257 counts as 1, and 2 counts as off.
  const int face = std::uint8_t(call.in.value());
  const int height = call.in.value();
  const int bold = std::uint8_t(call.in.value());
  const int shadow = std::uint8_t(call.in.value());
  const int charSpacing = call.in.value();
  const int lineSpacing = call.in.value();
  MessageWindow* w = window(call);
  if (!w) return;
  w->applyFont(face, height, bold == 1, kFontSmoothing | (shadow == 1 ? kFontShadow : 0));
  w->setCharacterSpacing(charSpacing);
  w->setLineSpacing(lineSpacing);
}

void setTextColour(CommandCall& call) {
  const int which = std::uint8_t(call.in.value());
  const std::uint32_t red = std::uint8_t(call.in.value());
  const std::uint32_t green = std::uint8_t(call.in.value());
  const std::uint32_t blue = std::uint8_t(call.in.value());
  // Colours are packed as 0x00BBGGRR: red 255, green 128, blue 0 gives 0x0080FF.
  if (MessageWindow* w = window(call)) w->setColour(which, red | green << 8 | blue << 16);
}

void setShadowOffset(CommandCall& call) {
  const int dx = call.in.value(), dy = call.in.value();
  if (MessageWindow* w = window(call)) w->setShadowOffset(dx, dy);
}

void showChoices(CommandCall& call) {
  Engine& engine = call.engine;
  MessageWindow* w = window(call);
  if (!w) return;
  w->setState(WindowRequest::Show);  // a hidden window only
  // The choices are the ones gathered by addChoice; this command does not clear those lists.
  w->layOutChoices(engine.text.choiceTexts);
  setRunState(engine, RunState::Selection);
}

void addChoice(CommandCall& call) {
  std::string text = call.in.text();
  const std::uint32_t target = call.in.u32();
  // Texts and targets are pushed together, so a choice's text and its target share an index.
  call.engine.text.choiceTexts.push_back(std::move(text));
  call.engine.text.choiceTargets.push_back(target);
}

void setMessageWindowShown(CommandCall& call) {
  const int show = call.in.value();
  MessageWindow* w = window(call);
  if (!w) return;
  // Each request acts only from its own state: an aside window stays aside.
  w->setState(show != 0 ? WindowRequest::Show : WindowRequest::Hide);
}

void setMessageWindowAside(CommandCall& call) {
  const int restore = call.in.value();
  MessageWindow* w = window(call);
  if (!w) return;
  w->setState(restore != 0 ? WindowRequest::BringBack : WindowRequest::PutAside);
}

void showMessage(CommandCall& call) {
  Engine& engine = call.engine;
  const std::uint32_t number = call.in.u32();
  const std::string message = messageText(engine, number);
  MessageWindow* w = window(call);
  if (!w) {
    reportError(engine, ErrorCode::NoMessageWindow);
    return;
  }
  w->setText(message);
  // An aside window is brought back rather than shown, since a Show request acts only on a hidden
  // window.
  w->setState(w->display() == WindowDisplay::Aside ? WindowRequest::BringBack
                                                   : WindowRequest::Show);
  TextState& text = engine.text;
  text.number = number;
  // The number and read flag are recorded for the message now being typed.
  text.numberRead = isMessageRead(engine.readFlags, number);
  setRunState(engine, RunState::MessageTyping);
  // The last-character time is set one character delay before now, so that delay has already
  // passed when typing starts.
  text.lastCharMs =
      engine.platform.clock().milliseconds() - characterDelayMs(engine.settings.messageSpeed);
}

}  // namespace

void bindMessageCommands(CommandTable& table) {
  table[38] = &createMessageWindow;
  table[39] = &createFramedMessageWindow;
  table[40] = &setTextArea;
  table[41] = &setMessageFont;
  table[42] = &setTextColour;
  table[43] = &setShadowOffset;
  table[44] = &showChoices;
  table[45] = &addChoice;
  table[81] = &setMessageWindowShown;
  table[82] = &setMessageWindowAside;
  table[128] = &showMessage;
}

}  // namespace morvanta
