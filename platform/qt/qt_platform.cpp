#include "platform/qt/qt_platform.h"

#include <QApplication>

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_application.h"
#include "platform/startup_trace.h"

namespace morvanta {

QtPlatform::QtPlatform(int& argc, char** argv, QtPlatformOptions options)
    : trace_(options.trace),
      sound_(options.openSoundAtOnce ? SdlSoundDevice::openInBackground(trace_) : nullptr),
      application_(openApplication(argc, argv)) {
  // The engine decides when the program ends; closing the last window (a message box
  // shown before the main window exists, say) must not stop Qt's event loops.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(installedEngineIcon());
  if (trace_) trace_->mark("toolkit ready");
}

QtPlatform::~QtPlatform() = default;

SoundDevice* QtPlatform::soundDevice() {
  if (!sound_) sound_ = SdlSoundDevice::openInBackground(trace_);
  return sound_.get();
}

}  // namespace morvanta
