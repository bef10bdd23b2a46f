#include "engine/state/diagnostics.h"

#include <iostream>

#include "common/cp932.h"

namespace morvanta {

void diagnose(const std::string& utf8Line) {
  // One write for the whole line, so that another thread's line never splits it.
  std::cerr << ("morvanta: " + utf8Line + "\n") << std::flush;
}

void diagnoseEntry(const std::filesystem::path& linkFile, const std::string& cp932Entry,
                   const std::string& why) {
  diagnose(linkFile.string() + ": entry \"" + cp932ToUtf8Lossy(cp932Entry) +
           "\" cannot be used: " + why);
}

void DiagnosedOnce::say(const std::string& utf8Line) {
  if (said_.insert(utf8Line).second) diagnose(utf8Line);
}

}  // namespace morvanta
