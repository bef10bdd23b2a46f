#pragma once

#include <filesystem>
#include <string_view>

namespace morvanta {

struct Engine;

enum class DataKind { Scenario, Graphics, Sound, Music };

// Where the data file `name` (CP932, Windows separators) of a kind is read from: the
// game's "Data" folder when installed, else the disc's "SetupData\Data" folder.
std::filesystem::path dataFilePath(const Engine& engine, DataKind kind, std::string_view name);

// The save folder beside the engine (or the one a test runner chose) and a file in it.
std::filesystem::path saveDataPath(const Engine& engine, std::string_view name = {});

}  // namespace morvanta
