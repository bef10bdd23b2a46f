#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/frame.h"
#include "platform/geometry.h"
#include "platform/menu_tree.h"

namespace morvanta {

// The game's main window. Captions are CP932 bytes; the backend converts them.
class MainWindow {
 public:
  virtual ~MainWindow() = default;

  // Creates the window hidden, with a client area of the given size. False on failure.
  virtual bool create(Size client, const std::string& caption) = 0;
  virtual bool exists() const = 0;
  virtual void destroy() = 0;

  virtual void setCaption(const std::string& caption) = 0;
  virtual void setClientSize(Size client) = 0;
  virtual void show() = 0;
  virtual bool visible() const = 0;

  // Outer frame's top-left corner in screen coordinates, and moving it there.
  virtual Point position() const = 0;
  virtual void move(Point topLeft) = 0;
  // Outer size of the window (frame included).
  virtual Size outerSize() const = 0;
  // The display the window is on.
  virtual Size displaySize() const = 0;

  // Copies the rectangle `area` of the frame to the same place in the client area.
  virtual void present(const FrameView& frame, Rect area) = 0;

  // The mouse cursor in client coordinates (game pixels); may lie outside the client area.
  virtual Point cursorPosition() const = 0;

  // Full screen without touching the display's resolution: the window covers its screen
  // and the game picture is scaled to fit with its aspect kept and black bars; mouse
  // positions still arrive in game pixels. Leaving it restores the windowed frame.
  virtual void setFullScreen(bool on) = 0;
  virtual bool fullScreen() const = 0;

  // The window's icon, from the bytes of an icon file.
  virtual void setIcon(std::span<const std::uint8_t> iconFile) = 0;

  // The menu bar above the client area (an empty tree: none). Given again after every
  // change; choosing an entry posts a Command event with its identifier.
  virtual void setMenu(const MenuTree& menu) = 0;
};

// The strip that carries the menu bar at the top edge of a full-screen game. Created hidden
// with the main window; only the full-screen menu reveal shows it.
class MenuWindow {
 public:
  virtual ~MenuWindow() = default;
  virtual bool create(int width, const std::string& caption) = 0;
  virtual bool exists() const = 0;
  virtual void destroy() = 0;
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setWidth(int width) = 0;
  // Shown at the top edge of the main window's screen, above everything.
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool visible() const = 0;
  // Height of one menu line, in game pixels; the reveal hides the strip below it.
  virtual int height() const = 0;
  // The same menu bar as the main window's; choosing an entry hides the strip, activates
  // the main window and posts the Command event.
  virtual void setMenu(const MenuTree& menu) = 0;
};

}  // namespace morvanta
