/*
 * Picks a Japanese-capable font family: a fixed preference list checked against the font database,
 * else the first family the database lists for Japanese script. Both the menu setup and the dialog
 * font go through that pick, and the dialog font first prefers an installed face of its own.
 */
#include "platform/qt/qt_dialog_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace morvanta {
namespace {

// Proportional Japanese sans-serif families of the common distributions, best first; they
// stand closest to the proportional Gothic the games' dialogs name.
const QStringList& japaneseUiFamilies() {
  static const QStringList families{
      QStringLiteral("Noto Sans CJK JP"),   QStringLiteral("Noto Sans JP"),
      QStringLiteral("Source Han Sans JP"), QStringLiteral("IPAPGothic"),
      QStringLiteral("IPAexGothic"),        QStringLiteral("VL PGothic"),
      QStringLiteral("TakaoPGothic"),       QStringLiteral("Droid Sans Japanese"),
      QStringLiteral("Droid Sans Fallback")};
  return families;
}

}  // namespace

QString japaneseUiFamily() {
  for (const QString& family : japaneseUiFamilies()) {
    // The first installed family in list order wins.
    if (QFontDatabase::hasFamily(family)) return family;
  }
  const QStringList any = QFontDatabase::families(QFontDatabase::Japanese);
  return any.isEmpty() ? QString() : any.front();
}

void useJapaneseMenuFont() {
  const QString family = japaneseUiFamily();
  // With no Japanese family at all, the menus keep the application font.
  if (family.isEmpty()) return;
  QFont font = QApplication::font();
  font.setFamily(family);
  QApplication::setFont(font, "QMenuBar");
  QApplication::setFont(font, "QMenu");
}

QFont dialogFont(const QString& face, int points) {
  QFont font = QApplication::font();
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) {
    font.setFamily(face);
  } else if (const QString family = japaneseUiFamily(); !family.isEmpty()) {
    font.setFamily(family);
  }
  // Zero or less keeps the application's own size; the game chooser passes zero.
  if (points > 0) font.setPointSize(points);
  return font;
}

}  // namespace morvanta
