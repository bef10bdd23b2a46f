#include "common/game_path.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "common/cp932.h"

namespace morvanta {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> splitComponents(std::string_view name) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(std::move(current));
  std::erase_if(parts, [](const std::string& p) {
    return p.empty() || p == "." || p == ".." || (p.size() == 2 && p[1] == ':');
  });
  return parts;
}

std::filesystem::path matchComponent(const std::filesystem::path& dir, const std::string& part) {
  std::filesystem::path exact = dir / part;
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (sameIgnoringCase(entry.path().filename().native(), part)) return entry.path();
  }
  return exact;
}

}  // namespace

std::filesystem::path resolveGamePath(const std::filesystem::path& base, std::string_view name) {
  std::filesystem::path result = base;
  for (const std::string& raw : splitComponents(name)) {
    // File names on this side are UTF-8; a name that is not CP932 is taken as it stands.
    std::string part = cp932ToUtf8(raw).value_or(raw);
    result = matchComponent(result, part);
  }
  return result;
}

}  // namespace morvanta
