#pragma once

#include <QString>
#include <string_view>

namespace morvanta {

// CP932 bytes from the games as text for Qt; bytes that do not convert show as U+FFFD.
QString qtTextFromCp932(std::string_view cp932);

}  // namespace morvanta
