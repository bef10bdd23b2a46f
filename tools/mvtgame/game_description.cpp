#include "tools/mvtgame/game_description.h"

#include <algorithm>
#include <functional>

#include "common/ascii_case.h"
#include "common/cp932.h"
#include "tools/mvtgame/description_syntax.h"

namespace morvanta::mvtgame {
namespace {

using Problem = std::optional<std::string>;

// The environment file's short texts are read into 61 bytes with the terminator.
constexpr std::size_t kMostEnvironmentBytes = 60;

// A list is rejected. On success the value's line is copied along with the text, and that nonzero
// line marks the setting as given.
Problem takeText(const DescriptionKey& key, Setting& out) {
  if (key.value.isList) return key.name + " is a string in double quotes, not a list";
  out = {key.value.text, key.value.line};
  return std::nullopt;
}

Problem takePath(const DescriptionKey& key, Setting& out) {
  if (Problem problem = takeText(key, out)) return problem;
  // An empty string such as `folder = ""` would resolve to the project folder itself, so it is
  // refused.
  if (out.value.empty()) return key.name + " names no file or folder";
  return std::nullopt;
}

// Every item must be non-empty. An empty list `[]` passes and yields no items.
Problem takeList(const DescriptionKey& key, ListSetting& out) {
  if (!key.value.isList) return key.name + " is a list of strings: [\"...\", ...]";
  out = {key.value.items, key.value.line};
  for (const std::string& item : out.items) {
    if (item.empty()) return key.name + " holds an empty name";
  }
  return std::nullopt;
}

// A text of the environment file: the engine keeps it as CP932 and reads at most 60 bytes.
Problem takeEnvironmentText(const DescriptionKey& key, Setting& out) {
  if (Problem problem = takeText(key, out)) return problem;
  const std::optional<std::string> cp932 = utf8ToCp932(out.value);
  if (!cp932) return key.name + " has characters that CP932 (Shift-JIS) cannot hold";
  // The limit counts CP932 bytes, not UTF-8 bytes or characters. For example, 30 kanji at two
  // CP932 bytes each make 60 bytes and pass, while 31 make 62 and fail.
  if (cp932->size() > kMostEnvironmentBytes) {
    return key.name + " is " + std::to_string(cp932->size()) +
           " bytes in CP932; the engine reads at most 60";
  }
  return std::nullopt;
}

// Only the exact lowercase words are accepted. "installed" sets the flag true and "disc" sets it
// false.
Problem takePlace(const DescriptionKey& key, bool& installed) {
  Setting place;
  if (Problem problem = takeText(key, place)) return problem;
  if (place.value != "installed" && place.value != "disc") {
    return key.name + " is \"installed\" or \"disc\", not \"" + place.value + "\"";
  }
  installed = place.value == "installed";
  return std::nullopt;
}

using KeyReader = std::function<Problem(const DescriptionKey&)>;

struct KnownKey {
  std::string_view name;
  KeyReader read;
};

// Every key of the section through its reader; an unknown key is an error at its line.
Problem readKeys(const DescriptionSection& section, std::initializer_list<KnownKey> known,
                 int& line) {
  for (const DescriptionKey& key : section.keys) {
    // The line is set before the reader runs, so an unknown key or a bad value is reported at that
    // key's own line.
    line = key.value.line;
    const auto found = std::find_if(known.begin(), known.end(),
                                    [&](const KnownKey& k) { return k.name == key.name; });
    if (found == known.end()) return "unknown key '" + key.name + "' in [" + section.name + "]";
    if (Problem problem = found->read(key)) return problem;
  }
  return std::nullopt;
}

Problem readGame(const DescriptionSection& section, GameDescription& game, int& line) {
  if (Problem problem = readKeys(
          section,
          {{"title", [&](const DescriptionKey& k) { return takeEnvironmentText(k, game.title); }},
           {"volume",
            [&](const DescriptionKey& k) { return takeEnvironmentText(k, game.volume); }}},
          line)) {
    return problem;
  }
  // Missing-key errors have no key line of their own, so they point at the [game] header. The
  // volume is optional and may stay empty.
  line = section.line;
  if (game.title.line == 0) return std::string("[game] has no title");
  if (game.title.value.empty()) {
    line = game.title.line;
    return std::string("the title is empty");
  }
  return std::nullopt;
}

// Keys left out keep DataPlaces' defaults, which are all installed. Nothing else is required here.
Problem readData(const DescriptionSection& section, DataPlaces& data, int& line) {
  return readKeys(
      section,
      {{"scenario", [&](const DescriptionKey& k) { return takePlace(k, data.scenarioInstalled); }},
       {"graphics", [&](const DescriptionKey& k) { return takePlace(k, data.graphicsInstalled); }},
       {"sound", [&](const DescriptionKey& k) { return takePlace(k, data.soundInstalled); }},
       {"music", [&](const DescriptionKey& k) { return takePlace(k, data.musicInstalled); }}},
      line);
}

Problem readSources(const DescriptionSection& section, GameDescription& game, int& line) {
  if (Problem problem = readKeys(
          section,
          {{"scenarios", [&](const DescriptionKey& k) { return takePath(k, game.scenarios); }},
           {"messages", [&](const DescriptionKey& k) { return takePath(k, game.messages); }},
           {"movies", [&](const DescriptionKey& k) { return takePath(k, game.movies.emplace()); }}},
          line)) {
    return problem;
  }
  // As in readGame, missing required keys are reported at the section header.
  line = section.line;
  if (game.scenarios.line == 0) return std::string("[sources] has no scenarios (a folder)");
  if (game.messages.line == 0) return std::string("[sources] has no messages (a file)");
  return std::nullopt;
}

Problem takeHolds(const DescriptionKey& key, LinkHolds& holds, bool& given) {
  Setting text;
  if (Problem problem = takeText(key, text)) return problem;
  // The flag is set even when the word is wrong, but the error returned next ends parsing anyway.
  given = true;
  if (text.value == "pictures") {
    holds = LinkHolds::Pictures;
  } else if (text.value == "sounds") {
    holds = LinkHolds::Sounds;
  } else {
    return "holds is \"pictures\" or \"sounds\", not \"" + text.value + "\"";
  }
  return std::nullopt;
}

Problem readLink(const DescriptionSection& section, std::string_view name, LinkSource& link,
                 int& line) {
  // The file name comes from the section name, so [link.graphics] becomes "graphics.lnk". The
  // section line is stored so that a later clashing link can cite it.
  link.file = std::string(name) + ".lnk";
  link.line = section.line;
  bool holdsGiven = false;
  if (Problem problem = readKeys(
          section,
          {{"holds", [&](const DescriptionKey& k) { return takeHolds(k, link.holds, holdsGiven); }},
           {"folder", [&](const DescriptionKey& k) { return takePath(k, link.folder); }},
           {"files", [&](const DescriptionKey& k) { return takeList(k, link.files.emplace()); }},
           {"aplanes", [&](const DescriptionKey& k) { return takeList(k, link.aplanes); }}},
          line)) {
    return problem;
  }
  line = section.line;
  if (!holdsGiven) return "[" + section.name + "] has no holds (\"pictures\" or \"sounds\")";
  if (link.folder.line == 0) return "[" + section.name + "] has no folder";
  // aplanes.line is nonzero only when the key was written. The error points at that key rather
  // than at the section.
  if (link.holds == LinkHolds::Sounds && link.aplanes.line != 0) {
    line = link.aplanes.line;
    return std::string("aplanes belong to a link file that holds pictures");
  }
  return std::nullopt;
}

class DescriptionReader {
 public:
  Problem section(const DescriptionSection& section, int& line) {
    // The header line is the default location for problems not tied to a key, such as an unknown
    // section.
    line = section.line;
    if (section.name == "game") return readGame(section, game_, line);
    if (section.name == "data") return readData(section, game_.data, line);
    if (section.name == "sources") return readSources(section, game_, line);
    // A bare [link] section is rejected with a hint, because it names no file.
    if (section.name == "link") return std::string("name the link file: [link.NAME] for NAME.lnk");
    if (section.name.starts_with("link.")) return link(section, line);
    return "unknown section [" + section.name + "]";
  }

