#pragma once
// What the save/load dialog needs of the numbered saves. The dialogs sit beneath the
// saves, so the saves hand the dialog this view of themselves (GameSaveSlots).

#include <string>
#include <string_view>

namespace morvanta {

struct SlotDescription {
  std::string text;  // CP932: "(no data)", or the date, time and comment
  bool hasData = false;
};

class SaveSlots {
 public:
  virtual ~SaveSlots() = default;
  virtual SlotDescription describe(int slot) const = 0;
  // False when the slot could not be written; its earlier save is then kept.
  virtual bool save(int slot, std::string_view comment) = 0;
  // False when the slot could not be read back; the running game is then unchanged.
  virtual bool load(int slot) = 0;
};

}  // namespace morvanta
