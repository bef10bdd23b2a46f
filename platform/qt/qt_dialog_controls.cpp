#include "platform/qt/qt_dialog_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "platform/qt/qt_text.h"

namespace morvanta {
namespace {

// The games' sliders are volumes in percent with a tick every ten.
constexpr int kSliderMaximum = 100;
constexpr int kSliderTickInterval = 10;

// A fact too long for its box is drawn smaller, down to this share of the dialog's size,
// rather than cut at the box's edge; the step by which it shrinks, in points.
constexpr double kSmallestFactShare = 0.6;
constexpr double kFactShrinkStep = 0.25;
// What QLineEdit keeps free around its text inside the frame: a margin of 2 on each side
// and the caret's pixel.
constexpr int kLineEditTextInset = 2 * 2 + 1;

QStringList itemTexts(const DialogControl& control) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(control.items.size()));
  for (const std::string& item : control.items) items.append(qtTextFromCp932(item));
  return items;
}

// An edit field limited in CP932 bytes, as the games' fields are: an edit or an input-method
// commit that would not fit whole is refused.
class Cp932ByteLimit final : public QValidator {
 public:
  Cp932ByteLimit(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int&) const override {
    return cp932FromQtText(input).size() <= std::size_t(maxBytes_) ? Acceptable : Invalid;
  }

 private:
  int maxBytes_;
};

QWidget* newEdit(const DialogControl& control, QWidget& parent) {
  auto* edit = new QLineEdit(&parent);
  if (control.maxBytes > 0) edit->setValidator(new Cp932ByteLimit(control.maxBytes, edit));
  edit->setReadOnly(control.readOnly);
  return edit;
}

