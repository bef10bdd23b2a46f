#include "engine/saves/system_save.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/file.h"
#include "engine/data/data_path.h"
#include "engine/state/diagnostics.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// The file is read back from the format's offsets and written from the store's sizes.
static_assert(kSystemStrsOffset == kSystemIntsOffset + 4 * std::uint64_t(kIntVarCount));
static_assert(kSystemFlagsOffset == kSystemStrsOffset + kStrVarSize * std::uint64_t(kStrVarCount));
// Everything before the flag bytes: header, variables and the flag size.
constexpr std::uint64_t kFixedPartSize = kSystemFlagsOffset + 4;

std::filesystem::path systemSavePath(const Engine& engine) {
  return saveDataPath(engine, "Save00.dat");
}

std::array<std::uint8_t, kSaveHeaderSize> header() {
  return {'M', 'S', 'V', 'D', std::uint8_t(kSaveVersion & 0xFF), std::uint8_t(kSaveVersion >> 8)};
}

// Integer variables first..last-1 as file bytes.
std::vector<std::uint8_t> intBytes(const Variables& vars, int first, int last = kIntVarCount) {
  std::vector<std::uint8_t> out;
  for (int i = first; i < last; ++i) {
    std::uint32_t v = std::uint32_t(vars.ints[std::size_t(i)]);
    out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                           std::uint8_t(v >> 24)});
  }
  return out;
}

std::span<const std::uint8_t> strBytes(const Variables& vars, int first) {
  const auto* base = reinterpret_cast<const std::uint8_t*>(vars.strs.data());
  return {base + std::size_t(first) * kStrVarSize, std::size_t(kStrVarCount - first) * kStrVarSize};
}

std::array<std::uint8_t, 4> u32Bytes(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

bool writePart(File& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  return file.writeAt(offset, bytes) == std::int64_t(bytes.size());
}

// A partial write comes with every persistent variable the scenario sets, so its failure
// is named once per reason.
void diagnoseUpdate(Engine& engine, const std::filesystem::path& path, int error) {
  engine.diagnosed.say("cannot write the system save " + path.string() + ": " +
                       (error != 0 ? std::strerror(error) : "written short"));
}

// The shared frame of every partial write: open (creating), header, the part, close.
template <typename WritePart>
bool updateSystemSave(Engine& engine, WritePart writeThePart) {
  const auto path = systemSavePath(engine);
  std::error_code ignored;
  const bool existed = std::filesystem::exists(path, ignored);
  errno = 0;
  auto file = File::open(path, File::Mode::ReadWriteCreate);
  if (!file) {
    diagnoseUpdate(engine, path, errno);
    return false;
  }
  errno = 0;
  if (!writePart(*file, 0, header())) {
    diagnoseUpdate(engine, path, errno);
    file.reset();
    std::filesystem::remove(path, ignored);  // recreated from memory by the next load
    return false;
  }
  errno = 0;
  if (writeThePart(*file)) return true;
  diagnoseUpdate(engine, path, errno);
  // A file made just now holds nothing but this failed part (the disk filled up): none at
  // all is better than a short one, and the next load creates it whole from memory.
  if (!existed) {
    file.reset();
    std::filesystem::remove(path, ignored);
  }
  return false;
}

// The whole file from memory.
std::vector<std::uint8_t> wholeFile(const Engine& engine) {
  const auto head = header();
  std::vector<std::uint8_t> out(head.begin(), head.end());
  const std::vector<std::uint8_t> ints = intBytes(engine.vars, 0);
  const std::span<const std::uint8_t> strs = strBytes(engine.vars, 0);
  const auto flagSize = u32Bytes(std::uint32_t(engine.readFlags.size()));
  out.reserve(kFixedPartSize + engine.readFlags.size());
  out.insert(out.end(), ints.begin(), ints.end());
  out.insert(out.end(), strs.begin(), strs.end());
  out.insert(out.end(), flagSize.begin(), flagSize.end());
  out.insert(out.end(), engine.readFlags.begin(), engine.readFlags.end());
  return out;
}

// How reading the file back ended.
enum class Reading {
  Whole,   // every part this engine reads back was there
  Cut,     // the file ends early; what it does hold has been read
  Failed,  // not a system save, or it could not be read
};

// A header this engine reads, or the start of its own header where the file ends.
bool headerFits(std::span<const std::uint8_t> bytes) {
  const auto ours = header();
  if (bytes.size() < kSaveHeaderSize) return std::equal(bytes.begin(), bytes.end(), ours.begin());
  return std::memcmp(bytes.data(), "MSVD", 4) == 0 && (bytes[4] | bytes[5] << 8) <= kSaveVersion;
}

// The persistent integers that lie whole in `fixed`.
void readIntoInts(std::span<const std::uint8_t> fixed, Variables& vars) {
  const int first = vars.firstPersistentInt;
  if (first < 0) return;
  for (int i = first; i < kIntVarCount; ++i) {
    const std::uint64_t at = kSystemIntsOffset + 4 * std::uint64_t(i);
    if (at + 4 > fixed.size()) return;
    vars.ints[std::size_t(i)] = std::int32_t(fixed[at] | fixed[at + 1] << 8 | fixed[at + 2] << 16 |
                                             std::uint32_t(fixed[at + 3]) << 24);
  }
}

// The persistent string buffers' bytes that `fixed` holds; a buffer the file cuts keeps its
// tail.
void readIntoStrs(std::span<const std::uint8_t> fixed, Variables& vars) {
  const int first = vars.firstPersistentStr;
  if (first < 0 || first >= kStrVarCount) return;
  const std::uint64_t from = kSystemStrsOffset + kStrVarSize * std::uint64_t(first);
  const std::uint64_t to = std::min<std::uint64_t>(kSystemFlagsOffset, fixed.size());
  if (from >= to) return;
  auto* base = reinterpret_cast<std::uint8_t*>(vars.strs.data());
  std::memcpy(base + std::size_t(first) * kStrVarSize, fixed.data() + from, to - from);
}

// As many flag bytes as the file stores and the message file has; `size` is the file's.
Reading readFlags(File& file, std::uint64_t size, std::span<const std::uint8_t> fixed,
                  std::vector<std::uint8_t>& flags) {
  const std::uint8_t* at = fixed.data() + kSystemFlagsOffset;
  const std::uint64_t stored = at[0] | at[1] << 8 | at[2] << 16 | std::uint64_t(at[3]) << 24;
  const std::size_t n = std::size_t(std::min<std::uint64_t>(stored, flags.size()));
  const std::int64_t got = file.readAt(kFixedPartSize, std::span(flags).first(n));
  if (got == std::int64_t(n)) return Reading::Whole;
  return size < kFixedPartSize + n ? Reading::Cut : Reading::Failed;
}

Reading readSystemSave(File& file, Variables& vars, std::vector<std::uint8_t>& flags) {
  const auto size = file.size();
  if (!size) return Reading::Failed;
  std::vector<std::uint8_t> fixed(std::size_t(std::min(*size, kFixedPartSize)));
  if (!file.readAll(fixed) || !headerFits(fixed)) return Reading::Failed;
  readIntoInts(fixed, vars);
  readIntoStrs(fixed, vars);
  if (fixed.size() < kFixedPartSize) return Reading::Cut;
  return readFlags(file, *size, fixed, flags);
}

}  // namespace

