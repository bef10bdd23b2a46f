/*
 * Helpers that both updater windows use to turn texts into QString and to build their named pages,
 * headlines and read-only memos.
 */
#include "updater/wizard_ui.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

#include "common/cp932.h"

namespace morvanta {

QString fromCp932(const std::string& cp932) {
  return QString::fromStdString(cp932ToUtf8Lossy(cp932));
}

QString fromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QFont japaneseFont(const char* face, const char* fallback) {
  QFont font;
  // Qt tries the families in order, so the form's face comes first and the generic Japanese faces
  // last.
  font.setFamilies({QString::fromUtf8(face), QString::fromUtf8(fallback), "IPAPGothic", "IPAGothic",
                    "Droid Sans Fallback"});
  font.setPixelSize(12);
  return font;
}

QWidget* namedPage(const char* name) {
  auto* w = new QWidget;
  w->setObjectName(name);
  return w;
}

QLabel* headline(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  QFont big = l->font();
  // The headline starts from the label's inherited font, so only its size and weight change.
  big.setPixelSize(16);
  big.setBold(true);
  l->setFont(big);
  return l;
}

QPlainTextEdit* readOnlyMemo(const char* name, bool horizontal) {
  auto* m = new QPlainTextEdit;
  m->setObjectName(name);
  m->setReadOnly(true);
  m->setFont(japaneseFont("ＭＳ ゴシック", "MS Gothic"));
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (horizontal) {
    // NoWrap keeps long readme lines whole, so the horizontal bar is needed to reach their ends.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  return m;
}

}  // namespace morvanta
