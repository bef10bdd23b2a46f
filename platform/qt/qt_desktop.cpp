#include "platform/qt/qt_desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "common/cp932.h"
#include "platform/qt/qt_text.h"

namespace morvanta {

void QtDesktop::setClipboardText(const std::string& cp932) {
  // Kept with its CR LF line ends: the text is meant to be pasted into mail as it is.
  const QString text = QString::fromStdString(cp932ToUtf8Lossy(cp932));
  QGuiApplication::clipboard()->setText(text);
}

bool QtDesktop::openAddress(const std::string& cp932) {
  const QUrl address = QUrl::fromUserInput(qtTextFromCp932(cp932));
  return address.isValid() && QDesktopServices::openUrl(address);
}

}  // namespace morvanta
