#include "platform/qt/qt_platform.h"

#include <QApplication>

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_application.h"

namespace morvanta {

QtPlatform::QtPlatform(int& argc, char** argv) : application_(openApplication(argc, argv)) {
  // The engine decides when the program ends; closing the last window (a message box
  // shown before the main window exists, say) must not stop Qt's event loops.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(installedEngineIcon());
}

QtPlatform::~QtPlatform() = default;

SoundDevice* QtPlatform::soundDevice() {
  if (!soundOpened_) {
    soundOpened_ = true;
    sound_ = SdlSoundDevice::open(true);
  }
  return sound_.get();
}

}  // namespace morvanta
