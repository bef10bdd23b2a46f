/*
 * Shows the engine's message boxes as modal QMessageBoxes. The engine's icon, button set and
 * default answer are turned into Qt's values, and the clicked button is turned back into a
 * MessageAnswer. Caption and text go through qtTextFromCp932. The engine's icon is applied before
 * each box. The owner is the active modal dialog or the main window's widget, and exec() blocks in
 * a nested event loop until the box is answered.
 */
#include "platform/qt/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      return QMessageBox::Information;
  }
  // Reached only for a value outside the named cases, and the box then shows no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
  }
  // Reached only for a value outside the named cases: a lone OK button.
  return QMessageBox::Ok;
}

QMessageBox::StandardButton qtButton(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok:
      return QMessageBox::Ok;
    case MessageAnswer::Cancel:
      return QMessageBox::Cancel;
    case MessageAnswer::Yes:
      return QMessageBox::Yes;
    case MessageAnswer::No:
      return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

// What Escape or the box's close button answers, as on Windows.
MessageAnswer escapeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
      return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
      return MessageAnswer::No;
  }
  return MessageAnswer::Ok;
}

// Any other result, such as no recognised button, falls back to the escape answer, so closing a
// Yes/No box returns No.
MessageAnswer answerFor(QMessageBox::StandardButton clicked, MessageButtons buttons) {
  switch (clicked) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return escapeAnswer(buttons);
  }
}

// The buttons speak the language of the games' own texts, as on a Japanese desktop.
void labelButtons(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> labels[] = {
      {QMessageBox::Yes, "はい(&Y)"},
      {QMessageBox::No, "いいえ(&N)"},
      {QMessageBox::Cancel, "キャンセル"},
      {QMessageBox::Ok, "OK"},
  };
  // box.button() is null for buttons the box lacks, so only the buttons present are relabelled.
  for (const auto& [which, label] : labels) {
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(label));
  }
}

}  // namespace

QWidget* QtMessageBoxes::owner(const MessageBoxRequest& request) const {
  // Boxes not owned by the main window get no parent and stand alone.
  if (!request.ownedByMainWindow) return nullptr;
  // A box asked for while a dialog is open answers that dialog: stacked over it, not
  // behind it over the main window.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  // Null before the main window exists, which also gives an unparented box.
  return window_.widget();
}

MessageAnswer QtMessageBoxes::show(const MessageBoxRequest& request) {
  useEngineIcon();
  QWidget* parent = owner(request);
  QMessageBox box(qtIcon(request.icon), qtTextFromCp932(request.caption),
                  qtTextFromCp932(request.text), qtButtons(request.buttons), parent);
  // The games' texts are plain; a '<' must not start markup.
  box.setTextFormat(Qt::PlainText);
  labelButtons(box);
  box.setDefaultButton(qtButton(request.defaultAnswer));
  box.setEscapeButton(qtButton(escapeAnswer(request.buttons)));
  box.exec();
  // The answer is read after exec() returns, from whichever button ended the box.
  return answerFor(box.standardButton(box.clickedButton()), request.buttons);
}

}  // namespace morvanta
