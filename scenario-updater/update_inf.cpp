/*
 * Reads the [Update] section of Update.inf through readProfileString, collecting File1, File2 and
 * so on.
 */
#include "scenario-updater/update_inf.h"

#include "common/cp932.h"
#include "common/profile.h"
#include "scenario-updater/scenario_texts.h"

namespace morvanta {
namespace {

constexpr std::size_t kValueCapacity = 2048;

}  // namespace

UpdateInfo readUpdateInfo(const std::filesystem::path& file) {
  UpdateInfo info;
  info.title = readProfileString(file, "Update", "Title", cp932Text(scenario_text::kTitleMissing),
                                 kValueCapacity);
  info.regKey = readProfileString(file, "Update", "RegKey", "", kValueCapacity);
  // An entry that is present but empty ends the list just as a missing one does, so any later
  // entries are never read.
  for (int n = 1;; ++n) {
    std::string name =
        readProfileString(file, "Update", "File" + std::to_string(n), "", kValueCapacity);
    if (name.empty()) break;
    info.files.push_back(std::move(name));
  }
  return info;
}

}  // namespace morvanta
