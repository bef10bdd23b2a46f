#pragma once

#include "platform/sdl/sdl_game_controllers.h"

class QWidget;

namespace morvanta {

class QtMainWindow;
class QtMenuWindow;

// Gives a game controller's input to whatever the keyboard's would reach: the game's
// window gets it in its event queue, as the keyboard and the mouse post theirs; an open
// menu, the menu bar or a dialog gets the toolkit's key for it; while another program has
// the keyboard, nobody does. Start opens the menu bar, and closes the menus it opened.
class QtControllerDelivery {
 public:
  // `menuStrip` carries the menu bar over a full-screen game; both must outlive this.
  QtControllerDelivery(QtMainWindow& window, QtMenuWindow& menuStrip);

  void deliver(const ControllerInput& input);

 private:
  void toGame(const ControllerInput& input);
  void toWidget(QWidget& target, const ControllerInput& input);
  void openMenuBar();
  void leaveMenus();
  void settleMenuStrip();

  QtMainWindow& window_;
  QtMenuWindow& menuStrip_;
  // The strip over a full-screen game was shown for Start, and goes when its menus close.
  bool stripShown_ = false;
};

}  // namespace morvanta
