/*
 * Builds the throw-away fixtures the updater tests run against. TempTree owns a fresh folder under
 * the system temporary directory, and every helper goes through path(), so files, folders and
 * symbolic links all land inside it. versionSection produces a version record's bytes,
 * elfWithSection wraps them in a minimal ELF image through the file-local ElfWriter, and
 * engineFile chains the two. makePrefix uses a TempTree to lay out a Wine-style prefix with drive
 * links and a system.reg. Nothing is removed until the TempTree is destroyed, which deletes the
 * whole folder.
 */
#include "tests/updaters/temp_tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "formats/version_record.h"

namespace morvanta::test {

TempTree::TempTree() {
  // mkdtemp replaces the trailing six X characters in place, so the pattern must be a writable
  // buffer; std::string::data() gives a non-const pointer since C++17.
  std::string pattern = (std::filesystem::temp_directory_path() / "mvtupd-XXXXXX").string();
  // A failure is recorded as a non-fatal test failure, not an exception, so the constructor still
  // returns.
  if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
  dir_ = pattern;
}

TempTree::~TempTree() {
  // Errors are swallowed throughout, since a destructor cannot report them to the test; remove_all
  // below is tried even if the walk stops early.
  std::error_code ec;
  // Read-only leftovers must not keep the folder alive.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    // Links are skipped because permissions follows them by default, and makePrefix points drive
    // links at folders that may lie outside the tree.
    if (!it->is_symlink(ignored)) {
      // Adding owner read, write and execute lets the walk descend into folders a test made
      // unreadable, and lets remove_all delete entries in folders made read-only.
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(dir_, ec);
}

void TempTree::write(const std::string& relative, std::string_view bytes) const {
  const auto file = path(relative);
  // create_directories throws on failure here, since no error_code is passed.
  std::filesystem::create_directories(file.parent_path());
  // trunc drops earlier content, so writing the same path twice leaves only the second bytes.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // ASSERT_TRUE inside a void helper returns from this helper only, not from the calling test.
  ASSERT_TRUE(out.good()) << file;
}

std::string TempTree::read(const std::string& relative) const {
  // A missing file yields an empty string rather than a test failure.
  std::ifstream in(path(relative), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void TempTree::makeFolder(const std::string& relative) const {
  std::filesystem::create_directories(path(relative));
}

void TempTree::link(const std::string& relative, const std::filesystem::path& target) const {
  std::filesystem::create_directories(path(relative).parent_path());
  // The target need not exist, and a relative target such as "../drive_c" resolves from the link's
  // own folder, not from the tree root; an existing link at this path makes create_symlink throw.
  std::filesystem::create_symlink(target, path(relative));
}

// Layout: the magic bytes, then each name and each value followed by a NUL, then one more NUL that
// ends the list. std::map iterates in sorted name order, so the bytes do not depend on the order
// in which callers list the pairs. Example: {{"A", "1"}} gives the magic, then "A\0", "1\0" and
// "\0".
std::string versionSection(const std::map<std::string, std::string>& strings) {
  std::string out(kVersionMagic);
  for (const auto& [name, value] : strings) {
    out += name;
    out += '\0';
    out += value;
    out += '\0';
  }
  out += '\0';
  return out;
}

namespace {

// Writes an ELF image in either word size and byte order. It holds a file header, a three-entry
// section table (the null entry, the name table and the version section) and the two sections'
// bytes; the table sits either right after the header or after the section data.
class ElfWriter {
 public:
  ElfWriter(bool is64, bool big, bool tableFirst)
      : is64_(is64), big_(big), tableFirst_(tableFirst) {}

  // Stores `value` as a `size`-byte integer at `at` in the writer's byte order, growing the buffer
  // with zeros when it is too short. Example: value 0x0102 with size 2 gives bytes 02 01
  // little-endian and 01 02 big-endian.
  void put(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t size) const {
    if (bytes.size() < at + size) bytes.resize(at + size, '\0');
    for (std::size_t k = 0; k < size; ++k) {
      const std::size_t shift = big_ ? (size - 1 - k) * 8 : k * 8;
      bytes[at + k] = char((value >> shift) & 0xFF);
    }
  }

  std::string build(std::string_view section) const {
    // The explicit length 11 keeps the embedded NULs. Names are offsets into this table: 0 is the
    // empty name, 1 is ".shstrtab", and 11 (1 + 10 bytes) is the version section's name, matching
    // the name fields written below.
    const std::string names = std::string("\0.shstrtab\0", 11) + MORVANTA_VERSION_SECTION + '\0';
    // 52 and 64 are the ELF32 and ELF64 file header sizes; 40 and 64 are their section header
    // entry sizes.
    const std::size_t headerSize = is64_ ? 64 : 52;
    const std::size_t entrySize = is64_ ? 64 : 40;
    const std::size_t namesAt = tableFirst_ ? headerSize + 3 * entrySize : headerSize;
    const std::size_t sectionAt = namesAt + names.size();
    // With the table last, it starts after the section data, rounded up to 8 bytes. Example:
    // section data ending at offset 197 puts the table at (197 + 7) / 8 * 8 = 200.
    const std::size_t tableAt = tableFirst_ ? headerSize : (sectionAt + section.size() + 7) / 8 * 8;
    // The size covers whichever ends later, the table or the section data. Zero fill leaves unset
    // fields and the null entry at zero.
    std::string out(std::max(tableAt + 3 * entrySize, sectionAt + section.size()), '\0');
    out.replace(0, 4,
                "\x7f"
                "ELF");
    // Identification: class (1 = 32-bit, 2 = 64-bit), data encoding (1 = little-endian, 2 =
    // big-endian), then ident version 1.
    out[4] = is64_ ? 2 : 1;
    out[5] = big_ ? 2 : 1;
    out[6] = 1;
    put(out, 16, 2, 2);               // executable
    put(out, 18, is64_ ? 62 : 3, 2);  // machine
    put(out, 20, 1, 4);               // version
    // e_shoff, the section table's offset: 8 bytes at 0x28 in ELF64, 4 bytes at 0x20 in ELF32.
    put(out, is64_ ? 0x28 : 0x20, tableAt, is64_ ? 8 : 4);
    put(out, is64_ ? 0x34 : 0x28, headerSize, 2);
    put(out, is64_ ? 0x3A : 0x2E, entrySize, 2);
    // Three section entries, with entry 1 as the section name table (e_shstrndx).
    put(out, is64_ ? 0x3C : 0x30, 3, 2);
    put(out, is64_ ? 0x3E : 0x32, 1, 2);
    out.replace(namesAt, names.size(), names);
    out.replace(sectionAt, section.size(), section);
    // Entry 1 is the name table, of type 3 (string table); entry 2 is the version section, of type
    // 1 (program data), named at offset 11.
    entry(out, tableAt + entrySize, 1, 3, namesAt, names.size());
    entry(out, tableAt + 2 * entrySize, 11, 1, sectionAt, section.size());
    return out;
  }

 private:
  // Fills the name, type, offset and size of one section header; flags, address and the remaining
  // fields stay zero.
  void entry(std::string& out, std::size_t at, std::uint32_t name, std::uint32_t type,
             std::uint64_t offset, std::uint64_t size) const {
    put(out, at, name, 4);
    put(out, at + 4, type, 4);
    put(out, at + (is64_ ? 0x18 : 0x10), offset, is64_ ? 8 : 4);
    put(out, at + (is64_ ? 0x20 : 0x14), size, is64_ ? 8 : 4);
  }

  // is64_ picks the ELF64 layout over ELF32, big_ sets the byte order put uses, and tableFirst_
  // sets where the section table goes.
  bool is64_;
  bool big_;
  bool tableFirst_;
};

}  // namespace

std::string elfWithSection(std::string_view section, bool is64, bool bigEndian, bool tableFirst) {
  return ElfWriter(is64, bigEndian, tableFirst).build(section);
}

// Only ProductVersion and SpecialBuild vary; the other two strings are fixed, and the image takes
// elfWithSection's defaults (64-bit, little-endian, table last).
std::string engineFile(const std::string& productVersion, const std::string& specialBuild) {
  return elfWithSection(versionSection({{"CompanyName", "Quorbel"},
                                        {"ProductName", "morvanta"},
                                        {"ProductVersion", productVersion},
                                        {"SpecialBuild", specialBuild}}));
}

std::filesystem::path makePrefix(const TempTree& tree, const std::string& name,
                                 const std::map<char, std::string>& extraDrives,
                                 const std::map<char, std::string>& types) {
  const std::filesystem::path prefix = tree.path(name);
  tree.makeFolder(name + "/drive_c");
  // The C: link is relative, so it points at drive_c wherever the prefix is reached from.
  tree.link(name + "/dosdevices/c:", "../drive_c");
  for (const auto& [letter, target] : extraDrives) {
    // std::string{letter, ':'} forms a drive name such as "d:"; targets are used as given.
    tree.link(name + "/dosdevices/" + std::string{letter, ':'}, target);
  }
  std::string reg = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
  reg += "[Software\\\\Wine\\\\Drives] 1700000000\n#time=1d9a\n";
  for (const auto& [letter, type] : types) {
    // Each entry becomes a line such as "d:"="cdrom"; a drive missing from `types` gets no line.
    reg += "\"" + std::string{letter, ':'} + "\"=\"" + type + "\"\n";
  }
  tree.write(name + "/system.reg", reg);
  return prefix;
}

}  // namespace morvanta::test
