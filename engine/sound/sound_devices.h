#pragma once
// The sound devices' life with the main window, and silencing everything at once.

namespace morvanta {

struct Engine;
class StartupTrace;

// The MIDI player, then the mixer, on the platform's sound device (none: both inert).
// `trace` (optional) hears when the MIDI instruments are in.
void createAudioDevices(Engine& engine, StartupTrace* trace = nullptr);
// Everything that sounds stops; the effect list goes with the devices.
void releaseAudioDevices(Engine& engine);

}  // namespace morvanta