// A Windows list box without a horizontal scroll bar cuts long lines at its right edge.
QWidget* newListBox(QWidget& parent) {
  auto* list = new QListWidget(&parent);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

QWidget* newCentredLabel(QWidget& parent) {
  auto* label = new QLabel(&parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* newLabel(QWidget& parent) {
  auto* label = new QLabel(&parent);
  // Windows wraps static text inside its rectangle, starting at the top.
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* newLine(QWidget& parent) {
  auto* line = new QFrame(&parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// An icon from icon-file bytes, or the program's own.
void showIcon(QLabel& label, const DialogControl& control) {
  QPixmap pixmap;
  const auto* bytes = reinterpret_cast<const uchar*>(control.text.data());
  if (control.text.empty() || !pixmap.loadFromData(bytes, uint(control.text.size()), "ICO")) {
    if (!control.text.empty()) return;
    pixmap = QApplication::windowIcon().pixmap(label.size());
  }
  // A program without an installed icon shows none (and the toolkit says nothing of it).
  if (pixmap.isNull()) return;
  label.setPixmap(pixmap.scaled(label.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QWidget* newButton(const DialogControl& control, QWidget& parent) {
  auto* button = new QPushButton(&parent);
  button->setDefault(control.kind == ControlKind::DefaultButton);
  return button;
}

QWidget* newSlider(const QRect& bounds, QWidget& parent) {
  const bool vertical = bounds.height() > bounds.width();
  auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, &parent);
  slider->setRange(0, kSliderMaximum);
  slider->setTickPosition(QSlider::TicksBothSides);
  slider->setTickInterval(kSliderTickInterval);
  slider->setPageStep(kSliderTickInterval);
  // A Windows trackbar has its lowest position at the top, and Up moves towards it.
  slider->setInvertedAppearance(vertical);
  slider->setInvertedControls(vertical);
  return slider;
}

QWidget* newWidget(const DialogControl& control, const QRect& bounds, QWidget& parent) {
  switch (control.kind) {
    case ControlKind::Label:
      return newLabel(parent);
    case ControlKind::DropDownList:
      return new QComboBox(&parent);
    case ControlKind::Button:
    case ControlKind::DefaultButton:
      return newButton(control, parent);
    case ControlKind::ListBox:
      return newListBox(parent);
    case ControlKind::Edit:
      return newEdit(control, parent);
    case ControlKind::Slider:
      return newSlider(bounds, parent);
    case ControlKind::GroupBox:
      return new QGroupBox(&parent);
    case ControlKind::CentredLabel:
      return newCentredLabel(parent);
    case ControlKind::RightLabel: {
      auto* label = static_cast<QLabel*>(newLabel(parent));
      label->setAlignment(Qt::AlignRight | Qt::AlignTop);
      return label;
    }
    case ControlKind::ReadOnlyEdit: {
      auto* edit = new QLineEdit(&parent);
      edit->setReadOnly(true);
      return edit;
    }
    case ControlKind::Icon:
      return new QLabel(&parent);
    case ControlKind::Line:
      return newLine(parent);
  }
  return new QLabel(&parent);
}

void updateItems(QComboBox& combo, const DialogControl& control) {
  const QStringList items = itemTexts(control);
  QStringList shown;
  for (int i = 0; i < combo.count(); ++i) shown.append(combo.itemText(i));
  // Refilling an unchanged list would close it under the player's pointer.
  if (shown != items) {
    combo.clear();
    combo.addItems(items);
  }
  combo.setCurrentIndex(control.selected);
}

void updateItems(QListWidget& list, const DialogControl& control) {
  const QStringList items = itemTexts(control);
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown.append(list.item(i)->text());
  if (shown != items) {
    list.clear();
    list.addItems(items);
  }
  list.setCurrentRow(control.selected);
}

// The width a line edit's text has inside its frame.
int textRoom(const QLineEdit& edit) {
  QStyleOptionFrame frame;
  frame.initFrom(&edit);
  frame.rect = edit.rect();
  frame.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit);
  const QMargins margins = edit.textMargins();
  return contents.width() - margins.left() - margins.right() - kLineEditTextInset;
}

// A read-only fact (the processor line of the version dialog, say) is shown whole in its
// box: in the dialog's font where it fits, else in the largest smaller size that does. The
// edit must have its parent and its place.
void fitFactToBox(QLineEdit& edit) {
  const QFont dialog = edit.parentWidget()->font();
  const int room = textRoom(edit);
  QFont font = dialog;
  const double smallest = dialog.pointSizeF() * kSmallestFactShare;
  while (QFontMetrics(font).horizontalAdvance(edit.text()) > room &&
         font.pointSizeF() - kFactShrinkStep >= smallest) {
    font.setPointSizeF(font.pointSizeF() - kFactShrinkStep);
  }
  edit.setFont(font);
}

void updateText(QLineEdit& edit, const DialogControl& control) {
  const QString text = qtTextFromCp932(control.text);
  // Setting the same text again would move the caret under the player's typing.
  if (edit.text() == text) return;
  edit.setText(text);
  if (!edit.isReadOnly()) return;
  if (edit.parentWidget() != nullptr && edit.parentWidget()->font().pointSizeF() > 0) {
    fitFactToBox(edit);
  }
  // A fact still too long for its box is read from its start.
  edit.setCursorPosition(0);
}

}  // namespace

QWidget* createControlWidget(const DialogControl& control, const DialogUnits& units,
                             QWidget& parent) {
  const QRect bounds = units.toPixels(control.bounds);
  QWidget* widget = newWidget(control, bounds, parent);
  widget->setGeometry(bounds);
  // A drop-down list's rectangle includes its dropped list; only one line shows.
  if (control.kind == ControlKind::DropDownList) {
    widget->resize(bounds.width(), widget->sizeHint().height());
  }
  updateControlWidget(*widget, control);
  return widget;
}

void updateControlWidget(QWidget& widget, const DialogControl& control) {
  const QSignalBlocker quiet(widget);
  widget.setEnabled(control.enabled);
  if (control.kind == ControlKind::Icon) {
    if (auto* icon = qobject_cast<QLabel*>(&widget)) showIcon(*icon, control);
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(withoutMnemonics(qtTextFromCp932(control.text)));
  } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    button->setText(qtTextFromCp932(control.text));
  } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    updateItems(*combo, control);
  } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    updateItems(*list, control);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    updateText(*edit, control);
  } else if (auto* slider = qobject_cast<QSlider*>(&widget)) {
    slider->setValue(control.selected);
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    group->setTitle(qtTextFromCp932(control.text));
  }
}

}  // namespace morvanta
