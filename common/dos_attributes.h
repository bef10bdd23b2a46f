#pragma once
// File attributes the way Windows programs see them under Wine: every file is archived,
// every folder is a directory; hidden and system come from the `user.DOSATTRIB` extended
// attribute as Wine and Samba store it ("0x22" as text; its archive bit, even "0x0", is
// not looked at); read-only is a file nobody may write.
//
// Also the copy that stands in for CopyFile over an existing file: the new content goes to
// a temporary file beside the target, which replaces the target only when complete, so a
// failed copy leaves the old file whole.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace morvanta {

inline constexpr std::uint32_t kAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kAttributeHidden = 0x02;
inline constexpr std::uint32_t kAttributeSystem = 0x04;
inline constexpr std::uint32_t kAttributeDirectory = 0x10;
inline constexpr std::uint32_t kAttributeArchive = 0x20;

// The attributes of the file or folder itself (a symbolic link is not followed), or
// nullopt when it does not exist.
std::optional<std::uint32_t> dosAttributes(const std::filesystem::path& path);

// Leaves the archive bit alone as the only one: read-only, hidden and system are cleared.
bool setArchiveOnly(const std::filesystem::path& path);

// Stores `attributes` as Wine does: read-only as the write permissions (ignored for a
// folder), the extended attribute written only for a hidden or system file and removed
// otherwise. False when the file is missing or the file system refuses.
// A symbolic link is left alone (the file it points to is not touched).
bool setDosAttributes(const std::filesystem::path& path, std::uint32_t attributes);

// Copies `source` over `target` (created when missing). The target ends up either as it
// was or as a complete copy carrying the source's permission bits. A source that is not a
// plain file (a folder, a FIFO, a device) fails the copy at once. A link named `target` is
// replaced, never written through; the folders on the way are taken as they are, so a caller
// that must stay inside a folder resolves them first.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace morvanta
