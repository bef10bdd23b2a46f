/*
 * Reads an engine file's version record by parsing the file as ELF, without running it.
 * findSection checks the identification bytes for the magic, word size and byte order, then hands
 * off to ElfReader. ElfReader loads the section header table and the section-name table, and
 * returns the bytes of the section named MORVANTA_VERSION_SECTION. parseVersionSection walks the
 * name/value pairs after the magic, and assign files each known name into a VersionRecord. Any
 * failure along the way gives an empty record.
 */
#include "formats/version_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/file.h"

namespace morvanta {
namespace {

constexpr std::size_t kFieldCapacity = 256;
// Header sizes come from file bytes, so each allocation is capped: a damaged size fails instead of
// allocating gigabytes.
constexpr std::uint64_t kMaxSectionTable = 4u << 20;
constexpr std::uint64_t kMaxNames = 4u << 20;
constexpr std::uint64_t kMaxRecord = 64u << 10;
// The ELF section type for a section that occupies no bytes in the file, so there is nothing to
// read.
constexpr std::uint32_t kNoBits = 8;

std::string field(std::string_view value) {
  return std::string(value.substr(0, kFieldCapacity - 1));
}

// Unknown names are ignored, and a repeated name keeps its last value.
void assign(VersionRecord& record, std::string_view name, std::string_view value) {
  struct Slot {
    std::string_view name;
    std::string VersionRecord::*member;
  };
  static constexpr std::array<Slot, 8> kSlots{{
      {"CompanyName", &VersionRecord::companyName},
      {"FileDescription", &VersionRecord::fileDescription},
      {"FileVersion", &VersionRecord::fileVersion},
      {"InternalName", &VersionRecord::internalName},
      {"LegalCopyright", &VersionRecord::legalCopyright},
      {"OriginalFilename", &VersionRecord::originalFilename},
      {"ProductName", &VersionRecord::productName},
      {"SpecialBuild", &VersionRecord::specialBuild},
  }};
  if (name == "ProductVersion") {
    record.versionText = field(versionTextOf(value));
    return;
  }
  for (const Slot& slot : kSlots) {
    if (slot.name == name) record.*slot.member = field(value);
  }
}

std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Fixed-width numbers of an ELF file in the file's own byte order.
class ElfReader {
 public:
  ElfReader(File& file, bool is64, bool bigEndian) : file_(file), is64_(is64), big_(bigEndian) {}

  // Header field offsets are those of the ELF header for the given word size.
  std::optional<std::string> section(std::string_view wanted) {
    std::vector<std::uint8_t> header(is64_ ? 64 : 52);
    if (file_.readAt(0, header) != std::int64_t(header.size())) return std::nullopt;
    const std::uint64_t tableOffset = is64_ ? number(header, 0x28, 8) : number(header, 0x20, 4);
    const std::uint64_t entrySize = number(header, is64_ ? 0x3A : 0x2E, 2);
    const std::uint64_t count = number(header, is64_ ? 0x3C : 0x30, 2);
    const std::uint64_t namesIndex = number(header, is64_ ? 0x3E : 0x32, 2);
    // The minimum entry size keeps every fixed-offset read inside an entry. Checking namesIndex <
    // count keeps entry(namesIndex) inside the table.
    if (entrySize < (is64_ ? 64u : 40u) || count == 0 || namesIndex >= count ||
        entrySize * count > kMaxSectionTable) {
      return std::nullopt;
    }
    auto table = read(tableOffset, entrySize * count);
    if (!table) return std::nullopt;
    auto entry = [&](std::uint64_t i) { return bytesOf(*table).subspan(i * entrySize, entrySize); };
    auto names = contents(entry(namesIndex), kMaxNames);
    if (!names) return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t nameOffset = number(entry(i), 0, 4);
      // The names table is a std::string, so c_str() stops at a NUL or at the table's end.
      if (nameOffset >= names->size()) continue;
      std::string_view name(names->c_str() + nameOffset);
      if (name == wanted) return contents(entry(i), kMaxRecord);
    }
    return std::nullopt;
  }

