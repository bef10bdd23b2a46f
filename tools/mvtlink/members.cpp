/*
 * Turns the create command's inputs into MemberFile entries. A single folder operand yields that
 * folder's regular files, without the output file and sorted by path. Otherwise every operand must
 * be a regular file. Each member is named by its file name converted to CP932, and any name that
 * fails to convert stops the whole collection with an error text.
 */
#include "tools/mvtlink/members.h"

#include <algorithm>
#include <optional>

#include "common/cp932.h"

namespace morvanta::mvtlink {
namespace {

namespace fs = std::filesystem;

// When either path cannot be checked, for example an output that does not exist yet, equivalent
// reports false, so nothing is left out.
bool isOutput(const fs::path& candidate, const fs::path& output) {
  std::error_code ec;
  return fs::equivalent(candidate, output, ec);
}

std::optional<std::string> addMember(const fs::path& path, std::vector<MemberFile>& members) {
  // Only the last path component is stored, so same-named files from different folders clash later
  // in the name check.
  const std::string utf8 = path.filename().string();
  std::optional<std::string> name = utf8ToCp932(utf8);
  if (!name) return "name has characters outside CP932: " + utf8;
  members.push_back({std::move(*name), path});
  return std::nullopt;
}

std::variant<std::vector<MemberFile>, std::string> folderMembers(const fs::path& folder,
                                                                 const fs::path& output) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && !isOutput(entry.path(), output)) {
      files.push_back(entry.path());
    }
  }
  if (ec) return "cannot read folder " + folder.string();
  // Sorting makes member numbers independent of the directory listing order; the link layout
  // re-sorts by link name anyway.
  std::sort(files.begin(), files.end());
  std::vector<MemberFile> members;
  for (const fs::path& file : files) {
    if (std::optional<std::string> problem = addMember(file, members)) return *problem;
  }
  return members;
}

}  // namespace

std::variant<std::vector<MemberFile>, std::string> collectMembers(
    std::span<const std::string> inputs, const fs::path& output) {
  std::error_code ec;
  // Folder mode needs exactly one operand; a folder given among several inputs fails the
  // regular-file test.
  if (inputs.size() == 1 && fs::is_directory(inputs[0], ec))
    return folderMembers(inputs[0], output);
  std::vector<MemberFile> members;
  for (const std::string& input : inputs) {
    if (!fs::is_regular_file(input, ec)) return "not a file: " + input;
    if (std::optional<std::string> problem = addMember(input, members)) return *problem;
  }
  return members;
}

}  // namespace morvanta::mvtlink
