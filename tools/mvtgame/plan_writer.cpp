/*
 * Writes a build plan's files under a folder and leaves alone any file whose contents already
 * match. writePlan goes through the plan in order and stops at the first failure, so files before
 * it stay written and `count` holds the tallies up to that point.
 */
#include "tools/mvtgame/plan_writer.h"

#include <algorithm>
#include <system_error>

#include "common/file.h"

namespace morvanta::mvtgame {
namespace {

namespace fs = std::filesystem;

bool alreadyThere(const fs::path& target, const PlannedFile& file) {
  const std::optional<std::vector<std::uint8_t>> existing = readWholeFile(target);
  // When readWholeFile gives nothing back, the target is written anew.
  if (!existing) return false;
  if (*existing == file.bytes) return true;
  // With keptWhenStartsWith N above zero, an existing file that begins with the planned file's
  // first N bytes counts as current even when the rest differs; zero keeps a file only on an exact
  // match.
  const std::size_t prefix = file.keptWhenStartsWith;
  return prefix > 0 && existing->size() >= prefix &&
         std::equal(file.bytes.begin(), file.bytes.begin() + std::ptrdiff_t(prefix),
                    existing->begin());
}

}  // namespace

std::optional<std::string> writePlan(const fs::path& folder, const BuildPlan& plan,
                                     WrittenCount& count) {
  for (const PlannedFile& file : plan.files) {
    const fs::path target = folder / file.name;
    if (alreadyThere(target, file)) {
      ++count.unchanged;
      continue;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
    std::string why;
    if (!replaceWholeFile(target, file.bytes, &why)) {
      return "cannot write " + target.string() + ": " + why;
    }
    ++count.written;
  }
  return std::nullopt;
}

}  // namespace morvanta::mvtgame
