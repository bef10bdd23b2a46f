// Link files from arbitrary bytes: open, look every entry up under its own name and in
// capitals, read it, and decode it as an image and as an alpha plane.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/file.h"
#include "formats/link_file.h"
#include "media/graphics/image_decoder.h"

namespace {

const std::string& scratchPath() {
  static const std::string path = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-link-fuzz-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
  }();
  return path;
}

std::string inCapitals(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  {
    std::optional<File> out = File::open(scratchPath(), File::Mode::WriteTruncate);
    if (!out || !out->writeAll({data, size})) return 0;
  }
  LinkOpenResult result = openLinkFile(scratchPath());
  if (!result.file) return 0;
  LinkFile& link = *result.file;
  for (const LinkEntry& entry : link.entries()) {
    const LinkEntry* found = link.find(inCapitals(entry.name));
    if (found == nullptr || link.find(entry.name) != found) abort();
    (void)link.read(entry);
    Surface surface;
    (void)decodeImage(surface, link.file(), entry.offset);
    (void)decodeAlphaPlane(link.file(), entry.offset);
  }
  (void)link.find("missing");
  return 0;
}
