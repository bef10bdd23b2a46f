#pragma once
// The names a runner script gives the text fields and sliders of the engine's dialogs, so
// that a script says `dialog text name Yuu` or `dialog slider bgm 80` rather than a
// resource number. Control numbers repeat across dialogs; a name belongs to one kind.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace morvanta {

// The control a field name stands for: name (the one-field name input), first and second
// (the name in two parts), comment (the save dialog's comment).
std::optional<int> namedField(std::string_view name);

// The slider a name stands for: bgm, voice or se of the volume balance dialog.
std::optional<int> namedSlider(std::string_view name);

// The names above, for messages: "name, first, second, comment".
std::string fieldNames();
std::string sliderNames();

// The name of a dialog's control, empty for a control without one.
std::string_view controlName(int id, ControlKind kind);

// The volume sliders stand upside down: the top, position 0, is full volume. The dialog
// shows the player the percent, and scripts give that.
int sliderPositionForPercent(int percent);
int sliderPercentAt(int position);

}  // namespace morvanta
