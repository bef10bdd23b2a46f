#pragma once
// The plain facts the command reference lists beside the catalogue: valid operand values,
// the menu's rows, the message escapes, the environment file's keys and what a game folder
// holds. The assembler cannot reach the engine's own tables, so the lists that have one
// there (the menu rows, the escapes) are compared with it by the tests.

#include <span>
#include <string_view>

namespace morvanta::mvtasm {

// A number and what it means, for the tables of valid values.
struct NamedValue {
  std::string_view value;
  std::string_view meaning;
};

struct ReferenceMenuRow {
  std::string_view caption;  // UTF-8; empty for a separator
  int group;                 // the engine's MenuGroup: 0 plain, 1 switch, 2-5 radio groups
  bool atStart;              // shown when the menu is built
};

struct ReferenceEscape {
  std::string_view written;  // as the message source holds it
  std::string_view example;  // a complete use, which the message parser must accept
  std::string_view meaning;
};

struct EnvironmentKey {
  std::string_view section;
  std::string_view key;
  std::string_view values;
};

std::span<const NamedValue> transitionKinds();
std::span<const NamedValue> characterPositions();
std::span<const NamedValue> colourSlots();
std::span<const NamedValue> menuRowModes();
std::span<const NamedValue> menuSettingGroups();
std::span<const NamedValue> menuGroupNames();  // by ReferenceMenuRow::group
std::span<const ReferenceMenuRow> referenceMenuRows();
std::span<const ReferenceEscape> referenceEscapes();
std::span<const EnvironmentKey> environmentKeys();
std::span<const NamedValue> gameFolderFiles();
std::span<const NamedValue> linkEntryForms();

}  // namespace morvanta::mvtasm
