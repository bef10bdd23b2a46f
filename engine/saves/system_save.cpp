#include "engine/saves/system_save.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "common/file.h"
#include "engine/data/data_path.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

constexpr std::uint64_t kIntsSize = 4 * kIntVarCount;
constexpr std::uint64_t kStrsSize = kStrVarSize * kStrVarCount;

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

// The shared frame of every partial write: open (creating), header, the part, close.
template <typename WritePart>
bool updateSystemSave(Engine& engine, WritePart writeThePart) {
  const auto path = systemSavePath(engine);
  auto file = File::open(path, File::Mode::ReadWriteCreate);
  if (!file) return false;
  if (!writePart(*file, 0, header())) {
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // recreated from memory by the next load
    return false;
  }
  return writeThePart(*file);
}

bool readIntoInts(File& file, Variables& vars) {
  const int first = vars.firstPersistentInt;
  if (first < 0 || first >= kIntVarCount) return file.skip(kIntsSize);
  if (!file.skip(4 * std::uint64_t(first))) return false;
  std::vector<std::uint8_t> bytes(kIntsSize - 4 * std::uint64_t(first));
  if (!file.readAll(bytes)) return false;
  for (std::size_t k = 0; k * 4 < bytes.size(); ++k) {
    vars.ints[std::size_t(first) + k] =
        std::int32_t(bytes[k * 4] | bytes[k * 4 + 1] << 8 | bytes[k * 4 + 2] << 16 |
                     std::uint32_t(bytes[k * 4 + 3]) << 24);
  }
  return true;
}

bool readIntoStrs(File& file, Variables& vars) {
  const int first = vars.firstPersistentStr;
  if (first < 0 || first >= kStrVarCount) return file.skip(kStrsSize);
  if (!file.skip(kStrVarSize * std::uint64_t(first))) return false;
  auto* base = reinterpret_cast<std::uint8_t*>(vars.strs.data());
  return file.readAll(
      {base + std::size_t(first) * kStrVarSize, std::size_t(kStrVarCount - first) * kStrVarSize});
}

bool readFlags(File& file, std::vector<std::uint8_t>& flags) {
  std::array<std::uint8_t, 4> sizeBytes{};
  if (!file.readAll(sizeBytes)) return false;
  const std::uint64_t stored =
      sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 | std::uint64_t(sizeBytes[3]) << 24;
  const std::size_t n = std::size_t(std::min<std::uint64_t>(stored, flags.size()));
  return file.readAll(std::span(flags).first(n));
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
  auto file = File::open(path, File::Mode::WriteTruncate);
  if (!file) return false;
  if (!file->writeAll(header())) {
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
  }
  return file->writeAll(intBytes(engine.vars, 0)) && file->writeAll(strBytes(engine.vars, 0)) &&
         file->writeAll(u32Bytes(std::uint32_t(engine.readFlags.size()))) &&
         file->writeAll(engine.readFlags);
}

bool loadSystemSave(Engine& engine) {
  const auto path = systemSavePath(engine);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return createSystemSave(engine);
  auto file = File::open(path, File::Mode::ReadExisting);
  if (!file) return false;
  std::array<std::uint8_t, kSaveHeaderSize> head{};
  if (!file->readAll(head) || std::memcmp(head.data(), "MSVD", 4) != 0 ||
      (head[4] | head[5] << 8) > kSaveVersion) {
    return false;
  }
  return readIntoInts(*file, engine.vars) && readIntoStrs(*file, engine.vars) &&
         readFlags(*file, engine.readFlags);
}

}  // namespace morvanta
