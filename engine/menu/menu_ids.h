#pragma once

namespace morvanta {

// Menu command identifiers the engine acts on.
namespace menu_command {
constexpr int kLoad = 6;
constexpr int kReturnToTitle = 8;
constexpr int kExit = 9;
constexpr int kMusicSwitch = 10;
constexpr int kVoiceSwitch = 11;
constexpr int kVolumeBalance = 13;
constexpr int kNoWait = 14;  // to kSlow: message speeds 0 to 3
constexpr int kSlow = 17;
constexpr int kWindowMode = 18;
constexpr int kFullScreen = 19;
constexpr int kVersion = 20;
constexpr int kMakerPage = 22;
constexpr int kSupportPage = 23;
constexpr int kSkipReadOnly = 26;
constexpr int kSkipUnread = 27;
constexpr int kEffectSwitch = 28;
constexpr int kNoEffects = 32;  // to kEffectsUncut: GEffSkip 0 to 3
constexpr int kEffectsUncut = 35;
}  // namespace menu_command

}  // namespace morvanta
