#pragma once
// The version record of an engine file. Our engine carries it in an ELF section of its own
// (see engine/resources/version_record.cpp): a magic line, then pairs of NUL-terminated
// name and value strings, as a Windows version resource would hold them. Reading parses the
// file; the file is never run.

#include <filesystem>
#include <string>
#include <string_view>

// The section the engine's record lives in; the engine names it in its section attribute.
#define MORVANTA_VERSION_SECTION ".morvanta.version"

// The engine's file names: the plain build and the one that plays media. Windows builds
// carry the ".exe" ending, builds here do not; messages naming the file use these too.
#ifdef _WIN32
#define MORVANTA_EXECUTABLE_SUFFIX ".exe"
#else
#define MORVANTA_EXECUTABLE_SUFFIX ""
#endif
#define MORVANTA_ENGINE_FILE "morvanta" MORVANTA_EXECUTABLE_SUFFIX
#define MORVANTA_MEDIA_ENGINE_FILE "morvantaw" MORVANTA_EXECUTABLE_SUFFIX

namespace morvanta {

inline constexpr std::string_view kVersionMagic{"MVTVER1\0", 8};

// Ten fields, CP932, each cut to 255 bytes like the 256-byte buffers they stand for. All
// empty when the file carries no record.
struct VersionRecord {
  std::string companyName;
  std::string fileDescription;
  std::string fileVersion;
  std::string internalName;
  std::string legalCopyright;
  std::string originalFilename;
  std::string productName;
  std::string versionText;  // from ProductVersion, see versionTextOf
  std::string spare;
  std::string specialBuild;

  bool operator==(const VersionRecord&) const = default;
};

// "2, 0, 1, 0" → "2.01": the first token, a point, then the second and third tokens, the
// tokens being what lies between commas and spaces. Empty when there is no token.
std::string versionTextOf(std::string_view productVersion);

// The record from the bytes of the section (magic, then name/value pairs).
VersionRecord parseVersionSection(std::string_view section);

// The record of an engine file; empty when the file is missing, not ELF, damaged or
// without the section.
VersionRecord readVersionRecord(const std::filesystem::path& file);

}  // namespace morvanta
