#include "common/game_path.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "common/ascii_case.h"
#include "common/cp932.h"

namespace morvanta {

std::vector<std::string> splitWindowsPath(std::string_view cp932) {
  std::vector<std::string> parts;
  std::string current;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const char c = cp932[i];
    if (isCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < cp932.size()) {
      current += c;
      current += cp932[++i];
    } else if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::filesystem::path resolveWindowsComponent(const std::filesystem::path& folder,
                                              std::string_view component) {
  const std::string name = cp932ToUtf8(component).value_or(std::string(component));
  std::filesystem::path exact = folder / name;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (equalIgnoringAsciiCase(it->path().filename().native(), name)) return it->path();
  }
  return exact;
}

std::filesystem::path resolveGamePath(const std::filesystem::path& base, std::string_view name) {
  std::filesystem::path result = base;
  for (const std::string& part : splitWindowsPath(name)) {
    // Nothing a game names may lead out of its folder.
    if (part == "." || part == ".." || (part.size() == 2 && part[1] == ':')) continue;
    result = resolveWindowsComponent(result, part);
  }
  return result;
}

}  // namespace morvanta
