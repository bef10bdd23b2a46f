#pragma once
// The volume balance dialog: one inverted vertical slider each for music, voices and
// sound effects (the top is full volume). OK stores the three volumes in the player's
// settings and calls `stored` (which writes and applies them); Cancel changes nothing.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/dialogs/engine_dialog.h"
#include "engine/state/player_settings.h"

namespace morvanta {

class VolumeBalanceDialog : public EngineDialog {
 public:
  static constexpr int kMusicSlider = 1021;
  static constexpr int kVoiceSlider = 1022;
  static constexpr int kEffectSlider = 1023;

  VolumeBalanceDialog(UserSettings& settings, std::function<void()> stored);

  std::string caption() const override;
  Size size() const override { return {151, 173}; }
  std::vector<DialogControl> controls() const override;

  void select(int, int) override {}
  void press(int controlId) override;
  void slide(int controlId, int position) override;
  bool finished() const override { return finished_; }
  void abandon() override { finished_ = true; }

 private:
  void store();

  UserSettings& settings_;
  std::function<void()> stored_;
  std::array<int, 3> positions_{};  // music, voice, effects: 100 - volume
  bool finished_ = false;
};

}  // namespace morvanta
