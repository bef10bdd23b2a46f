#include "engine/shell/game_folder.h"

#include <system_error>

#include "common/ascii_case.h"
#include "common/game_path.h"

namespace morvanta {
namespace {

constexpr const char* kEnvironmentFile = "morvanta.env";

}  // namespace

bool holdsEnvironmentFile(const std::filesystem::path& folder) {
  std::error_code ec;
  // An entry that cannot be examined counts as there: start-up then says what is wrong.
  const auto status =
      std::filesystem::symlink_status(resolveGamePath(folder, kEnvironmentFile), ec);
  return status.type() != std::filesystem::file_type::not_found;
}

std::filesystem::path gameFolderOfArgument(const std::filesystem::path& argument) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(argument, ec) &&
      equalIgnoringAsciiCase(argument.filename().string(), kEnvironmentFile)) {
    return argument.parent_path();
  }
  return argument;
}

}  // namespace morvanta
