// The version record of this engine build. The engine updater reads it straight from the
// file (it never runs an engine it is about to replace), so the record sits in a section of
// its own and is kept even though nothing in the engine refers to it.

#include "formats/version_record.h"

namespace {

// clang-format off
__attribute__((used, section(MORVANTA_VERSION_SECTION))) const char kVersionRecord[] =
    "MVTVER1\0"
    "CompanyName\0" "Quorbel\0"
    "FileDescription\0" "morvanta\0"
    "FileVersion\0" "2, 0, 1, 0\0"
    "InternalName\0" "morvanta\0"
    "LegalCopyright\0" "Copyright (C) Quorbel\0"
    "OriginalFilename\0" MORVANTA_ENGINE_FILE "\0"
    "ProductName\0" "morvanta\0"
    "ProductVersion\0" "2, 0, 1, 0\0"
    "Comments\0" "\0"
    "SpecialBuild\0" "\0";
// clang-format on

}  // namespace
