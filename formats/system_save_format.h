#pragma once
// The system save file "Save00.dat": every variable and the read-message flags, of which
// only the persistent variables and the flags are ever read back.
//
// Layout (little-endian): "MSVD", u16 version 201, 1001 x i32 integer variables,
// 21 x 256-byte string buffers, u32 flag size L, L flag bytes. Numbered game saves share
// the magic and the version.

#include <cstdint>

namespace morvanta {

constexpr std::uint16_t kSaveVersion = 201;
constexpr std::uint64_t kSaveHeaderSize = 6;
constexpr std::uint64_t kSystemIntsOffset = 6;
constexpr std::uint64_t kSystemStrsOffset = 4010;
constexpr std::uint64_t kSystemFlagsOffset = 9386;

}  // namespace morvanta
