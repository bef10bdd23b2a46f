/*
 * Checks a game folder in four passes over one Findings: the environment file, then the scenarios,
 * then the messages, then the resources. The scenario pass fills GameUses with what the scenarios
 * name, and the message and resource passes read it, so checkScenarios must run before them.
 * Scenarios are followed from Setup.msd through every scenario a checked one names.
 */
#include "tools/mvtcheck/game_check.h"

#include <cstdio>
#include <set>

#include "common/cp932.h"
#include "common/file.h"
#include "common/game_path.h"
#include "tools/mvtcheck/scenario_walk.h"

namespace morvanta::mvtcheck {
namespace {

constexpr std::string_view kFirstScenario = "Setup.msd";

std::string lowerCase(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

// One scenario: its commands' uses, and a halt on the way there.
void checkScenario(const GameFolder& game, const std::filesystem::path& path, GameUses& uses,
                   Findings& findings) {
  const std::string file = game.label(path);
  const auto bytes = readWholeFile(path);
  if (!bytes) return findings.error(file, "cannot be read");
  const std::optional<ScenarioWalk> walk = walkScenario(*bytes);
  if (!walk) {
    return findings.error(file, "not a scenario file (no MSRC header, or a version above 200)");
  }
  collectUses(*walk, file, uses);
  if (walk->stopOffset) {
    char offset[16];
    // For example, offset 66 becomes ":0x0042".
    std::snprintf(offset, sizeof offset, ":0x%04zx", *walk->stopOffset);
    findings.error(file + offset, walk->stopReason + ": the engine halts here");
  }
}

// Setup.msd, then every scenario a checked one names, each once.
void checkScenarios(const GameFolder& game, GameUses& uses, Findings& findings) {
  const std::filesystem::path first = game.dataFile(kFirstScenario);
  std::error_code error;
  if (!std::filesystem::is_regular_file(first, error)) {
    return findings.error(game.label(first), "missing: the game starts with this scenario");
  }
  // Names are compared after ASCII lowercasing, so "SETUP.MSD" named later is not checked a second
  // time.
  std::set<std::string> seen{lowerCase(kFirstScenario)};
  checkScenario(game, first, uses, findings);
  // An index loop, because checkScenario appends to uses.scenarios while the loop runs; this also
  // makes the order breadth-first.
  for (std::size_t next = 0; next < uses.scenarios.size(); ++next) {
    // A copy rather than a reference, since the vector may reallocate during checkScenario.
    const Use use = uses.scenarios[next];
    // A name already seen is skipped, so a missing scenario is reported only at its first use.
    if (!seen.insert(lowerCase(use.name)).second) continue;
    const std::filesystem::path path = game.dataFile(use.name);
    if (!std::filesystem::is_regular_file(path, error)) {
      findings.error(use.where,
                     "scenario " + quotedName(use.name) + " is not in " + game.label(game.data));
      continue;
    }
    checkScenario(game, path, uses, findings);
  }
}

}  // namespace

std::filesystem::path GameFolder::dataFile(std::string_view name) const {
  return resolveGamePath(data, name);
}

std::string GameFolder::label(const std::filesystem::path& file) const {
  // Forward slashes on every platform, relative to the game folder, as in "Data/Setup.msd".
  return file.lexically_relative(dir).generic_string();
}

std::string quotedName(std::string_view cp932) {
  return "\"" + cp932ToUtf8Lossy(cp932) + "\"";
}

Findings checkGame(const std::filesystem::path& gameDir) {
  // The data folder is resolved the same way as the files inside it.
  GameFolder game{gameDir, resolveGamePath(gameDir, "Data")};
  Findings findings;
  checkEnvironment(game, findings);
  GameUses uses;
  checkScenarios(game, uses, findings);
  checkMessages(game, uses, findings);
  checkResources(game, uses, findings);
  return findings;
}

}  // namespace morvanta::mvtcheck
