/*
 * Builds the frame both wizards share: its window flags and font, the stacked pages with the
 * footer and next button, and centring on show.
 */
#include "updater/wizard_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "updater/wizard_ui.h"

namespace morvanta {

WizardFrame::WizardFrame(const char* formName)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(formName);
  setFont(japaneseFont("ＭＳ Ｐゴシック", "MS PGothic"));
}

void WizardFrame::arrange(std::initializer_list<QWidget*> pages, std::string_view toolVersion,
                          std::string_view publisher, std::function<void()> next) {
  pages_ = new QStackedWidget;
  for (QWidget* page : pages) pages_->addWidget(page);
  auto* footer = new QWidget;
  auto* footerLayout = new QHBoxLayout(footer);
  footerLayout->setContentsMargins(0, 0, 0, 0);
  auto* names = new QVBoxLayout;
  names->addWidget(new QLabel(fromUtf8(toolVersion)));
  names->addWidget(new QLabel(fromUtf8(publisher)));
  footerLayout->addLayout(names, 1);
  next_ = new QPushButton;
  next_->setObjectName("btnNext");
  // The button calls whatever the window passed in; for the updater that is the wizard's next.
  connect(next_, &QPushButton::clicked, this, std::move(next));
  footerLayout->addWidget(next_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(footer);
  setFixedSize(440, 340);
}

void WizardFrame::showPageNumber(int page) {
  // UpdaterPage numbers start at 1 and the stack at 0: Results, 3, shows index 2.
  pages_->setCurrentIndex(page - 1);
}

void WizardFrame::setNextCaption(const std::string& cp932) {
  next_->setText(fromCp932(cp932));
}

void WizardFrame::setNextEnabled(bool enabled) {
  next_->setEnabled(enabled);
}

void WizardFrame::processAllButInput() {
  // ExcludeUserInputEvents leaves clicks and keys in the queue, so a long step cannot be entered
  // again from the window while it runs.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WizardFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (const QScreen* s = screen()) {
    const QRect area = s->geometry();
    // The frame is centred on its screen each time it is shown: on a 1920 x 1080 screen at 0,0 it
    // moves to 740, 370.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

}  // namespace morvanta
