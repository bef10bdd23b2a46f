#pragma once
// setup.log, the installer's list of the files it put in place, which the uninstaller removes
// again. The updater adds a line for each file it installs that was not there before.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace morvanta {

class SetupLog {
 public:
  // Opens the log for appending. nullopt when it is missing, not a plain file, or a symbolic
  // link: appending through a link planted in the game folder would write wherever it points.
  static std::optional<SetupLog> open(const std::filesystem::path& path);

  SetupLog(SetupLog&& other) noexcept;
  SetupLog& operator=(SetupLog&& other) noexcept;
  SetupLog(const SetupLog&) = delete;
  SetupLog& operator=(const SetupLog&) = delete;
  ~SetupLog();

  // `line` and a line feed at the end of the file.
  bool append(std::string_view line);
  // Takes back the line appended last, for a file that then was not installed after all:
  // the uninstaller must find only files that are there.
  bool withdrawLast();

 private:
  explicit SetupLog(int fd) : fd_(fd) {}

  int fd_ = -1;
  std::optional<std::uint64_t> lastLineAt_;
};

}  // namespace morvanta
