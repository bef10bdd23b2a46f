#include "common/unicode_case.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "common/utf16.h"

namespace morvanta {
namespace {

// The C library's case tables for all of Unicode; built into the C library, so present
// whatever locales the machine has installed. Made once and never changed.
locale_t unicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
  return locale;
}

}  // namespace

char16_t upperCaseUnit(char16_t unit) {
  if (unit < 0x80) return unit >= 'a' && unit <= 'z' ? char16_t(unit - 'a' + 'A') : unit;
  // A surrogate is half a character: it has no case of its own.
  if (unit >= 0xD800 && unit < 0xE000) return unit;
  const locale_t locale = unicodeLocale();
  if (locale == locale_t(nullptr)) return unit;
  const wint_t upper = towupper_l(wint_t(unit), locale);
  // A few characters change plane when upper-cased; Wine keeps them as they are.
  return upper > 0xFFFF ? unit : char16_t(upper);
}

bool equalIgnoringUnicodeCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return x == y || upperCaseUnit(x) == upperCaseUnit(y);
         });
}

bool equalIgnoringUnicodeCaseUtf8(std::string_view a, std::string_view b) {
  return a == b || equalIgnoringUnicodeCase(utf8ToUtf16(a), utf8ToUtf16(b));
}

}  // namespace morvanta
