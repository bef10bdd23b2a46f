#include "platform/qt/qt_dialogs.h"

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_main_window.h"

namespace morvanta {

void QtDialogs::runModal(DialogModel& model) {
  if (model.finished()) return;
  useEngineIcon();
  QtDialogWindow dialog(model, window_.widget());
  dialog.exec();
  // Only the model closes the dialog; should anything else have ended Qt's loop, the
  // caller is still promised a finished model.
  if (!model.finished()) model.abandon();
}

}  // namespace morvanta