  Problem whole(int& line) {
    line = 0;
    if (game_.title.line == 0) return std::string("no [game] section with the title");
    if (game_.scenarios.line == 0) return std::string("no [sources] section");
    return std::nullopt;
  }

  // game_ is moved out, so take is called once, after whole succeeds.
  GameDescription take() { return std::move(game_); }

 private:
  Problem link(const DescriptionSection& section, int& line) {
    // Skips the five characters of "link.", so "link.graphics" yields "graphics".
    const std::string_view name = std::string_view(section.name).substr(5);
    // A name like [link.a.b] is refused because it would give "a.b.lnk".
    if (name.find('.') != std::string_view::npos) {
      return "[" + section.name + "]: a link file's name has no dots; NAME.lnk is written";
    }
    // The engine finds files without regard to letter case, so two such names are one file.
    for (const LinkSource& other : game_.links) {
      // For example, [link.Sound] after [link.sound] is reported, citing the earlier section's
      // line.
      if (equalIgnoringAsciiCase(other.file, std::string(name) + ".lnk")) {
        return "[" + section.name + "] is the same file as the link on line " +
               std::to_string(other.line);
      }
    }
    // The new entry is appended first and then filled in place by readLink.
    return readLink(section, name, game_.links.emplace_back(), line);
  }

  GameDescription game_;
};

// Gives "game.toml:12: problem", or "game.toml: problem" when line is 0.
std::string located(std::string_view fileName, int line, const std::string& problem) {
  std::string text(fileName);
  if (line > 0) text += ":" + std::to_string(line);
  return text + ": " + problem;
}

}  // namespace

std::variant<GameDescription, std::string> parseGameDescription(std::string_view text,
                                                                std::string_view fileName) {
  auto syntax = readDescriptionSyntax(text, fileName);
  // Syntax errors come already located and are returned as they are.
  if (auto* problem = std::get_if<std::string>(&syntax)) return *problem;
  DescriptionReader reader;
  int line = 0;
  for (const DescriptionSection& section : std::get<std::vector<DescriptionSection>>(syntax)) {
    // The first section that fails ends parsing. Later sections are not read.
    if (Problem problem = reader.section(section, line)) return located(fileName, line, *problem);
  }
  if (Problem problem = reader.whole(line)) return located(fileName, line, *problem);
  return reader.take();
}

}  // namespace morvanta::mvtgame
