#include "platform/qt/qt_application.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/qt/qt_display_probe.h"

namespace morvanta {
namespace {

constexpr const char* kNoDisplay =
    "morvanta: no display to open the game window on (DISPLAY or WAYLAND_DISPLAY is unset or "
    "cannot be reached); without a display, morvanta-run plays a game headless";

// Qt's note that XDG_RUNTIME_DIR is unset (it then uses a folder of its own) says nothing
// a player can act on.
bool runtimeFolderNote(const QString& message) {
  return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

// No display could be reached: the plugin's complaints while it looks for one are held
// back, and its fatal message becomes the one line that says so.
void noDisplayMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::cerr << kNoDisplay << std::endl;
    std::_Exit(1);
  }
  if (context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa")) {
    return;
  }
  if (runtimeFolderNote(message)) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

// A display answered: a start that fails anyway says why in the toolkit's own words, and
// ends with the exit status of a program that could not start rather than an abort.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (runtimeFolderNote(message)) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
  if (type == QtFatalMsg) std::_Exit(1);
}

// Everything but the runtime-folder note passes; a fatal message still aborts.
void runningMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (runtimeFolderNote(message)) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

}  // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
  // Kept until the toolkit's own connection stands (see DisplayProbe).
  const DisplayProbe display = DisplayProbe::open(DisplayNames::fromEnvironment());
  qInstallMessageHandler(display.reachable() ? startupMessage : noDisplayMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(runningMessage);
  return application;
}

}  // namespace morvanta
