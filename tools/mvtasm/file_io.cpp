/*
 * Whole-file binary reads and writes. A write goes to PATH.mvtasm-tmp and is renamed over PATH
 * only once it has fully succeeded.
 */
#include "tools/mvtasm/file_io.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace morvanta::mvtasm {

std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code ec;
  // Directories are refused up front; the error_code overload keeps the check from throwing.
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

bool writeWholeFile(const std::string& path, std::string_view data) {
  std::string temporary = path;
  temporary += ".mvtasm-tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing before the check makes a failed flush count as a failed write, after which the
    // temporary file is removed.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace morvanta::mvtasm
