/*
 * Turns a GameSaveRecord into the numbered-save byte layout and back, and formats a save's heading
 * for the slot list. SaveWriter appends each field little-endian to a growing vector. SaveReader
 * takes the same fields in the same order from a span and keeps failing after its first short
 * read, so decoders read everything and test ok() once. readHeading serves both the full decode
 * and the heading-only decode, so both agree on magic, version, comment and time. encodeGameSave
 * and decodeGameSave must keep one field order; changing either alone breaks round trips.
 */
#include "formats/game_save_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "formats/system_save_format.h"

namespace morvanta {
namespace {

// Appends little-endian fields.
class SaveWriter {
 public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }
  // Low byte first: 0x1234 goes out as 0x34 then 0x12.
  void u16(std::uint16_t v) { out_.insert(out_.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  void u32(std::uint32_t v) {
    out_.insert(out_.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                             std::uint8_t(v >> 24)});
  }
  void name(const std::string& text) {
    // Only the low 8 bits of the size are written; encodeGameSave refuses any name over
    // kSaveNameLimit before writing, so the byte matches the bytes that follow.
    out_.push_back(std::uint8_t(text.size()));
    bytes(text.data(), text.size());
  }
  // Moves the buffer out, leaving the writer empty.
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Reads fields in order; once a read runs past the end every later one fails too.
class SaveReader {
 public:
  explicit SaveReader(std::span<const std::uint8_t> in) : in_(in) {}

  bool ok() const { return ok_; }
  std::span<const std::uint8_t> take(std::size_t n) {
    // The subtraction form avoids overflow in at_ + n; at_ never exceeds in_.size() because it
    // only advances after this check passes.
    if (!ok_ || in_.size() - at_ < n) {
      ok_ = false;
      // An empty span on failure, which callers must not index unless ok() is true.
      return {};
    }
    auto part = in_.subspan(at_, n);
    at_ += n;
    return part;
  }
  std::uint16_t u16() {
    auto b = take(2);
    // Returns 0 once the reader has failed, so the empty span from take is never indexed.
    return ok_ ? std::uint16_t(b[0] | b[1] << 8) : 0;
  }
  std::uint32_t u32() {
    auto b = take(4);
    // The top byte is widened before its shift, because b[3] << 24 done in int could exceed
    // INT_MAX.
    return ok_ ? std::uint32_t(b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24) : 0;
  }
  std::string name() {
    auto length = take(1);
    if (!ok_) return {};
    // A length byte of 0 gives an empty name and consumes only that byte.
    auto text = take(length[0]);
    return {text.begin(), text.end()};
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool headerFits(SaveReader& in) {
  auto magic = in.take(4);
  const std::uint16_t version = in.u16();
  // Magic and version are both read before ok() is tested; && short-circuits, so memcmp only runs
  // when the 4 bytes exist. Any version up to kSaveVersion is accepted.
  return in.ok() && std::memcmp(magic.data(), "MSVD", 4) == 0 && version <= kSaveVersion;
}

void readTime(SaveReader& in, SaveTime& t) {
  for (std::uint16_t* field : {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second}) {
    *field = in.u16();
  }
}

std::optional<SaveHeading> readHeading(SaveReader& in) {
  if (!headerFits(in)) return std::nullopt;
  SaveHeading heading;
  // The whole comment field is taken before the time, so the position matches the layout even
  // though the text is trimmed later.
  auto comment = in.take(kSaveCommentSize);
  readTime(in, heading.time);
  // One check covers the comment and all six time fields, since a failed reader stays failed.
  if (!in.ok()) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(comment.data());
  // strnlen stops at the first zero or after 58 bytes, so a full comment without a terminator
  // stays bounded.
  heading.comment.assign(text, strnlen(text, kSaveCommentSize));
  return heading;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeGameSave(const GameSaveRecord& save) {
  // Scenario name first, so the loop after the position can skip it with subspan(1).
  const std::string* names[] = {&save.scenarioName, &save.backgroundName, &save.leftName,
                                &save.rightName,    &save.centreName,     &save.musicName};
  for (const std::string* name : names) {
    if (name->size() > kSaveNameLimit) return std::nullopt;
  }
  SaveWriter out;
  out.bytes("MSVD", 4);
  out.u16(kSaveVersion);
  // Zero-initialised, so a shorter comment is padded with zeros; one of 58 bytes or more fills the
  // field with no terminator.
  std::array<char, kSaveCommentSize> comment{};
  std::memcpy(comment.data(), save.heading.comment.data(),
              std::min(save.heading.comment.size(), kSaveCommentSize));
  out.bytes(comment.data(), comment.size());
  const SaveTime& t = save.heading.time;
  for (std::uint16_t field : {t.year, t.month, t.day, t.hour, t.minute, t.second}) out.u16(field);
  out.name(save.scenarioName);
  out.u32(std::uint32_t(save.position));
  for (const std::string* name : std::span(names).subspan(1)) out.name(*name);
  // Signed integers go out as their uint32 bit patterns, which decodeGameSave casts back.
  for (std::int32_t v : save.ints) out.u32(std::uint32_t(v));
  // Every string buffer is copied raw, sizeof strs bytes, including whatever follows each text's
  // terminator.
  out.bytes(save.strs.data(), sizeof save.strs);
  return out.take();
}

std::optional<GameSaveRecord> decodeGameSave(std::span<const std::uint8_t> bytes) {
  SaveReader in(bytes);
  auto heading = readHeading(in);
  if (!heading) return std::nullopt;
  GameSaveRecord save;
  save.heading = std::move(*heading);
  save.scenarioName = in.name();
  // The cast restores the signed value: 0xFFFFFFFF reads back as -1.
  save.position = std::int32_t(in.u32());
  for (std::string* name :
       {&save.backgroundName, &save.leftName, &save.rightName, &save.centreName, &save.musicName}) {
    *name = in.name();
  }
  for (std::int32_t& v : save.ints) v = std::int32_t(in.u32());
  auto strs = in.take(sizeof save.strs);
  // Any short read among the names, integers or buffers ends here; fields read after the failure
  // hold defaults and are dropped with the record.
  if (!in.ok()) return std::nullopt;
  std::memcpy(save.strs.data(), strs.data(), sizeof save.strs);
  return save;
}

std::optional<SaveHeading> decodeSaveHeading(std::span<const std::uint8_t> bytes) {
  SaveReader in(bytes);
  return readHeading(in);
}

std::string slotListText(const SaveHeading& heading) {
  const SaveTime& t = heading.time;
  char stamp[64];
  // Six u16 values of at most five digits plus separators fit well inside 64 bytes, so snprintf
  // never truncates; %4d pads the year with spaces, %02d pads the rest with zeros.
  std::snprintf(stamp, sizeof stamp, "%4d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  // The separator is the full-width space.
  return std::string(stamp) + "\x81\x40" + heading.comment;
}

}  // namespace morvanta
