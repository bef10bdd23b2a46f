/*
 * Maps the script names of dialog text fields and volume sliders to control identifiers and back,
 * through two small tables searched in order. It also converts between the sliders' inverted
 * positions and the percent the player sees.
 */
#include "engine/runner/dialog_names.h"

#include <array>

#include "engine/dialogs/name_input_dialog.h"
#include "engine/dialogs/save_load_dialog.h"
#include "engine/dialogs/volume_balance_dialog.h"

namespace morvanta {
namespace {

// One script name and the control identifier it stands for.
struct Named {
  std::string_view name;
  int id;
};

// The names follow what the player sees: the volume sliders' frames say BGM, Voice and SE.
constexpr std::array<Named, 4> kFields = {{{"name", NameInputDialog::kSingleField},
                                           {"first", NameInputDialog::kFirstPartField},
                                           {"second", NameInputDialog::kSecondPartField},
                                           {"comment", SaveLoadDialog::kCommentField}}};
constexpr std::array<Named, 3> kSliders = {{{"bgm", VolumeBalanceDialog::kMusicSlider},
                                            {"voice", VolumeBalanceDialog::kVoiceSlider},
                                            {"se", VolumeBalanceDialog::kEffectSlider}}};

constexpr int kFullPosition = 100;

template <std::size_t N>
std::optional<int> idOf(const std::array<Named, N>& table, std::string_view name) {
  // Linear search: the first entry with the name wins, and an unknown name gives nothing.
  for (const Named& n : table) {
    if (n.name == name) return n.id;
  }
  return std::nullopt;
}

template <std::size_t N>
std::string_view nameOf(const std::array<Named, N>& table, int id) {
  for (const Named& n : table) {
    if (n.id == id) return n.name;
  }
  return {};
}

template <std::size_t N>
std::string namesOf(const std::array<Named, N>& table) {
  std::string out;
  // Joins the names with a comma and a space, giving "bgm, voice, se" for the sliders.
  for (const Named& n : table) out += (out.empty() ? "" : ", ") + std::string(n.name);
  return out;
}

}  // namespace

std::optional<int> namedField(std::string_view name) {
  return idOf(kFields, name);
}

std::optional<int> namedSlider(std::string_view name) {
  return idOf(kSliders, name);
}

std::string fieldNames() {
  return namesOf(kFields);
}

std::string sliderNames() {
  return namesOf(kSliders);
}

std::string_view controlName(int id, ControlKind kind) {
  // The kind picks the table because identifiers repeat across dialogs; any other kind has no
  // names.
  if (kind == ControlKind::Edit) return nameOf(kFields, id);
  if (kind == ControlKind::Slider) return nameOf(kSliders, id);
  return {};
}

int sliderPositionForPercent(int percent) {
  // Position and percent mirror each other around 100, so 80 percent is position 20, and position
  // 20 reads back as 80.
  return kFullPosition - percent;
}

int sliderPercentAt(int position) {
  return kFullPosition - position;
}

}  // namespace morvanta
