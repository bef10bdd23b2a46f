#pragma once
// What both updaters' windows draw their pages with: texts at the Qt edge, the Japanese
// faces their forms name and the controls both forms use alike.

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace morvanta {

QString fromCp932(const std::string& cp932);
QString fromUtf8(std::string_view utf8);
// The named face, else its fallback, else the Japanese faces Debian installs.
QFont japaneseFont(const char* face, const char* fallback);

// A page of the window's stack, by its name in the form.
QWidget* namedPage(const char* name);
// The large bold centred line that names what is being updated.
QLabel* headline(const char* name);
// A read-only text in the fixed-pitch face with its vertical scroll bar always shown;
// `horizontal`: lines do not wrap, and the horizontal bar is always shown too.
QPlainTextEdit* readOnlyMemo(const char* name, bool horizontal);

}  // namespace morvanta
