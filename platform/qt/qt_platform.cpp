#include "platform/qt/qt_platform.h"

#include <QApplication>

#include "platform/font_configuration.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_dialog_font.h"
#include "platform/qt/qt_game_style.h"
#include "platform/startup_trace.h"

namespace morvanta {

QtPlatform::QtPlatform(int& argc, char** argv, QtPlatformOptions options)
    : trace_(options.trace),
      // The window's first text needs fontconfig's configuration and font list, the longest
      // step on its way; they are read while the toolkit connects to the display (loading
      // no library, so not standing in the toolkit's way).
      fontsAhead_(installFontConfiguration),
      application_(openApplication(argc, argv)) {
  // Opened once the toolkit has a display: without one the program ends with a single line
  // saying so, which the sound output's own word must not join.
  if (options.openSoundAtOnce) sound_ = SdlSoundDevice::openInBackground(trace_);
  // The engine decides when the program ends; closing the last window (a message box
  // shown before the main window exists, say) must not stop Qt's event loops.
  QApplication::setQuitOnLastWindowClosed(false);
  useGameStyle();
  // The game's menu bar is drawn in its window: asking the session bus for a global menu
  // would only cost time.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  if (trace_) trace_->mark("toolkit ready");
}

QtPlatform::~QtPlatform() {
  // The toolkit's teardown may release fontconfig's configuration: never while it is read.
  if (fontsAhead_.joinable()) fontsAhead_.join();
}

void QtPlatform::awaitFonts() {
  if (!fontsAhead_.joinable()) return;
  fontsAhead_.join();
  useJapaneseMenuFont();
}

QtMainWindow& QtPlatform::mainWindow() {
  awaitFonts();
  return window_;
}

MessageBoxes& QtPlatform::messageBoxes() {
  awaitFonts();
  return messageBoxes_;
}

SoundDevice* QtPlatform::soundDevice() {
  if (!sound_) sound_ = SdlSoundDevice::openInBackground(trace_);
  return sound_.get();
}

}  // namespace morvanta
