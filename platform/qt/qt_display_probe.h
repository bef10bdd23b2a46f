#pragma once
// Whether the window system the toolkit is about to look for can be reached, asked before
// the toolkit asks, so that a failed start is called "no display" only when there is none.

#include <memory>
#include <string>

namespace morvanta {

// Where the toolkit looks for its window system: the environment, or a test's stand-in.
struct DisplayNames {
  std::string platform;    // QT_QPA_PLATFORM: the toolkit's platform plugins, ';' between
  std::string x11;         // DISPLAY
  std::string wayland;     // WAYLAND_DISPLAY: a socket name in runtimeDir, or a full path
  std::string runtimeDir;  // XDG_RUNTIME_DIR

  static DisplayNames fromEnvironment();
};

// Closes an X connection through the library that opened it.
struct X11Disconnect {
  void (*close)(void*) = nullptr;
  void operator()(void* connection) const;
};

class DisplayProbe {
 public:
  // Asks the X server named, then the Wayland compositor. An X connection is tried a few
  // times and kept while the probe lives: an X server that resets when its last client
  // leaves (Xvfb, and any server started without -noreset) drops every connection still
  // being set up, and while a client of ours stands it never resets under the toolkit's.
  // A platform plugin that needs no display (offscreen, say) always counts as reachable.
  static DisplayProbe open(const DisplayNames& names);

  bool reachable() const { return reachable_; }
  // Whether an X connection of the probe's own is open.
  bool holdsX11() const { return x11_ != nullptr; }

 private:
  using X11Connection = std::unique_ptr<void, X11Disconnect>;

  static X11Connection connectX11(const std::string& display);

  bool reachable_ = false;
  X11Connection x11_;
};

}  // namespace morvanta
