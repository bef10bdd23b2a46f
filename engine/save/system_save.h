#pragma once
// The system save file "Save00.dat": every variable and the read-message flags, of which
// only the persistent variables and the flags are ever read back.
//
// Layout (little-endian): "MSVD", u16 version 201, 1001 x i32 integer variables,
// 21 x 256-byte string buffers, u32 flag size L, L flag bytes.

#include <cstdint>

namespace morvanta {

struct Engine;

constexpr std::uint16_t kSaveVersion = 201;
constexpr std::uint64_t kSaveHeaderSize = 6;
constexpr std::uint64_t kSystemIntsOffset = 6;
constexpr std::uint64_t kSystemStrsOffset = 4010;
constexpr std::uint64_t kSystemFlagsOffset = 9386;

bool persistIntVar(Engine& engine, int index);
bool persistAllIntVars(Engine& engine);
bool persistStrVar(Engine& engine, int index);
bool persistAllStrVars(Engine& engine);
bool persistReadFlags(Engine& engine);
bool createSystemSave(Engine& engine);
// Reads the persistent variables and the read-message flags back; creates the file from
// memory when it is missing.
bool loadSystemSave(Engine& engine);

}  // namespace morvanta
