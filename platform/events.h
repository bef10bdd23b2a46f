#pragma once

#include <cstdint>
#include <optional>

namespace morvanta {

// Window messages the engine reacts to. Positions are game pixels in the client area.
enum class EventType {
  KeyDown,    // key = virtual-key code; auto-repeats arrive as further KeyDowns
  KeyUp,      // key = virtual-key code
  LeftDown,   // x, y
  LeftUp,     // x, y
  RightDown,  // x, y
  RightUp,    // x, y
  MouseMove,  // x, y
  WheelUp,    // x, y: one notch of the wheel away from the player
  WheelDown,  // x, y: one notch towards the player
  Activate,   // active = window gained (true) or lost (false) the focus
  Paint,      // the window needs its picture again
  Close,      // the player (or the program) asked the main window to close
  Command,    // id = menu command identifier
  Quit,       // ends the main loop
  // The player asked for the game in a window, or full screen, by the desktop's own means
  // (a key the window system's programs share) rather than by the game's menu.
  WindowModeRequest,
  FullScreenRequest,
};

struct Event {
  EventType type = EventType::Paint;
  int key = 0;
  int x = 0;
  int y = 0;
  int id = 0;
  bool active = false;
};

// Virtual-key codes the engine names.
namespace vk {
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kCtrl = 17;
constexpr int kEsc = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kUp = 38;
constexpr int kDown = 40;
}  // namespace vk

class EventQueue {
 public:
  virtual ~EventQueue() = default;
  // One waiting event, without blocking.
  virtual std::optional<Event> poll() = 0;
  // Blocks until an event is waiting or maxMs has passed. Never spins.
  virtual void waitFor(std::uint32_t maxMs) = 0;
  // Appends an event to the queue (close requests, the quit message, menu commands).
  virtual void post(const Event& event) = 0;
};

}  // namespace morvanta
