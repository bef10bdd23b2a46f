#include "engine/state/diagnostics.h"

#include <iostream>

#include "common/cp932.h"

namespace morvanta {

void diagnose(const std::string& utf8Line) {
  std::cerr << "morvanta: " << utf8Line << std::endl;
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
