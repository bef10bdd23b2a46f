/*
 * Builds the intro and progress pages, hands each button click to the wizard, and turns the
 * wizard's CP932 texts into Qt strings. The pages are built before wizard_.start() runs, because
 * start writes the title and readme through the labels those pages create.
 */
#include "scenario-updater/scenario_window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "common/cp932.h"
#include "scenario-updater/scenario_texts.h"
#include "updater/wizard_ui.h"

namespace morvanta {

namespace text = scenario_text;

ScenarioWindow::ScenarioWindow(std::filesystem::path ownFolder, DriveMap drives)
    : WizardWindow("TmvtSUpdtMain"), wizard_(*this, std::move(ownFolder), std::move(drives)) {
  // The lambda runs on every click, and next() either runs the update or closes the window,
  // depending on the wizard's step.
  arrange({introPage(), progressPage()}, text::kToolVersion, text::kPublisher,
          [this] { wizard_.next(); });
  wizard_.start();
}

QWidget* ScenarioWindow::introPage() {
  QWidget* w = namedPage("tcPage1");
  auto* layout = new QVBoxLayout(w);
  title_ = headline("lblSoft");
  layout->addWidget(title_);
  layout->addWidget(new QLabel(fromUtf8(text::kIntroTail)));
  layout->addWidget(new QLabel(fromUtf8(text::kChanges)));
  readme_ = readOnlyMemo("mmReadMe", true);
  layout->addWidget(readme_, 1);
  return w;
}

QWidget* ScenarioWindow::progressPage() {
  QWidget* w = namedPage("tcPage2");
  auto* layout = new QVBoxLayout(w);
  log_ = readOnlyMemo("mmComplete", false);
  layout->addWidget(log_);
  return w;
}

void ScenarioWindow::setTitle(const std::string& title) {
  title_->setText(fromCp932(title));
}

void ScenarioWindow::setCaption(const std::string& caption) {
  setWindowTitle(fromCp932(caption));
  // The application display name is set here as well, so the program takes its name from the game
  // title in Update.inf.
  QApplication::setApplicationDisplayName(fromCp932(caption));
}

void ScenarioWindow::setReadme(const std::string& text) {
  readme_->setPlainText(fromCp932(text));
}

void ScenarioWindow::appendLine(const std::string& line) {
  log_->appendPlainText(fromCp932(line));
}

void ScenarioWindow::replaceLastLine(const std::string& line) {
  QTextCursor cursor(log_->document()->lastBlock());
  cursor.select(QTextCursor::BlockUnderCursor);
  // Moving to the block's start, then to its end with the anchor kept, selects exactly the last
  // line's text without the separator before it, so insertText overwrites that line in place.
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(fromCp932(line));
}

void ScenarioWindow::clearLog() {
  log_->clear();
}

}  // namespace morvanta
