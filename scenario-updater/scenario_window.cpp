#include "scenario-updater/scenario_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "common/cp932.h"
#include "scenario-updater/scenario_texts.h"
#include "updater/wizard_ui.h"

namespace morvanta {
namespace {

namespace text = scenario_text;

QPlainTextEdit* memo(const char* name, bool horizontal) {
  auto* m = new QPlainTextEdit;
  m->setObjectName(name);
  m->setReadOnly(true);
  m->setFont(japaneseFont("ＭＳ ゴシック", "MS Gothic"));
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (horizontal) {
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  return m;
}

}  // namespace

ScenarioWindow::ScenarioWindow(std::filesystem::path ownFolder, DriveMap drives)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      wizard_(*this, std::move(ownFolder), std::move(drives)) {
  setObjectName("TmvtSUpdtMain");
  setFont(japaneseFont("ＭＳ Ｐゴシック", "MS PGothic"));
  pages_ = new QStackedWidget;
  pages_->addWidget(introPage());
  pages_->addWidget(progressPage());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(footer());
  setFixedSize(440, 340);
  wizard_.start();
}

QWidget* ScenarioWindow::introPage() {
  auto* w = new QWidget;
  w->setObjectName("tcPage1");
  auto* layout = new QVBoxLayout(w);
  title_ = new QLabel;
  title_->setObjectName("lblSoft");
  title_->setAlignment(Qt::AlignCenter);
  QFont big = title_->font();
  big.setPixelSize(16);
  big.setBold(true);
  title_->setFont(big);
  layout->addWidget(title_);
  layout->addWidget(new QLabel(fromUtf8(text::kIntroTail)));
  layout->addWidget(new QLabel(fromUtf8(text::kChanges)));
  readme_ = memo("mmReadMe", true);
  layout->addWidget(readme_, 1);
  return w;
}

QWidget* ScenarioWindow::progressPage() {
  auto* w = new QWidget;
  w->setObjectName("tcPage2");
  auto* layout = new QVBoxLayout(w);
  log_ = memo("mmComplete", false);
  layout->addWidget(log_);
  return w;
}

QWidget* ScenarioWindow::footer() {
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* names = new QVBoxLayout;
  names->addWidget(new QLabel(fromUtf8(text::kToolVersion)));
  names->addWidget(new QLabel(fromUtf8(text::kPublisher)));
  layout->addLayout(names, 1);
  next_ = new QPushButton;
  next_->setObjectName("btnNext");
  connect(next_, &QPushButton::clicked, this, [this] { wizard_.next(); });
  layout->addWidget(next_);
  return w;
}

void ScenarioWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (const QScreen* s = screen()) {
    const QRect area = s->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void ScenarioWindow::setTitle(const std::string& title) {
  title_->setText(fromCp932(title));
}

void ScenarioWindow::setCaption(const std::string& caption) {
  setWindowTitle(fromCp932(caption));
  QApplication::setApplicationDisplayName(fromCp932(caption));
}

void ScenarioWindow::setReadme(const std::string& text) {
  readme_->setPlainText(fromCp932(text));
}

void ScenarioWindow::showPage(ScenarioPage page) {
  pages_->setCurrentIndex(int(page) - 1);
}

void ScenarioWindow::setButtonCaption(const std::string& caption) {
  next_->setText(fromCp932(caption));
}

void ScenarioWindow::setButtonEnabled(bool enabled) {
  next_->setEnabled(enabled);
}

void ScenarioWindow::appendLine(const std::string& line) {
  log_->appendPlainText(fromCp932(line));
}

void ScenarioWindow::replaceLastLine(const std::string& line) {
  QTextCursor cursor(log_->document()->lastBlock());
  cursor.select(QTextCursor::BlockUnderCursor);
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(fromCp932(line));
}

void ScenarioWindow::clearLog() {
  log_->clear();
}

void ScenarioWindow::keepResponsive() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ScenarioWindow::closeWindow() {
  QWidget::close();
}

}  // namespace morvanta
