/*
 * Plans and writes GLNK link files. layoutLinkFile sorts member numbers with compareLinkNames and
 * rejects names that cannot be stored. It then places each body after the header and the whole
 * index, and serializes the header and the index records in sorted order. buildLinkFile and
 * writeLinkFile both follow that plan and append the bodies in the same order: the first from
 * memory, the second by streaming source files whose sizes were measured beforehand.
 */
#include "tools/mvtlink/link_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>

#include "common/cp932.h"
#include "common/file.h"
#include "formats/image_format.h"
#include "formats/link_file.h"

namespace morvanta::mvtlink {
namespace {

constexpr std::size_t kRecordFixedSize = 9;  // length byte, offset, size
// Source files are copied 1 MiB at a time.
constexpr std::size_t kCopyChunk = 1 << 20;

std::optional<std::string> checkNames(std::span<const MemberInfo> members,
                                      std::span<const std::size_t> order) {
  for (const MemberInfo& m : members) {
    if (m.name.empty()) return std::string("an empty name cannot be stored");
    if (m.name.size() > kMaxNameBytes) {
      return "name longer than 255 bytes: " + cp932ToUtf8Lossy(m.name);
    }
    if (m.name.find('\0') != std::string::npos) {
      return "name with a zero byte: " + cp932ToUtf8Lossy(m.name);
    }
  }
  // Only neighbours in sorted order are compared, because names that compareLinkNames calls equal
  // sort next to each other.
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::string& a = members[order[i - 1]].name;
    const std::string& b = members[order[i]].name;
    if (compareLinkNames(a, b) == 0) {
      return "names equal ignoring letter case: " + cp932ToUtf8Lossy(a) + ", " +
             cp932ToUtf8Lossy(b);
    }
  }
  return std::nullopt;
}

void appendRecord(std::vector<std::uint8_t>& head, const std::string& name, std::uint32_t offset,
                  std::uint32_t size) {
  // The length fits in one byte because checkNames has already refused names over 255 bytes.
  head.push_back(std::uint8_t(name.size()));
  head.insert(head.end(), name.begin(), name.end());
  std::array<std::uint8_t, 8> place{};
  writeLe32(place.data(), offset);
  writeLe32(place.data() + 4, size);
  head.insert(head.end(), place.begin(), place.end());
}

}  // namespace

std::variant<LinkLayout, std::string> layoutLinkFile(std::span<const MemberInfo> members) {
  if (members.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
    return std::string("too many files");
  }
  LinkLayout layout;
  layout.order.resize(members.size());
  std::iota(layout.order.begin(), layout.order.end(), 0);
  std::sort(layout.order.begin(), layout.order.end(), [&](std::size_t a, std::size_t b) {
    return compareLinkNames(members[a].name, members[b].name) < 0;
  });
  if (std::optional<std::string> problem = checkNames(members, layout.order)) return *problem;

  // The first body comes after the header and every index record. Example: names "a.bmp" and
  // "b.wav" take 2 × (9 + 5) = 28 bytes, so the first body is at kLinkHeaderSize + 28; if it is
  // 100 bytes long, the second follows 100 bytes later.
  std::uint64_t position = kLinkHeaderSize;
  for (const MemberInfo& m : members) position += kRecordFixedSize + m.name.size();
  layout.offsets.resize(members.size());
  for (std::size_t i : layout.order) {
    layout.offsets[i] = std::uint32_t(position);
    position += members[i].size;
    // The test runs after adding the size, so the end of the last body must also fit in 32 bits.
    if (position > std::numeric_limits<std::uint32_t>::max()) {
      return std::string("more than 4 GiB in all; offsets would not fit");
    }
  }

  layout.head.resize(kLinkHeaderSize);
  // Layout: magic at 0, 16-bit version at 4, entry count at 6, and at 10 the offset of the index,
  // which starts right after the header.
  std::copy_n("GLNK", 4, layout.head.begin());
  writeLe16(layout.head.data() + 4, kWrittenVersion);
  writeLe32(layout.head.data() + 6, std::uint32_t(members.size()));
  writeLe32(layout.head.data() + 10, std::uint32_t(kLinkHeaderSize));
  for (std::size_t i : layout.order) {
    appendRecord(layout.head, members[i].name, layout.offsets[i], std::uint32_t(members[i].size));
  }
  return layout;
}

std::variant<std::vector<std::uint8_t>, std::string> buildLinkFile(
    std::span<const MemberBytes> members) {
  std::vector<MemberInfo> infos;
  for (const MemberBytes& m : members) infos.push_back({m.name, m.bytes.size()});
  auto layout = layoutLinkFile(infos);
  if (auto* problem = std::get_if<std::string>(&layout)) return *problem;
  const LinkLayout& plan = std::get<LinkLayout>(layout);
  std::vector<std::uint8_t> out = plan.head;
  for (std::size_t i : plan.order) {
    out.insert(out.end(), members[i].bytes.begin(), members[i].bytes.end());
  }
  return out;
}

namespace {

// Copies exactly `size` bytes, so a file that changed since it was measured is noticed.
std::optional<std::string> copyBody(File& out, const MemberFile& member, std::uint64_t size) {
  std::optional<File> in = File::open(member.source, File::Mode::ReadExisting);
  if (!in) return "cannot read " + member.source.string();
  std::vector<std::uint8_t> chunk(kCopyChunk);
  std::uint64_t done = 0;
  while (done < size) {
    const std::size_t want = std::size_t(std::min<std::uint64_t>(chunk.size(), size - done));
    std::span<std::uint8_t> part(chunk.data(), want);
    if (!in->readAll(part)) return member.source.string() + " changed while being packed";
    if (!out.writeAll(part)) return std::string("cannot write the link file");
    done += want;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeLinkFile(const std::filesystem::path& out,
                                         std::span<const MemberFile> members) {
  std::vector<MemberInfo> infos;
  for (const MemberFile& m : members) {
    std::error_code ec;
    // Sizes are measured before the layout; copyBody then copies exactly these counts, so the
    // offsets in the head stay true.
    const std::uintmax_t size = std::filesystem::file_size(m.source, ec);
    if (ec) return "cannot read " + m.source.string();
    infos.push_back({m.name, size});
  }
  auto layout = layoutLinkFile(infos);
  if (auto* problem = std::get_if<std::string>(&layout)) return *problem;
  const LinkLayout& plan = std::get<LinkLayout>(layout);
  std::optional<File> file = File::open(out, File::Mode::WriteTruncate);
  if (!file || !file->writeAll(plan.head)) return "cannot write " + out.string();
  for (std::size_t i : plan.order) {
    if (std::optional<std::string> problem = copyBody(*file, members[i], infos[i].size)) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace morvanta::mvtlink
