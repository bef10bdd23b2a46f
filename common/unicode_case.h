#pragma once
// Names compared the way Wine compares them in the registry and in file names: unit by
// unit after mapping each UTF-16 unit to upper case over all of Unicode, so "ｆｏｏ" and
// "ＦＯＯ" are the same name, as are "é" and "É".

#include <string_view>

namespace morvanta {

char16_t upperCaseUnit(char16_t unit);

bool equalIgnoringUnicodeCase(std::u16string_view a, std::u16string_view b);

// Both UTF-8, decoded as Wine decodes host names.
bool equalIgnoringUnicodeCaseUtf8(std::string_view a, std::string_view b);

}  // namespace morvanta
