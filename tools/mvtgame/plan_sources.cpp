// The build steps of the sources that are not link files: scenarios, messages, movies
// and the environment file.
#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "common/ascii_case.h"
#include "common/cp932.h"
#include "tools/mvtasm/mvtasm.h"
#include "tools/mvtgame/build_plan.h"
#include "tools/mvtgame/source_folder.h"
#include "tools/mvtmsg/message_source.h"
#include "tools/mvtmsg/message_writer.h"

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

// The engine starts every game at this scenario.
constexpr std::string_view kFirstScenario = "Setup";
// Only these files in the scenarios folder are assembled.
constexpr std::array<std::string_view, 1> kScenarioExtensions = {".mvs"};
// What FFmpeg plays with a picture; the scripts that made the movies stay behind.
constexpr std::array<std::string_view, 12> kMovieExtensions = {".mpg", ".mpeg", ".m1v", ".avi",
                                                               ".wmv", ".asf",  ".mp4", ".m4v",
                                                               ".mkv", ".webm", ".ogv", ".mov"};

// The view borrows the vector's bytes without a copy, so it is valid only while that vector lives.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool assembleScenario(const fs::path& source, BuildPlan& plan, Problems& problems) {
  const std::optional<std::vector<std::uint8_t>> text = readSource(source);
  if (!text) {
    problems.push_back("cannot read " + source.string());
    return false;
  }
  // Assembler errors are passed on unchanged, and all of them are kept.
  mvtasm::AssembleResult result = mvtasm::assemble(asText(*text), source.string());
  if (!result.ok()) {
    problems.insert(problems.end(), result.errors.begin(), result.errors.end());
    return false;
  }
  // For example, scenario/Setup.mvs becomes Data/Setup.msd.
  plan.files.push_back({"Data/" + source.stem().string() + ".msd", std::move(result.bytes)});
  return true;
}

std::string environmentText(const GameDescription& game) {
  // "I" stands for installed and "C" for on the disc.
  const auto place = [](bool installed) { return installed ? "I" : "C"; };
  const DataPlaces& data = game.data;
  // Line ends as the games' own files have them; the engine reads LF alone as well.
  return "[Environment]\r\nTitle=" + game.title.value + "\r\nVolume=" + game.volume.value +
         "\r\nMSD=" + place(data.scenarioInstalled) + "\r\nMVG=" + place(data.graphicsInstalled) +
         "\r\nMVS=" + place(data.soundInstalled) + "\r\nMVM=" + place(data.musicInstalled) + "\r\n";
}

}  // namespace

bool planScenarios(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
                   Problems& problems) {
  const fs::path folder = place.resolve(game.scenarios.value);
  const std::optional<std::vector<fs::path>> sources = filesOfKind(folder, kScenarioExtensions);
  if (!sources) {
    problems.push_back(place.at(game.scenarios.line) + "scenarios: no folder " + folder.string());
    return false;
  }
  // The stem is compared without regard to case, so setup.mvs counts as the first scenario.
  const bool hasFirst = std::any_of(sources->begin(), sources->end(), [](const fs::path& file) {
    return equalIgnoringAsciiCase(file.stem().string(), kFirstScenario);
  });
  if (!hasFirst) {
    problems.push_back(place.at(game.scenarios.line) + "scenarios: " + folder.string() +
                       " has no Setup.mvs, the scenario every game starts with");
    return false;
  }
  bool ok = true;
  // Every scenario is assembled even after a failure, so one build lists every scenario's errors.
  for (const fs::path& source : *sources) ok = assembleScenario(source, plan, problems) && ok;
  return ok;
}

bool planMessages(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
                  Problems& problems) {
  const fs::path source = place.resolve(game.messages.value);
  // A file that is missing and one that cannot be read are both reported as "no file".
  const std::optional<std::vector<std::uint8_t>> text = readSource(source);
  if (!text) {
    problems.push_back(place.at(game.messages.line) + "messages: no file " + source.string());
    return false;
  }
  auto parsed = mvtmsg::parseMessageSource(asText(*text), source.string());
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    problems.push_back(*problem);
    return false;
  }
  std::optional<std::vector<std::uint8_t>> bytes =
      mvtmsg::encodeMessageFile(std::get<std::vector<std::string>>(parsed));
  if (!bytes) {
    problems.push_back(source.string() + ": the texts exceed the 4 GiB a message file can hold");
    return false;
  }
  plan.files.push_back({"Data/msg.dat", std::move(*bytes)});
  return true;
}

bool planMovies(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
                Problems& problems) {
  // When movies were not described, there is nothing to copy.
  if (!game.movies) return true;
  const fs::path folder = place.resolve(game.movies->value);
  const std::optional<std::vector<fs::path>> movies = filesOfKind(folder, kMovieExtensions);
  if (!movies) {
    problems.push_back(place.at(game.movies->line) + "movies: no folder " + folder.string());
    return false;
  }
  // The first movie that cannot be read ends this step.
  for (const fs::path& movie : *movies) {
    std::optional<std::vector<std::uint8_t>> bytes = readSource(movie);
    if (!bytes) {
      problems.push_back("cannot read " + movie.string());
      return false;
    }
    // The engine plays movies from the folder of the graphics link file.
    plan.files.push_back({"Data/" + movie.filename().string(), std::move(*bytes)});
  }
  return true;
}

void planEnvironment(const GameDescription& game, BuildPlan& plan) {
  const std::string environment = environmentText(game);
  // The title and label were checked to have CP932 forms when the description was read.
  const std::string cp932 = cp932Text(environment);
  // The engine writes the player's settings after the [Environment] section; a file that
  // still says what the description says keeps them.
  const std::string settings = "\r\n[UserSetting]\r\nCDDrive=Empty\r\n";
  // The third field records where the [Environment] part ends, before the [UserSetting] bytes are
  // appended after it.
  PlannedFile file{"morvanta.env", {cp932.begin(), cp932.end()}, cp932.size()};
  file.bytes.insert(file.bytes.end(), settings.begin(), settings.end());
  plan.files.push_back(std::move(file));
}

// Compares each pair once. For example, Setup.mvs and SETUP.mvs on a case-sensitive disk both make
// Data/Setup.msd, and the first clash found ends the check.
bool checkPlannedNames(const BuildPlan& plan, Problems& problems) {
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (equalIgnoringAsciiCase(plan.files[i].name, plan.files[j].name)) {
        problems.push_back("two sources make " + plan.files[i].name +
                           " (the engine does not tell letter case apart)");
        return false;
      }
    }
  }
  return true;
}

}  // namespace morvanta::mvtgame
