#include "updater/updater_texts.h"

#include "common/cp932.h"

namespace morvanta {

std::string updaterText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  // '%' is never the second byte of a CP932 character, so the search cannot split one.
  const std::string text = cp932Text(pattern);
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      if (arg != args.end()) out += *arg++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace morvanta
