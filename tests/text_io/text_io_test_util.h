#pragma once
// Message files built byte by byte, so the loader is checked against the layout itself
// rather than against mvtmsg's writer.

#include <cstdint>
#include <string>
#include <vector>

namespace morvanta::testing {

inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

struct RawMessageFile {
  std::string magic = "MMSG";
  std::uint16_t version = 100;
  std::uint32_t count = 0;
  std::uint32_t blockSize = 0;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint8_t> block;

  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    out.push_back(std::uint8_t(version));
    out.push_back(std::uint8_t(version >> 8));
    putU32(out, count);
    putU32(out, blockSize);
    for (std::uint32_t offset : offsets) putU32(out, offset);
    out.insert(out.end(), block.begin(), block.end());
    return out;
  }
};

// A well-formed file holding `texts` (restored form), records in order.
inline RawMessageFile rawFileOf(const std::vector<std::string>& texts) {
  RawMessageFile file;
  file.count = std::uint32_t(texts.size());
  for (const std::string& text : texts) {
    file.offsets.push_back(std::uint32_t(file.block.size()));
    putU32(file.block, std::uint32_t(text.size()));
    for (char c : text) file.block.push_back(std::uint8_t(~static_cast<unsigned char>(c)));
  }
  file.blockSize = std::uint32_t(file.block.size());
  return file;
}

}  // namespace morvanta::testing
