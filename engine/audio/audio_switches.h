#pragma once
// The player's sound switches (the menu's BGM, voice and sound-effect rows), the sound
// devices' life with the main window, and silencing everything at once.

namespace morvanta {

struct Engine;
class StartupTrace;

// Each switch acts on what sounds and writes its [UserSetting] key ("BGM", "Voice", "SE").
void setMusicSwitch(Engine& engine, bool on);
void setVoiceSwitch(Engine& engine, bool on);
void setEffectSwitch(Engine& engine, bool on);

// The MIDI player, then the mixer, on the platform's sound device (none: both inert).
// `trace` (optional) hears when the MIDI instruments are in.
void createAudioDevices(Engine& engine, StartupTrace* trace = nullptr);
// Everything that sounds stops; the effect list goes with the devices.
void releaseAudioDevices(Engine& engine);

}  // namespace morvanta
