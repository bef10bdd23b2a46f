#pragma once

#include "engine/state/menu_table.h"

namespace morvanta {

// Menu command identifiers the engine acts on.
namespace menu_command {
constexpr MenuCommandId kLoad{6};
constexpr MenuCommandId kReturnToTitle{8};
constexpr MenuCommandId kExit{9};
constexpr MenuCommandId kMusicSwitch{10};
constexpr MenuCommandId kVoiceSwitch{11};
constexpr MenuCommandId kVolumeBalance{13};
constexpr MenuCommandId kNoWait{14};  // to kSlow: message speeds 0 to 3
constexpr MenuCommandId kSlow{17};
constexpr MenuCommandId kWindowMode{18};
constexpr MenuCommandId kFullScreen{19};
constexpr MenuCommandId kVersion{20};
constexpr MenuCommandId kMakerPage{22};
constexpr MenuCommandId kSupportPage{23};
constexpr MenuCommandId kSkipReadOnly{26};
constexpr MenuCommandId kSkipUnread{27};
constexpr MenuCommandId kEffectSwitch{28};
constexpr MenuCommandId kNoEffects{32};  // to kEffectsUncut: GEffSkip 0 to 3
constexpr MenuCommandId kEffectsUncut{35};
}  // namespace menu_command

}  // namespace morvanta
