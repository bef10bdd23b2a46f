/*
 * Runs mvtcheck's game checks on a built folder, prints every finding to err, and succeeds only
 * when none is an error.
 */
#include "tools/mvtgame/game_check.h"

#include "tools/mvtcheck/findings.h"
#include "tools/mvtcheck/game_check.h"

namespace morvanta::mvtgame {

bool checkBuiltGame(const std::filesystem::path& gameFolder, std::ostream& err) {
  const mvtcheck::Findings findings = mvtcheck::checkGame(gameFolder);
  findings.print(err);
  return !findings.anyError();
}

}  // namespace morvanta::mvtgame
