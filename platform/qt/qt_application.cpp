#include "platform/qt/qt_application.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string_view>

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

void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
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

// Everything but the runtime-folder note passes; a fatal message still aborts.
void runningMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (runtimeFolderNote(message)) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
}

}  // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
  qInstallMessageHandler(startupMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(runningMessage);
  return application;
}

}  // namespace morvanta
