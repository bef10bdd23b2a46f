#pragma once
// The numbered game saves on disk: writing one, reading one back into the running game,
// and the line that describes a slot in the save/load list.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/dialogs/save_load_dialog.h"
#include "engine/dialogs/save_slots.h"

namespace morvanta {

struct Engine;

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

// The saves as the save/load dialog sees them.
class GameSaveSlots : public SaveSlots {
 public:
  explicit GameSaveSlots(Engine& engine) : engine_(engine) {}
  SlotDescription describe(int slot) const override { return describeSlot(engine_, slot); }
  bool save(int slot, std::string_view comment) override {
    return saveGame(engine_, slot, comment);
  }
  bool load(int slot) override { return loadGame(engine_, slot); }

 private:
  Engine& engine_;
};

// Shows the save/load dialog over the main window; true when it ended with a successful
// load.
bool openSaveLoadDialog(Engine& engine, SaveLoadMode mode);

}  // namespace morvanta
