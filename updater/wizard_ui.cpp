#include "updater/wizard_ui.h"

#include <QStringList>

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
  font.setFamilies({QString::fromUtf8(face), QString::fromUtf8(fallback), "IPAPGothic", "IPAGothic",
                    "Droid Sans Fallback"});
  font.setPixelSize(12);
  return font;
}

}  // namespace morvanta
