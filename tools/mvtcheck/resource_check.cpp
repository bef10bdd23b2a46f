// The link files and what the scenarios take from them: entries that are not there,
// backgrounds whose size is not the screen's, waves the mixer cannot read, MIDI without its
// header; and the movies, which lie beside the link files.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/ascii_case.h"
#include "formats/image_format.h"
#include "formats/link_file.h"
#include "formats/wave_header.h"
#include "tools/mvtcheck/game_check.h"

namespace morvanta::mvtcheck {
namespace {

// The label is also the key that keeps one file from being opened twice. Uses whose paths give the
// same label share a single OpenLink.
struct OpenLink {
  LinkFile file;
  std::string label;
};

// Gives the wording that follows the file's label in an error. None yields an empty view, but
// openLinks calls this only when no file came back.
std::string_view openProblem(LinkOpenError error) {
  switch (error) {
    case LinkOpenError::CannotOpen:
      return "missing or unreadable";
    case LinkOpenError::BadMagic:
      return "not a link file";
    case LinkOpenError::BadVersion:
      return "a link file of a later version";
    case LinkOpenError::BadIndex:
      return "a link file whose index is damaged";
    case LinkOpenError::None:
      break;
  }
  return {};
}

// Keeps link files in the order the scenarios first name them. A file that fails to open is
// reported at that use and not kept, so every later use naming it is tried again and reported
// again.
std::vector<OpenLink> openLinks(const GameFolder& game, const std::vector<Use>& opens,
                                Findings& findings) {
  std::vector<OpenLink> links;
  for (const Use& use : opens) {
    const std::filesystem::path path = game.dataFile(use.name);
    const std::string label = game.label(path);
    if (std::ranges::any_of(links, [&](const OpenLink& l) { return l.label == label; })) continue;
    LinkOpenResult result = openLinkFile(path);
    if (!result.file) {
      findings.error(use.where, label + ": " + std::string(openProblem(result.error)));
      continue;
    }
    // Found holds pointers into this vector. Those pointers stay valid only while the vector is
    // not grown, which holds for all the checks that run after opening.
    links.push_back({std::move(*result.file), label});
  }
  return links;
}

// Both pointers are null when no opened file holds the name. Otherwise they point to the link file
// and to the entry within it.
struct Found {
  OpenLink* link = nullptr;
  const LinkEntry* entry = nullptr;
};

// The engine looks in the link file last opened; the checker cannot tell which that is at
// each command, so any opened one will do.
Found find(std::vector<OpenLink>& links, std::string_view name) {
  // Files are searched in opening order, so when two files hold the same name the one opened first
  // answers.
  for (OpenLink& link : links) {
    if (const LinkEntry* entry = link.file.find(name)) return {&link, entry};
  }
  return {};
}

// Joins the labels with ", " for messages, for example "a.lnk, b.lnk"; an empty vector gives an
// empty string.
std::string linkNames(const std::vector<OpenLink>& links) {
  std::string out;
  for (const OpenLink& link : links) out += (out.empty() ? "" : ", ") + link.label;
  return out;
}

// Every use must name an entry of a link file of its kind.
void checkNames(std::vector<OpenLink>& links, const std::vector<Use>& uses, std::string_view kind,
                std::string_view opener, Findings& findings) {
  // Each use gets at most one error. Either no link file of this kind is open at all, and the
  // message names the command that opens one, or the name is in none of the open files.
  for (const Use& use : uses) {
    if (links.empty()) {
      findings.error(use.where, std::string(kind) + " " + quotedName(use.name) + ": no " +
                                    std::string(kind) + " link file is opened (" +
                                    std::string(opener) + ")");
    } else if (!find(links, use.name).entry) {
      findings.error(use.where, "no " + std::string(kind) + " " + quotedName(use.name) + " in " +
                                    linkNames(links));
    }
  }
}

// Width and height from an SG or bitmap header; nullopt for anything else.
std::optional<std::pair<int, int>> pictureSize(LinkFile& link, const LinkEntry& entry) {
  // Reads SgHeader::kSize bytes from the entry's start. An entry shorter than that, one lying past
  // the file's end, or a short read all give nullopt.
  std::array<std::uint8_t, SgHeader::kSize> head{};
  if (entry.size < head.size() || !link.contains(entry) ||
      link.file().readAt(entry.offset, head) != std::int64_t(head.size())) {
    return std::nullopt;
  }
  // The SG header is tried first. Failing that, the bytes must start "BM", and the width is read
  // as a signed 32-bit little-endian value at byte 18, the height at byte 22.
  if (auto sg = SgHeader::parse(head)) return std::pair<int, int>{sg->width, sg->height};
  if (head[0] != 'B' || head[1] != 'M') return std::nullopt;
  // A top-down bitmap stores its height as a negative number; the absolute value is used, so -480
  // counts as 480.
  const int height = std::int32_t(readLe32(&head[22]));
  return std::pair<int, int>{std::int32_t(readLe32(&head[18])), height < 0 ? -height : height};
}

void checkBackgrounds(std::vector<OpenLink>& links, const std::vector<BackgroundUse>& uses,
                      Findings& findings) {
  for (const BackgroundUse& background : uses) {
    const Found found = find(links, background.use.name);
    if (!found.entry) continue;  // already reported
    const auto size = pictureSize(found.link->file, *found.entry);
    if (!size) {
      findings.error(background.use.where,
                     quotedName(background.use.name) + " is neither an SG image nor a bitmap");
      continue;
    }
    // A mismatch in either dimension is only a warning. For example, an 800x600 picture under the
    // default 640x480 screen gives "is 800x600, the screen 640x480".
    if (size->first != background.screenWidth || size->second != background.screenHeight) {
      findings.warning(background.use.where, "background " + quotedName(background.use.name) +
                                                 " is " + std::to_string(size->first) + "x" +
                                                 std::to_string(size->second) + ", the screen " +
                                                 std::to_string(background.screenWidth) + "x" +
                                                 std::to_string(background.screenHeight));
    }
  }
}

// Waves in any form the mixer cannot read; other entries are compressed audio or MIDI,
// which only their decoders can judge.
void checkWaves(std::vector<OpenLink>& links, Findings& findings) {
  // Every entry of every opened file is looked at, whether or not a scenario uses it.
  for (OpenLink& link : links) {
    for (const LinkEntry& entry : link.file.entries()) {
      const std::string where = link.label + ": entry " + quotedName(entry.name);
      // An entry past the end is reported and skipped, so the RIFF probe below reads only entries
      // that lie inside the file.
      if (!link.file.contains(entry)) {
        findings.error(where, "lies past the end of the file");
        continue;
      }
      const std::optional<bool> riff = startsWithRiff(link.file.file(), entry.offset, entry.size);
      // An entry whose probe cannot read, or that does not start with RIFF, is passed over. Only
      // RIFF entries are parsed as wave headers.
      if (!riff || !*riff) continue;
      const WaveHeaderRead read = readWaveHeader(link.file.file(), entry.offset, entry.size);
      if (!read.layout) {
        findings.error(where, "a wave the mixer cannot read (" +
                                  std::string(describeWaveHeaderError(read.error)) + ")");
      }
    }
  }
}

bool isMidiName(std::string_view name) {
  // Compares the last three characters without regard to case: "Theme.MID" passes, and so does the
  // bare name "mid".
  return name.size() >= 3 && equalIgnoringAsciiCase(name.substr(name.size() - 3), "mid");
}

void checkMidi(std::vector<OpenLink>& links, const std::vector<Use>& music, Findings& findings) {
  for (const Use& use : music) {
    const Found found = find(links, use.name);
    // Names not found were already reported by checkNames. Names not ending in "mid" are left
    // alone, since they are not expected to be MIDI.
    if (!found.entry || !isMidiName(use.name)) continue;
    std::array<std::uint8_t, 4> magic{};
    // A standard MIDI file begins with the four bytes "MThd". An entry shorter than four bytes, or
    // a short read, counts as not MIDI.
    const bool midi =
        found.entry->size >= magic.size() &&
        found.link->file.file().readAt(found.entry->offset, magic) == std::int64_t(magic.size()) &&
        magic == std::array<std::uint8_t, 4>{'M', 'T', 'h', 'd'};
    if (!midi) findings.error(use.where, quotedName(use.name) + " is not a standard MIDI file");
  }
}

void checkMovies(const GameFolder& game, const std::vector<Use>& movies, Findings& findings) {
  for (const Use& use : movies) {
    std::error_code error;
    // Movies are plain files in the data folder, not link entries. A filesystem error is kept in
    // `error` instead of thrown, and counts as the movie being absent.
    if (!std::filesystem::is_regular_file(game.dataFile(use.name), error)) {
      findings.error(use.where,
                     "movie " + quotedName(use.name) + " is not in " + game.label(game.data));
    }
  }
}

}  // namespace

// Each kind is opened and checked on its own: pictures are looked up only in graphics link files,
// sounds only in sound files, and music only in music files. Open failures are reported before any
// name checks.
void checkResources(const GameFolder& game, const GameUses& uses, Findings& findings) {
  std::vector<OpenLink> graphics = openLinks(game, uses.graphicsLinks, findings);
  std::vector<OpenLink> sounds = openLinks(game, uses.soundLinks, findings);
  std::vector<OpenLink> music = openLinks(game, uses.musicLinks, findings);
  // The last string names the scenario command that opens that kind of link file; it appears in
  // the error when none is opened.
  checkNames(graphics, uses.pictures, "picture", "OpenGraphicLink", findings);
  checkNames(sounds, uses.sounds, "sound", "OpenSoundLink", findings);
  checkNames(music, uses.music, "music", "OpenMusicLink", findings);
  checkBackgrounds(graphics, uses.backgrounds, findings);
  checkWaves(sounds, findings);
  // Music link files get the wave check too, since their entries may be waves as well as MIDI.
  checkWaves(music, findings);
  checkMidi(music, uses.music, findings);
  checkMovies(game, uses.movies, findings);
}

}  // namespace morvanta::mvtcheck
