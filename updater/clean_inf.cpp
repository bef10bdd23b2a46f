/*
 * Looks up [Environment] Title through the shared profile reader, defaulting to empty.
 */
#include "updater/clean_inf.h"

#include "common/profile.h"

namespace morvanta {

std::string readCleanInfTitle(const std::filesystem::path& cleanInf) {
  return readProfileString(cleanInf, "Environment", "Title", "");
}

}  // namespace morvanta
