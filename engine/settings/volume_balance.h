#pragma once
// The menu's volume balance row: the dialog, and what its OK does to the game.

namespace morvanta {

struct Engine;

// Writes the three volumes into [UserSetting] and applies them to what is sounding.
void storeVolumeSettings(Engine& engine);
void openVolumeBalanceDialog(Engine& engine);

}  // namespace morvanta
