// The environment file: the keys without which start-up ends with error 5, and the signs
// of a file saved in a form the engine reads as garbage.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii_case.h"
#include "common/cp932.h"
#include "common/file.h"
#include "common/game_path.h"
#include "common/profile.h"
#include "tools/mvtcheck/game_check.h"

namespace morvanta::mvtcheck {
namespace {

// Matched without regard to ASCII case when lineOfKey looks for the section header.
constexpr std::string_view kSection = "Environment";
constexpr std::string_view kLocationKeys[] = {"MSD", "MVG", "MVS", "MVM"};

// Only spaces and tabs; line ends have already been cut off by the caller.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The line (from 1) of the first `key` in the first section `section`, read line by line
// over the raw bytes (enough for the keys checked here, which are ASCII).
std::optional<int> lineOfKey(std::string_view text, std::string_view section,
                             std::string_view key) {
  bool inSection = false;
  bool sectionSeen = false;
  int number = 0;
  while (!text.empty()) {
    // When no line end is left, npos is clamped to the text's size, so a last line without a line
    // end is still read.
    const std::size_t end = std::min(text.size(), text.find_first_of("\r\n"));
    const std::string_view line = trimmed(text.substr(0, end));
    ++number;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      text.remove_prefix(1);
    }
    text.remove_prefix(std::min(text.size(), end + 1));
    if (line.starts_with('[')) {
      const std::size_t close = line.find(']');
      const bool match = close != std::string_view::npos &&
                         equalIgnoringAsciiCase(trimmed(line.substr(1, close - 1)), section);
      // Only the first matching section counts. A later [Environment] does not reopen it, and any
      // other header closes it.
      inSection = match && !sectionSeen;
      sectionSeen = sectionSeen || match;
      continue;
    }
    // Lines without '=' are passed over. The key is compared after trimming and without regard to
    // ASCII case.
    const std::size_t equals = line.find('=');
    if (inSection && equals != std::string_view::npos &&
        equalIgnoringAsciiCase(trimmed(line.substr(0, equals)), key)) {
      return number;
    }
  }
  return std::nullopt;
}

// Reads the value through the parsed profile and uses the raw text only to find the line to
// report.
void checkLocation(const ParsedProfile& profile, std::string_view text, const std::string& file,
                   std::string_view key, Findings& findings) {
  // No line of a profile holds a line end, so this fallback tells a missing key.
  const std::string value = profile.readString(kSection, key, "\n");
  const std::string name = "[Environment] " + std::string(key);
  if (value == "\n") {
    findings.error(file, name +
                             " is missing; it must be I (installed) or C (on the disc): the "
                             "game stops with error 5");
    return;
  }
  const std::optional<int> line = lineOfKey(text, kSection, key);
  // When lineOfKey finds no line, the finding names just the file.
  const std::string where = line ? file + ":" + std::to_string(*line) : file;
  // The value is compared exactly, so any other returned value, "c" included, falls to the error
  // below.
  if (value == "C") {
    findings.warning(where, name + " is C (on the disc): its files are checked in Data/ here");
  } else if (value != "I") {
    // The value is raw CP932, so it is converted for the message and unconvertible bytes do not
    // stop the report.
    findings.error(where, name + " is \"" + cp932ToUtf8Lossy(value) +
                              "\", not I (installed) or C (on the disc): the game stops with "
                              "error 5");
  }
}

}  // namespace

// The file is read twice: as raw bytes for its existence and for line numbers, and as a
// ParsedProfile for the values. An unreadable file gives one error and no other checks.
void checkEnvironment(const GameFolder& game, Findings& findings) {
  const std::filesystem::path path = resolveGamePath(game.dir, "morvanta.env");
  const std::string file = game.label(path);
  const auto bytes = readWholeFile(path);
  if (!bytes) {
    return findings.error(file, "missing: the game stops with error 5 at start-up");
  }
  const ParsedProfile profile = ParsedProfile::read(path);
  // A view over `bytes`; it is only valid while `bytes` lives.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (std::string_view key : kLocationKeys) checkLocation(profile, text, file, key, findings);
  // The same "\n" fallback tells a missing key, but a missing Title is only a warning.
  if (profile.readString(kSection, "Title", "\n") == "\n") {
    findings.warning(file, "[Environment] Title is missing: the window's caption reads Empty");
  }
  if (profile.looksLikeUtf8WithoutMark()) {
    findings.warning(file,
                     "UTF-8 without a byte-order mark is read as CP932, so its text outside ASCII "
                     "comes out garbled; save it as CP932, or as UTF-8 with a byte-order mark");
  }
}

}  // namespace morvanta::mvtcheck
