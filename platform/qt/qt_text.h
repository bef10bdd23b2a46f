#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace morvanta {

// CP932 bytes from the games as text for Qt; bytes that do not convert show as U+FFFD.
QString qtTextFromCp932(std::string_view cp932);

// Text the player typed, as CP932 bytes; characters CP932 lacks become '?', as they do
// when Windows converts text for a program that works in the ANSI code page.
std::string cp932FromQtText(const QString& text);

// A control text without its mnemonic markers ("&&" stands for one '&'), for widgets
// that would show them literally.
QString withoutMnemonics(const QString& text);

}  // namespace morvanta
