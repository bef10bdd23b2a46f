#include "platform/qt/qt_text.h"

#include <QList>

#include "common/cp932.h"

namespace morvanta {

QString qtTextFromCp932(std::string_view cp932) {
  QString text = QString::fromStdString(cp932ToUtf8Lossy(cp932));
  // Windows texts break lines with CR LF; a lone LF is what Qt lays out.
  text.remove(QLatin1Char('\r'));
  return text;
}

std::string cp932FromQtText(const QString& text) {
  std::string out;
  for (const uint code : text.toUcs4()) {
    const char32_t c = code;
    const QString one = QString::fromUcs4(&c, 1);
    out += utf8ToCp932(one.toStdString()).value_or("?");
  }
  return out;
}

QString withoutMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace morvanta
