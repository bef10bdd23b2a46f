#include "platform/qt/qt_app_icon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

namespace morvanta {
namespace {

void addIfPresent(QIcon& icon, const QString& file) {
  if (QFileInfo::exists(file)) icon.addFile(file);
}

}  // namespace

QIcon installedEngineIcon() {
  const QString name = QStringLiteral("morvanta");
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  // A private prefix (say ~/.local or /opt/morvanta) need not be among the theme's paths.
  const QString icons =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor/");
  QIcon icon;
  addIfPresent(icon, icons + QStringLiteral("256x256/apps/morvanta.png"));
  // The vector icon only where Qt's SVG image plug-in is installed.
  if (QImageReader::supportedImageFormats().contains("svg")) {
    addIfPresent(icon, icons + QStringLiteral("scalable/apps/morvanta.svg"));
  }
  return icon;
}

void useEngineIcon() {
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(installedEngineIcon());
}

}  // namespace morvanta
