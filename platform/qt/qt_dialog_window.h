#pragma once

#include <QDialog>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/qt_dialog_units.h"

namespace morvanta {

// A modal dialog drawn from a model: one widget per control the model lists, every action
// of the player handed to the model, and the widgets brought up to date afterwards. Only
// the model ends the dialog. Its frame has a close box but no minimise or maximise box.
class QtDialogWindow final : public QDialog {
 public:
  QtDialogWindow(DialogModel& model, QWidget* parent);

  // The control widgets in the model's order, for tests.
  const std::vector<QWidget*>& controlWidgets() const { return widgets_; }

 protected:
  // Esc: the model decides what Cancel means.
  void reject() override;
  // The window manager's close box and Alt+F4: what the dialog's own close button does.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void rebuild(const std::vector<DialogControl>& controls);
  void connectControl(QWidget& widget, const DialogControl& control);
  int closeBoxButton() const;
  // Called after every action: closes the dialog once the model has finished, otherwise
  // shows what the model now says.
  void refresh();
  template <typename Action>
  void act(Action&& action) {
    action();
    refresh();
  }

  DialogModel& model_;
  DialogUnits units_;
  std::vector<QWidget*> widgets_;
  std::vector<ControlKind> kinds_;
};

}  // namespace morvanta
