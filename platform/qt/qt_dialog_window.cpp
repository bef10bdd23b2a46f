#include "platform/qt/qt_dialog_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <algorithm>

#include "platform/qt/qt_dialog_controls.h"
#include "platform/qt/qt_dialog_font.h"
#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

QFont modelFont(const DialogModel& model) {
  return dialogFont(qtTextFromCp932(model.fontFace()), model.fontPoints());
}

bool showsButton(const std::vector<DialogControl>& controls, int id) {
  return std::any_of(controls.begin(), controls.end(), [id](const DialogControl& control) {
    return control.id == id &&
           (control.kind == ControlKind::Button || control.kind == ControlKind::DefaultButton);
  });
}

std::vector<ControlKind> kindsOf(const std::vector<DialogControl>& controls) {
  std::vector<ControlKind> kinds;
  kinds.reserve(controls.size());
  for (const DialogControl& control : controls) kinds.push_back(control.kind);
  return kinds;
}

}  // namespace

QtDialogWindow::QtDialogWindow(DialogModel& model, QWidget* parent)
    : QDialog(parent, kDialogFlags), model_(model), units_(modelFont(model)) {
  setFont(modelFont(model));
  setWindowTitle(qtTextFromCp932(model.caption()));
  setFixedSize(units_.toPixels(model.size()));
  rebuild(model.controls());
}

void QtDialogWindow::reject() {
  act([this] { model_.press(kCancelButton); });
}

void QtDialogWindow::closeEvent(QCloseEvent* event) {
  // Only the model may end the dialog, and its end has hidden it already.
  event->setAccepted(!isVisible());
  if (event->isAccepted()) return;
  const int button = closeBoxButton();
  act([this, button] { model_.press(button); });
}

void QtDialogWindow::keyPressEvent(QKeyEvent* event) {
  // Without a window manager nobody else turns Alt+F4 into a close request.
  if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The dialog's own close button; a dialog that has neither it nor Cancel (the version
// dialog) is left by its OK button alone.
int QtDialogWindow::closeBoxButton() const {
  const int close = model_.closeButton();
  const std::vector<DialogControl> controls = model_.controls();
  if (showsButton(controls, close) || !showsButton(controls, kOkButton)) return close;
  return kOkButton;
}

void QtDialogWindow::rebuild(const std::vector<DialogControl>& controls) {
  // The widget whose signal led here may still be on the call stack.
  for (QWidget* widget : widgets_) {
    widget->hide();
    widget->deleteLater();
  }
  widgets_.clear();
  for (const DialogControl& control : controls) {
    QWidget* widget = createControlWidget(control, units_, *this);
    connectControl(*widget, control);
    widget->show();
    if (control.focused) widget->setFocus();
    widgets_.push_back(widget);
  }
  kinds_ = kindsOf(controls);
}

void QtDialogWindow::connectControl(QWidget& widget, const DialogControl& control) {
  const int id = control.id;
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    connect(button, &QAbstractButton::clicked, this,
            [this, id] { act([this, id] { model_.press(id); }); });
  } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, id](int index) { act([this, id, index] { model_.select(id, index); }); });
  } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    // The player's selection, not the current row that a list takes on getting the focus.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
      const int row = list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems()[0]);
      if (row >= 0) act([this, id, row] { model_.select(id, row); });
    });
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
      act([this, id, &text] { model_.editText(id, cp932FromQtText(text)); });
    });
  } else if (auto* slider = qobject_cast<QSlider*>(&widget)) {
    connect(slider, &QSlider::valueChanged, this, [this, id](int position) {
      act([this, id, position] { model_.slide(id, position); });
    });
  }
}

void QtDialogWindow::refresh() {
  if (model_.finished()) {
    QDialog::done(QDialog::Accepted);
    return;
  }
  const std::vector<DialogControl> controls = model_.controls();
  // Resource identifiers repeat (static texts share one), so widgets follow the list's
  // order; a list of another shape is drawn afresh.
  if (kindsOf(controls) != kinds_) {
    rebuild(controls);
    return;
  }
  for (std::size_t i = 0; i < controls.size(); ++i) updateControlWidget(*widgets_[i], controls[i]);
}

}  // namespace morvanta
