#pragma once
// The desktop backend: the game's Qt 6 Widgets window and its menu strip, Qt's event loop
// underneath the engine's event queue, the monotonic clock, Qt message boxes and dialogs.

#include <memory>
#include <thread>

#include "platform/platform.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_event_queue.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_menu_window.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_movie_screen.h"
#include "platform/sdl/sdl_sound_device.h"

class QApplication;

namespace morvanta {

class StartupTrace;

struct QtPlatformOptions {
  // Hears the stages of start-up the platform sees; must outlive the platform.
  StartupTrace* trace = nullptr;
  // Starts opening the sound output before anything else, in the background, so that
  // SDL's probing overlaps the toolkit's start. Otherwise it opens on first use.
  bool openSoundAtOnce = false;
};

class QtPlatform final : public Platform {
 public:
  // Owns the QApplication, which keeps a reference to argc: it must outlive the platform.
  // Only one may exist at a time.
  QtPlatform(int& argc, char** argv, QtPlatformOptions options = {});
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  Clock& clock() override { return clock_; }
  QtEventQueue& events() override { return events_; }
  QtMainWindow& mainWindow() override;
  MessageBoxes& messageBoxes() override;
  QtMenuWindow& menuWindow() override { return menuWindow_; }
  Dialogs& dialogs() override { return dialogs_; }
  // Opens in the background (see SdlSoundDevice::openInBackground); SDL's dummy output,
  // else a clock of the device's own, stands in on a machine without sound.
  QtDesktop& desktop() override { return desktop_; }
  SoundDevice* soundDevice() override;
  QtMovieScreen& movieScreen() override { return movieScreen_; }

 private:
  // Waits for fontconfig to be read, before the first window asks the toolkit for fonts,
  // and then gives the menus their font.
  void awaitFonts();

  StartupTrace* trace_;
  // Independent of the toolkit; opening may start before it.
  std::unique_ptr<SdlSoundDevice> sound_;
  // Reads fontconfig's configuration and font list until the window needs them.
  std::jthread fontsAhead_;
  // Declared before the windows so that it is destroyed after the window's widget.
  std::unique_ptr<QApplication> application_;
  QtClock clock_;
  QtEventQueue events_;
  QtMainWindow window_{events_, trace_};
  QtMessageBoxes messageBoxes_{window_};
  QtMenuWindow menuWindow_{window_};
  QtDialogs dialogs_{window_};
  QtMovieScreen movieScreen_{window_};
  QtDesktop desktop_;
};

}  // namespace morvanta
