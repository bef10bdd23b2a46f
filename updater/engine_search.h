#pragma once
// The search for installed engine files: a folder's own matching files first, then each
// subfolder in turn, depth-first, entries in name order. Symbolic links are never followed
// (a link could lead out of the drive or round in a circle), a folder already walked is not
// walked again (a prefix's C: also lies below its Z:), and the kernel's virtual file
// systems are left out.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvanta {

class EngineSearch {
 public:
  // `tick` runs now and then during a long walk, so a window can keep painting.
  explicit EngineSearch(std::function<void()> tick = {});

  // Appends to `found` every regular file of `folder` named `pattern` (in any ASCII case)
  // whose DOS attributes share a bit with `mask`; with `recurse`, those of every subfolder
  // after them.
  void search(const std::filesystem::path& folder, std::string_view pattern, std::uint32_t mask,
              bool recurse, std::vector<std::filesystem::path>& found);

 private:
  void walk(const std::filesystem::path& folder, std::string_view pattern, std::uint32_t mask,
            bool recurse, int depth, std::vector<std::filesystem::path>& found);
  bool firstVisit(const std::filesystem::path& folder);
  bool isVirtual(const std::filesystem::path& folder) const;

  std::function<void()> tick_;
  std::set<std::filesystem::path> virtualMounts_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> visited_;
  unsigned walked_ = 0;
};

}  // namespace morvanta
