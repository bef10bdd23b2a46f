#pragma once

#include <memory>
#include <optional>

#include "platform/window.h"

class QMenuBar;
class QWidget;

namespace morvanta {

class QtMainWindow;
class QtMenuBarMirror;

// The strip that carries the menu bar over a full-screen game: a frameless window kept
// above the main window at the top edge of its screen. Its width follows the game picture
// (the whole screen in full screen); its height is one menu line.
class QtMenuWindow final : public MenuWindow {
 public:
  explicit QtMenuWindow(const QtMainWindow& mainWindow);
  ~QtMenuWindow() override;
  QtMenuWindow(const QtMenuWindow&) = delete;
  QtMenuWindow& operator=(const QtMenuWindow&) = delete;

  bool create(int width, const std::string& caption) override;
  bool exists() const override;
  void destroy() override;
  void setCaption(const std::string& caption) override;
  void setWidth(int width) override;
  void show() override;
  void hide() override;
  bool visible() const override;
  // The strip's bottom edge in the game's coordinates, as mouse positions arrive: one menu
  // line, divided by the full-screen scale and less any black bar above the picture (so
  // it can be zero or negative when that bar is taller than the strip).
  int height() const override;
  void setMenu(const MenuTree& menu) override;

  // Puts the menu bar into the strip, which takes it over (Qt ownership). Does nothing
  // while the strip does not exist.
  void setMenuBar(QMenuBar* menuBar);
  // The strip itself, null while it does not exist.
  QWidget* widget() const;
  // One menu line in logical pixels, once the strip exists.
  int lineHeight() const;

 private:
  void place();
  // Builds or updates the strip's bar from the menu last set.
  void applyMenu();
  // A command from the strip: the strip goes, the game's window takes the focus back.
  void choose(int id);

  const QtMainWindow& mainWindow_;
  std::unique_ptr<QWidget> strip_;
  std::unique_ptr<QtMenuBarMirror> mirror_;
  int width_ = 0;
  // Measured when first asked for: the strip is only needed over a full-screen game, and
  // measuring a menu line costs the window's start the toolkit's font set-up.
  mutable std::optional<int> lineHeight_;
  // Set while the strip is hidden, put into its bar when it shows.
  std::optional<MenuTree> pendingMenu_;
};

}  // namespace morvanta
