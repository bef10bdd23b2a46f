// The build step of the link files: pictures converted as mvtimg converts them, sounds as
// they are, each named as the scenario asks for it, packed as mvtlink packs.
#include <algorithm>
#include <array>
#include <variant>

#include "common/cp932.h"
#include "tools/mvtgame/build_plan.h"
#include "tools/mvtgame/source_folder.h"
#include "tools/mvtimg/convert.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

// Waves, MIDI, and the compressed forms the mixer hands to FFmpeg.
constexpr std::array<std::string_view, 11> kSoundExtensions = {
    ".wav", ".mid", ".midi", ".ogg", ".oga", ".mp3", ".flac", ".opus", ".m4a", ".aac", ".wma"};
// Picture links take only these two extensions, which are also the only inputs pictureEntry can
// turn into entries.
constexpr std::array<std::string_view, 2> kPictureExtensions = {".png", ".bmp"};

// Bundles the context for one link's step. Its members are references, so a step must not outlive
// the place, link and problem list it was made from.
struct LinkStep {
  const ProjectPlace& place;
  const LinkSource& link;
  Problems& problems;

  // Records the problem and returns false, so callers can write `return step.fail(...)`.
  bool fail(const std::string& problem) {
    problems.push_back(problem);
    return false;
  }
  bool failAt(int line, const std::string& problem) {
    // Prefixes the location from place.at(line) and a tag such as "[link.graphics] ", which is the
    // stem of "graphics.lnk".
    return fail(place.at(line) + "[link." + fs::path(link.file).stem().string() + "] " + problem);
  }
};

bool sourceFiles(LinkStep& step, std::vector<fs::path>& files) {
  const fs::path folder = step.place.resolve(step.link.folder.value);
  const bool pictures = step.link.holds == LinkHolds::Pictures;
  std::optional<std::vector<fs::path>> found =
      pictures ? filesOfKind(folder, kPictureExtensions) : filesOfKind(folder, kSoundExtensions);
  if (!found) return step.failAt(step.link.folder.line, "folder: no folder " + folder.string());
  // Without a files list, everything of the link's kind in the folder goes in.
  if (!step.link.files) {
    files = std::move(*found);
    return true;
  }
  // Named files are not filtered by kind, so pictures are checked below. A sound link accepts a
  // named file of any extension.
  if (std::optional<std::string> problem = namedFiles(folder, step.link.files->items, files)) {
    return step.failAt(step.link.files->line, "files: " + *problem);
  }
  if (!pictures) return true;
  for (const fs::path& file : files) {
    const std::string extension = lowerExtension(file);
    // lowerExtension folds case, so "A.PNG" passes here.
    if (extension != ".png" && extension != ".bmp") {
      return step.failAt(step.link.files->line,
                         "files: " + file.filename().string() + " is not a .png or .bmp picture");
    }
  }
  return true;
}

// What the engine finds a picture by: its file name without the extension.
bool pictureEntry(LinkStep& step, const fs::path& file, mvtlink::MemberBytes& member) {
  std::optional<std::vector<std::uint8_t>> bytes = readSource(file);
  if (!bytes) return step.fail("cannot read " + file.string());
  const std::optional<mvtimg::Picture> picture = mvtimg::readPicture(*bytes);
  if (!picture) return step.fail(file.string() + ": not a picture (PNG or BMP) that can be read");
  const std::string stem = file.stem().string();
  const auto& aplanes = step.link.aplanes.items;
  std::optional<std::vector<std::uint8_t>> converted;
  // aplanes entries are matched against the UTF-8 stem, with exact case. With aplanes ["iris"],
  // iris.png becomes an A-plane, other PNGs become SG, and BMPs go in unchanged.
  if (std::find(aplanes.begin(), aplanes.end(), stem) != aplanes.end()) {
    converted = mvtimg::pictureToAPlane(*picture);
  } else if (lowerExtension(file) == ".png") {
    converted = mvtimg::pictureToSg(*picture);
  } else {
    converted = std::move(bytes);  // a bitmap the engine reads as it is
  }
  if (!converted) return step.fail(file.string() + ": the picture cannot be converted");
  member.bytes = std::move(*converted);
  // The stem drops the extension, so "a.png" is stored as "a".
  member.name = stem;
  return true;
}

bool soundEntry(LinkStep& step, const fs::path& file, mvtlink::MemberBytes& member) {
  std::optional<std::vector<std::uint8_t>> bytes = readSource(file);
  if (!bytes) return step.fail("cannot read " + file.string());
  member.bytes = std::move(*bytes);
  // Sounds keep their extension, so "hit.wav" is stored as "hit.wav".
  member.name = file.filename().string();
  return true;
}

bool checkAPlanes(LinkStep& step, const std::vector<mvtlink::MemberBytes>& members) {
  for (const std::string& name : step.link.aplanes.items) {
    // Members already hold CP932 names, so each aplanes name is converted too. A name with no
    // CP932 form is compared as its UTF-8 text.
    const std::string stored = utf8ToCp932(name).value_or(name);
    const bool found = std::any_of(members.begin(), members.end(),
                                   [&](const mvtlink::MemberBytes& m) { return m.name == stored; });
    if (!found) {
      return step.failAt(step.link.aplanes.line,
                         "aplanes: no picture named " + name + " in " + step.link.folder.value);
    }
  }
  return true;
}

bool planLink(LinkStep step, BuildPlan& plan) {
  std::vector<fs::path> files;
  if (!sourceFiles(step, files)) return false;
  std::vector<mvtlink::MemberBytes> members;
  for (const fs::path& file : files) {
    // The member is appended first so the entry function can fill it. The first file that fails
    // ends this link's step.
    mvtlink::MemberBytes& member = members.emplace_back();
    const bool ok = step.link.holds == LinkHolds::Pictures ? pictureEntry(step, file, member)
                                                           : soundEntry(step, file, member);
    if (!ok) return false;
    // Names go into the link file, and are asked for by the scenario, in CP932.
    std::optional<std::string> name = utf8ToCp932(member.name);
    if (!name) return step.fail(file.string() + ": its name has characters outside CP932");
    member.name = std::move(*name);
  }
  if (!checkAPlanes(step, members)) return false;
  // Packing can still fail, and that failure is reported at the link's section line.
  auto bytes = mvtlink::buildLinkFile(members);
  if (auto* problem = std::get_if<std::string>(&bytes)) {
    return step.failAt(step.link.line, *problem);
  }
  const std::string name = "Data/" + step.link.file;
  plan.files.push_back({name, std::get<std::vector<std::uint8_t>>(std::move(bytes))});
  // Sound links are remembered so the build can check their waves once the file is written.
  if (step.link.holds == LinkHolds::Sounds) plan.soundLinks.push_back(name);
  return true;
}

}  // namespace

bool planLinks(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
               Problems& problems) {
  bool ok = true;
  // Each link is planned even after another has failed, so every bad link is reported.
  for (const LinkSource& link : game.links) ok = planLink({place, link, problems}, plan) && ok;
  return ok;
}

}  // namespace morvanta::mvtgame