 private:
  // With big_ false, bytes 34 12 at `at` give 0x1234: the highest-addressed byte is shifted in
  // first.
  std::uint64_t number(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < size; ++k) {
      const std::size_t index = big_ ? at + k : at + size - 1 - k;
      v = (v << 8) | bytes[index];
    }
    return v;
  }

  std::optional<std::string> read(std::uint64_t offset, std::uint64_t size) {
    std::string data(size, '\0');
    auto span = std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(data.data()), size);
    // A short read, for example past the end of the file, fails the whole lookup.
    if (file_.readAt(offset, span) != std::int64_t(size)) return std::nullopt;
    return data;
  }

  std::optional<std::string> contents(std::span<const std::uint8_t> entry, std::uint64_t limit) {
    // The type is read at +4 of the entry, and the offset and size at their word-size positions.
    if (number(entry, 4, 4) == kNoBits) return std::nullopt;
    const std::uint64_t offset = is64_ ? number(entry, 0x18, 8) : number(entry, 0x10, 4);
    const std::uint64_t size = is64_ ? number(entry, 0x20, 8) : number(entry, 0x14, 4);
    if (size > limit) return std::nullopt;
    return read(offset, size);
  }

  File& file_;
  bool is64_;
  bool big_;
};

std::optional<std::string> findSection(const std::filesystem::path& path) {
  auto file = File::open(path, File::Mode::ReadExisting);
  if (!file) return std::nullopt;
  std::array<std::uint8_t, 16> ident{};
  if (file->readAt(0, ident) != std::int64_t(ident.size())) return std::nullopt;
  if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F') {
    return std::nullopt;
  }
  // Byte 4 gives the word size (1 for 32-bit, 2 for 64-bit) and byte 5 the byte order (1 for
  // little-endian, 2 for big-endian). Any other value is not read.
  if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2)) return std::nullopt;
  ElfReader reader(*file, ident[4] == 2, ident[5] == 2);
  return reader.section(MORVANTA_VERSION_SECTION);
}

}  // namespace

std::string versionTextOf(std::string_view productVersion) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  // Runs of separators leave empty pieces, which are dropped. For example, "3,1" gives the tokens
  // 3 and 1, so the result is "3.1".
  while (i < productVersion.size()) {
    std::size_t end = productVersion.find_first_of(", ", i);
    if (end == std::string_view::npos) end = productVersion.size();
    if (end > i) tokens.push_back(productVersion.substr(i, end - i));
    i = end + 1;
  }
  if (tokens.empty()) return {};
  auto token = [&](std::size_t k) { return k < tokens.size() ? tokens[k] : std::string_view{}; };
  return std::string(token(0)) + "." + std::string(token(1)) + std::string(token(2));
}

VersionRecord parseVersionSection(std::string_view section) {
  VersionRecord record;
  if (!section.starts_with(kVersionMagic)) return record;
  section.remove_prefix(kVersionMagic.size());
  // Parsing stops at an empty name or a missing terminator, so a trailing name without a value is
  // dropped.
  while (!section.empty()) {
    const std::size_t nameEnd = section.find('\0');
    if (nameEnd == 0 || nameEnd == std::string_view::npos) break;
    const std::string_view name = section.substr(0, nameEnd);
    section.remove_prefix(nameEnd + 1);
    const std::size_t valueEnd = section.find('\0');
    if (valueEnd == std::string_view::npos) break;
    assign(record, name, section.substr(0, valueEnd));
    section.remove_prefix(valueEnd + 1);
  }
  return record;
}

VersionRecord readVersionRecord(const std::filesystem::path& file) {
  auto section = findSection(file);
  return section ? parseVersionSection(*section) : VersionRecord{};
}

}  // namespace morvanta
