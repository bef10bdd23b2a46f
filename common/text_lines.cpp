/*
 * Splits text at each LF into views of the caller's buffer, which must outlive them; a trailing LF
 * adds no empty line.
 */
#include "common/text_lines.h"

namespace morvanta {

std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace morvanta
