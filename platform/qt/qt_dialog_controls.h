#pragma once

#include "platform/dialog.h"
#include "platform/qt/qt_dialog_units.h"

class QWidget;

namespace morvanta {

// The Qt widget that draws a control of the given kind, placed at the control's bounds
// and showing its state; owned by `parent`.
QWidget* createControlWidget(const DialogControl& control, const DialogUnits& units,
                             QWidget& parent);

// Brings a widget made by createControlWidget up to the control's current state without
// letting it report the change as the player's action.
void updateControlWidget(QWidget& widget, const DialogControl& control);

}  // namespace morvanta
