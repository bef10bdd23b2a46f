#pragma once
// The player's sound switches: the menu's BGM, voice and sound-effect rows.

namespace morvanta {

struct Engine;

// Each switch acts on what sounds and writes its [UserSetting] key ("BGM", "Voice", "SE").
void setMusicSwitch(Engine& engine, bool on);
void setVoiceSwitch(Engine& engine, bool on);
void setEffectSwitch(Engine& engine, bool on);

}  // namespace morvanta
