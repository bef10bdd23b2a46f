#pragma once
// The volume balance dialog: one inverted vertical slider each for music, voices and
// sound effects (the top is full volume). OK stores the three volumes and applies them to
// what is sounding; Cancel changes nothing.

#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace morvanta {

struct Engine;

class VolumeBalanceDialog : public DialogModel {
 public:
  static constexpr int kMusicSlider = 1021;
  static constexpr int kVoiceSlider = 1022;
  static constexpr int kEffectSlider = 1023;

  explicit VolumeBalanceDialog(Engine& engine);

  std::string caption() const override;
  Size size() const override { return {151, 173}; }
  std::string fontFace() const override;
  int fontPoints() const override { return 9; }
  std::vector<DialogControl> controls() const override;

  void select(int, int) override {}
  void press(int controlId) override;
  void slide(int controlId, int position) override;
  bool finished() const override { return finished_; }
  void abandon() override { finished_ = true; }

 private:
  void store();

  Engine& engine_;
  std::array<int, 3> positions_{};  // music, voice, effects: 100 - volume
  bool finished_ = false;
};

void openVolumeBalanceDialog(Engine& engine);

}  // namespace morvanta
