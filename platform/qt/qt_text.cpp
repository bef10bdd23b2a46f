#include "platform/qt/qt_text.h"

#include "common/cp932.h"

namespace morvanta {

QString qtTextFromCp932(std::string_view cp932) {
  QString text = QString::fromStdString(cp932ToUtf8Lossy(cp932));
  // Windows texts break lines with CR LF; a lone LF is what Qt lays out.
  text.remove(QLatin1Char('\r'));
  return text;
}

}  // namespace morvanta
