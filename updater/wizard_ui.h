#pragma once
// What both updaters' windows draw their pages with: texts at the Qt edge and the
// Japanese face their forms name.

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

namespace morvanta {

QString fromCp932(const std::string& cp932);
QString fromUtf8(std::string_view utf8);
// The named face, else its fallback, else the Japanese faces Debian installs.
QFont japaneseFont(const char* face, const char* fallback);

}  // namespace morvanta