bool persistIntVar(Engine& engine, int index) {
  return updateSystemSave(engine, [&](File& file) {
    if (!Variables::validInt(index) || index < engine.vars.firstPersistentInt) return true;
    return writePart(file, kSystemIntsOffset + 4 * std::uint64_t(index),
                     intBytes(engine.vars, index, index + 1));
  });
}

bool persistAllIntVars(Engine& engine) {
  return updateSystemSave(engine, [&](File& file) {
    return writePart(file, kSystemIntsOffset, intBytes(engine.vars, 0));
  });
}

bool persistStrVar(Engine& engine, int index) {
  return updateSystemSave(engine, [&](File& file) {
    if (!Variables::validStr(index) || index < engine.vars.firstPersistentStr) return true;
    return writePart(file, kSystemStrsOffset + kStrVarSize * std::uint64_t(index),
                     strBytes(engine.vars, index).first(kStrVarSize));
  });
}

bool persistAllStrVars(Engine& engine) {
  return updateSystemSave(engine, [&](File& file) {
    return writePart(file, kSystemStrsOffset, strBytes(engine.vars, 0));
  });
}

bool persistReadFlags(Engine& engine) {
  return updateSystemSave(engine, [&](File& file) {
    return writePart(file, kSystemFlagsOffset, u32Bytes(std::uint32_t(engine.readFlags.size()))) &&
           writePart(file, kSystemFlagsOffset + 4, engine.readFlags);
  });
}

bool createSystemSave(Engine& engine) {
  const auto path = systemSavePath(engine);
  std::string why;
  if (replaceWholeFile(path, wholeFile(engine), &why)) return true;
  diagnose("cannot write the system save " + path.string() + ": " + why);
  return false;
}

bool loadSystemSave(Engine& engine) {
  const auto path = systemSavePath(engine);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return createSystemSave(engine);
  Reading reading = Reading::Failed;
  if (auto file = File::open(path, File::Mode::ReadExisting)) {
    reading = readSystemSave(*file, engine.vars, engine.readFlags);
  }
  // Left short by a full disk (by an engine that created it in place, or by a partial write
  // that had to extend it): what it holds has been read, the rest comes from memory as for a
  // missing file, and it is whole again from now on. The load still fails, as part of what
  // the game kept is gone.
  if (reading == Reading::Cut) createSystemSave(engine);
  return reading == Reading::Whole;
}

}  // namespace morvanta
