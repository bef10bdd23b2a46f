#include "platform/qt/qt_platform.h"

#include <QApplication>

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_application.h"
#include "platform/startup_trace.h"

namespace morvanta {

QtPlatform::QtPlatform(int& argc, char** argv, QtPlatformOptions options)
    : trace_(options.trace), application_(openApplication(argc, argv)) {
  // Opened once the toolkit has a display: without one the program ends with a single line
  // saying so, which the sound output's own word must not join.
  if (options.openSoundAtOnce) sound_ = SdlSoundDevice::openInBackground(trace_);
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
