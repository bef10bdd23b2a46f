#pragma once

namespace morvanta {

// The player's settings from [UserSetting], kept in memory and written back on change.
struct UserSettings {
  int bgmVolume = 50;
  int voiceVolume = 50;
  int effectVolume = 50;
  int musicOn = 1;
  int voiceOn = 1;
  int effectsOn = 1;
  int messageSpeed = 2;  // 0 no wait, 1 fast, 2 normal, 3 slow
  int displayMode = 0;   // 0 window, 1 full screen (the selected display row)
  int msgSkip = 1;       // 1: Ctrl skips read messages only
  int effectSkip = 1;    // GEffSkip 0..3
  // Not the player's but the game's, from [Morvanta] WrapAtSpaces: its messages wrap at
  // spaces (a translation). Read at start-up only; no save and no write-back holds it.
  bool wrapAtSpaces = false;
};

}  // namespace morvanta
