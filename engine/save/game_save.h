#pragma once
// The numbered game saves on disk: writing one, reading one back into the running game,
// and the line that describes a slot in the save/load list.

#include <filesystem>
#include <string>
#include <string_view>

namespace morvanta {

struct Engine;

struct SlotDescription {
  std::string text;  // CP932: "(no data)", or the date, time and comment
  bool hasData = false;
};

// "SaveData\Save%02d.dat" beside the engine; slot 0 is the system save file.
std::filesystem::path gameSavePath(const Engine& engine, int slot);

// Writes the game as it stands, stamped with the local time, into the slot. The new
// file replaces the old one only once it has been written whole: a failed save leaves
// the slot's earlier save as it was.
bool saveGame(Engine& engine, int slot, std::string_view comment);

// Puts the slot's saved game in place of the running one (names, position, variables),
// then takes the persistent variables and the read flags from the system save file. A
// save that cannot be read whole, or whose scenario file or position does not fit, fails
// and changes nothing. The caller silences the sounds and resumes the game.
bool loadGame(Engine& engine, int slot);

SlotDescription describeSlot(const Engine& engine, int slot);

}  // namespace morvanta
