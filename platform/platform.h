#pragma once
// Everything the engine asks of the machine it runs on, gathered in one place so that
// the desktop backend and the headless backend can stand behind the same engine.

#include "platform/clock.h"
#include "platform/desktop_services.h"
#include "platform/dialog.h"
#include "platform/events.h"
#include "platform/message_box.h"
#include "platform/movie_screen.h"
#include "platform/sound_device.h"
#include "platform/window.h"

namespace morvanta {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual Clock& clock() = 0;
  virtual EventQueue& events() = 0;
  virtual MainWindow& mainWindow() = 0;
  virtual MessageBoxes& messageBoxes() = 0;
  virtual MenuWindow& menuWindow() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual DesktopServices& desktop() = 0;
  // The sound output, or null when the machine has none; it lives as long as the platform.
  virtual SoundDevice* soundDevice() = 0;
  // The layer movies are drawn on, over the main window's game picture.
  virtual MovieScreen& movieScreen() = 0;
};

}  // namespace morvanta
