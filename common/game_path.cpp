/*
 * Turns CP932 Windows path names into local paths, component by component. splitWindowsPath cuts
 * the bytes at separators without breaking double-byte characters, and openedWindowsComponents
 * then trims trailing dots (and spaces on the final name) using endsWithWindowsSeparator.
 * collapseWindowsPath works on names alone, while resolveGamePath matches each surviving component
 * against the disk through resolveWindowsComponent.
 */
#include "common/game_path.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/cp932.h"
#include "common/unicode_case.h"

namespace morvanta {
namespace {

bool isDotsOnly(std::string_view part) {
  return part == "." || part == "..";
}

bool namesDrive(std::string_view part) {
  return part.size() == 2 && part[1] == ':';
}

}  // namespace

std::vector<std::string> splitWindowsPath(std::string_view cp932) {
  std::vector<std::string> parts;
  std::string current;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const char c = cp932[i];
    // A lead byte takes the next byte with it unexamined, so a trail byte of 0x5C never splits; a
    // lead byte at the very end is kept as a plain byte.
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

bool endsWithWindowsSeparator(std::string_view cp932) {
  bool separator = false;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    separator = cp932[i] == '\\' || cp932[i] == '/';
    // Skipping the trail byte keeps a double-byte character ending in 0x5C from counting as a
    // final separator.
    if (isCp932LeadByte(static_cast<unsigned char>(cp932[i]))) ++i;
  }
  return separator;
}

// Dots and spaces are never the second byte of a CP932 character, so trimming bytes is safe.
std::string windowsComponentName(std::string_view component, bool final) {
  std::string name(component);
  if (isDotsOnly(name)) return name;
  if (!final) {
    // A folder loses only one dot: "Games.." becomes "Games.".
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

std::vector<std::string> openedWindowsComponents(std::string_view cp932) {
  std::vector<std::string> parts = splitWindowsPath(cp932);
  const bool folderAtEnd = endsWithWindowsSeparator(cp932);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // "A\B." opens "B", but "A\B.\" treats "B." as a folder and also gives "B".
    parts[i] = windowsComponentName(parts[i], i + 1 == parts.size() && !folderAtEnd);
  }
  return parts;
}

std::vector<std::string> collapseWindowsPath(std::string_view cp932) {
  std::vector<std::string> kept;
  for (std::string& part : openedWindowsComponents(cp932)) {
    // A final "..." trims to "", which is dropped here like ".".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(std::move(part));
  }
  return kept;
}

std::filesystem::path resolveWindowsComponent(const std::filesystem::path& folder,
                                              std::string_view component) {
  // Bytes that fail to convert are used as they are.
  const std::string name = cp932ToUtf8(component).value_or(std::string(component));
  std::filesystem::path exact = folder / name;
  std::error_code ec;
  // symlink_status makes a dangling link an exact match too.
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // The first case-insensitive match in directory order wins; a folder that cannot be listed
    // gives the exact name.
    if (equalIgnoringUnicodeCaseUtf8(it->path().filename().native(), name)) return it->path();
  }
  return exact;
}

std::filesystem::path resolveGamePath(const std::filesystem::path& base, std::string_view name) {
  std::filesystem::path result = base;
  for (const std::string& part : openedWindowsComponents(name)) {
    // Nothing a game names may lead out of its folder.
    if (part.empty() || isDotsOnly(part) || namesDrive(part)) continue;
    result = resolveWindowsComponent(result, part);
  }
  return result;
}

}  // namespace morvanta
