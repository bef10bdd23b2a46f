#pragma once

namespace morvanta {

struct Engine;

// Menu command identifiers the engine acts on.
namespace menu_command {
constexpr int kLoad = 6;
constexpr int kVolumeBalance = 13;
constexpr int kMusicSwitch = 10;
constexpr int kVoiceSwitch = 11;
constexpr int kEffectSwitch = 28;
constexpr int kWindowMode = 18;
constexpr int kFullScreen = 19;
}  // namespace menu_command

// A command chosen from the menu (or posted by the scenario as if it had been).
void handleMenuCommand(Engine& engine, int id);

}  // namespace morvanta
