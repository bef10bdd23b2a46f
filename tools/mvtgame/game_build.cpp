/*
 * Builds a game folder from a project in a fixed order: read and parse game.toml, plan every
 * output file in memory, write the plan, warn about sound links, and optionally run the checker.
 * readDescription and planGame both print their own errors to err and report failure, and
 * buildGame then stops. Because planning finishes before writePlan is called, a failed plan leaves
 * the game folder untouched. BuildPlan is the only state the steps share: the plan steps append
 * files and sound link names to it, and the writer and the wave warnings read it.
 */
#include "tools/mvtgame/game_build.h"

#include <string>
#include <system_error>
#include <variant>

#include "common/cp932.h"
#include "formats/link_file.h"
#include "formats/wave_header.h"
#include "tools/common/cli.h"
#include "tools/mvtgame/build_plan.h"
#include "tools/mvtgame/game_check.h"
#include "tools/mvtgame/game_description.h"
#include "tools/mvtgame/plan_writer.h"
#include "tools/mvtgame/source_folder.h"
#include "tools/mvtlink/wave_check.h"

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

// Every tool message goes through here so that each line starts with "mvtgame: ".
void say(std::ostream& stream, const std::string& text) {
  stream << "mvtgame: " << text << "\n";
}

std::optional<GameDescription> readDescription(const ProjectPlace& place, std::ostream& err) {
  std::error_code ec;
  // The error_code overload does not throw, so a folder that cannot be examined is reported the
  // same way as a folder that is absent.
  if (!fs::is_directory(place.folder, ec)) {
    say(err, "no project folder " + place.folder.string());
    return std::nullopt;
  }
  const std::optional<std::vector<std::uint8_t>> text = readSource(place.folder / kDescriptionName);
  if (!text) {
    say(err, place.description +
                 " is missing or cannot be read (`mvtgame new DIR` makes a "
                 "project with one)");
    return std::nullopt;
  }
  // The bytes are viewed as characters in place, without a copy. Parse errors already carry
  // "FILE:LINE:", so they are printed without the "mvtgame: " prefix.
  auto parsed = parseGameDescription({reinterpret_cast<const char*>(text->data()), text->size()},
                                     place.description);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    err << *problem << "\n";
    return std::nullopt;
  }
  return std::get<GameDescription>(std::move(parsed));
}

// Every step runs, so one build names every missing or wrong source at once.
bool planGame(const ProjectPlace& place, const GameDescription& game, BuildPlan& plan,
              std::ostream& err) {
  Problems problems;
  // Each step is called before `&& ok`, so a failure in an earlier step never short-circuits a
  // later one.
  bool ok = planScenarios(place, game, plan, problems);
  ok = planMessages(place, game, plan, problems) && ok;
  ok = planLinks(place, game, plan, problems) && ok;
  ok = planMovies(place, game, plan, problems) && ok;
  // This step cannot fail: the title and volume were already checked against CP932 when the
  // description was parsed.
  planEnvironment(game, plan);
  // Duplicate output names are only judged on a plan whose steps all succeeded. A partial plan
  // could miss a clash or report a misleading one.
  ok = ok && checkPlannedNames(plan, problems);
  for (const std::string& problem : problems) err << problem << "\n";
  return ok;
}

// Judged on the written file, where the engine will read the waves; the game still builds.
void warnOfUnplayableWaves(const fs::path& folder, const BuildPlan& plan, std::ostream& err) {
  for (const std::string& name : plan.soundLinks) {
    // A sound link that cannot be reopened is skipped, because this pass only adds warnings.
    LinkOpenResult opened = openLinkFile(folder / name);
    if (!opened.file) continue;
    for (const mvtlink::UnplayableWave& wave : mvtlink::unplayableWaves(*opened.file)) {
      say(err, "warning: " + name + ": " + cp932ToUtf8Lossy(wave.name) +
                   ": the engine cannot play this wave (" +
                   std::string(describeWaveHeaderError(wave.error)) + ")");
    }
  }
}

}  // namespace

fs::path gameFolderOf(const BuildRequest& request) {
  // When no output is given, the project "mygame" builds into mygame/build/game.
  return request.output.value_or(request.project / "build" / "game");
}

int buildGame(const BuildRequest& request, std::ostream& out, std::ostream& err) {
  // The project folder serves for resolving paths, and the description's full path serves as the
  // file name in messages.
  const ProjectPlace place{request.project, (request.project / kDescriptionName).string()};
  const std::optional<GameDescription> game = readDescription(place, err);
  if (!game) return cli::kExitFailure;
  BuildPlan plan;
  if (!planGame(place, *game, plan, err)) {
    say(err, "nothing was written");
    return cli::kExitFailure;
  }
  const fs::path folder = gameFolderOf(request);
  WrittenCount count;
  // writePlan returns a message on failure, and also fills count with written and unchanged files
  // for the summary line.
  if (std::optional<std::string> problem = writePlan(folder, plan, count)) {
    say(err, *problem);
    return cli::kExitFailure;
  }
  warnOfUnplayableWaves(folder, plan, err);
  say(out, "built " + folder.string() + " (" + std::to_string(count.written) + " written, " +
               std::to_string(count.unchanged) + " unchanged)");
  // With checking turned off, a successful write alone decides the exit status.
  if (!request.check) return cli::kExitOk;
  if (!checkBuiltGame(folder, err)) {
    say(err, "the checker found errors in " + folder.string());
    return cli::kExitFailure;
  }
  return cli::kExitOk;
}

}  // namespace morvanta::mvtgame
