/*
 * Holds each slider's position as 100 minus its volume, so the top of an inverted slider is full
 * volume. The three positions share one order with kSliders and kColumns (music, voice, effects),
 * which slide and controls rely on to match ids and indices. Only OK writes the volumes back and
 * calls the stored callback.
 */
#include "engine/dialogs/volume_balance_dialog.h"

#include <algorithm>
#include <utility>

#include "common/cp932.h"

namespace morvanta {
namespace {

constexpr int kFullPosition = 100;
constexpr std::array<int, 3> kSliders = {VolumeBalanceDialog::kMusicSlider,
                                         VolumeBalanceDialog::kVoiceSlider,
                                         VolumeBalanceDialog::kEffectSlider};

// Each slider's frame, slider and value text, in dialog units.
struct Column {
  int groupId;
  const char* groupText;
  Rect group;
  Rect slider;
  int valueId;
  Rect value;
};
constexpr std::array<Column, 3> kColumns = {{
    {1024, " BGM ", {15, 7, 51, 141}, {22, 19, 44, 123}, 1026, {22, 126, 45, 136}},
    {1025, " Voice ", {57, 7, 93, 142}, {64, 19, 86, 123}, 1027, {64, 126, 87, 136}},
    {1028, " SE ", {99, 7, 134, 142}, {105, 19, 127, 123}, 1029, {106, 126, 129, 136}},
}};

}  // namespace

VolumeBalanceDialog::VolumeBalanceDialog(UserSettings& settings, std::function<void()> stored)
    : settings_(settings), stored_(std::move(stored)) {
  const UserSettings& s = settings;
  positions_ = {kFullPosition - s.bgmVolume, kFullPosition - s.voiceVolume,
                kFullPosition - s.effectVolume};
  // Volumes outside 0..100 are clamped through their positions: a volume of 130 gives -30, stored
  // as 0 and shown as 100.
  for (int& p : positions_) p = std::clamp(p, 0, kFullPosition);
}

std::string VolumeBalanceDialog::caption() const {
  return cp932Text("ボリュームバランス調整");
}

std::vector<DialogControl> VolumeBalanceDialog::controls() const {
  std::vector<DialogControl> out = {
      {kOkButton, ControlKind::DefaultButton, {16, 152, 66, 166}, "OK", {}},
      {kCancelButton, ControlKind::Button, {84, 152, 134, 166}, cp932Text("ｷｬﾝｾﾙ"), {}},
  };
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    const Column& c = kColumns[k];
    // The label shows the volume, not the slider position: position 20 reads 80.
    const int volume = kFullPosition - positions_[k];
    out.push_back({c.groupId, ControlKind::GroupBox, c.group, c.groupText, {}});
    out.push_back({kSliders[k], ControlKind::Slider, c.slider, {}, {}, positions_[k]});
    out.push_back({c.valueId, ControlKind::CentredLabel, c.value, std::to_string(volume), {}});
  }
  return out;
}

void VolumeBalanceDialog::press(int controlId) {
  if (controlId == kOkButton) store();
  if (controlId == kOkButton || controlId == kCancelButton) finished_ = true;
}

void VolumeBalanceDialog::slide(int controlId, int position) {
  const auto it = std::ranges::find(kSliders, controlId);
  // Ids other than the three sliders are ignored, and positions beyond the range are clamped to
  // 0..100.
  if (it == kSliders.end()) return;
  positions_[std::size_t(it - kSliders.begin())] = std::clamp(position, 0, kFullPosition);
}

void VolumeBalanceDialog::store() {
  settings_.bgmVolume = kFullPosition - positions_[0];
  settings_.voiceVolume = kFullPosition - positions_[1];
  settings_.effectVolume = kFullPosition - positions_[2];
  // An empty callback is skipped; the settings are changed either way.
  if (stored_) stored_();
}

}  // namespace morvanta
