/*
 * Builds the updater's four pages, sends the next button and the game list's row changes to the
 * wizard, and carries out the wizard's view calls. Texts from the wizard are CP932 and go through
 * fromCp932, while the window's own fixed texts are UTF-8 and go through fromUtf8. Paths cross
 * this edge in the local file-name encoding instead. The wizard is built with this window as its
 * view, and the pages are arranged afterwards, in the order that UpdaterPage numbers them.
 */
#include "updater/updater_window.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/cp932.h"
#include "updater/updater_texts.h"
#include "updater/wizard_ui.h"

namespace morvanta {
namespace {

namespace text = updater_text;

// The label has no parent yet; the layout it is added to gives it one.
QLabel* label(std::string_view utf8, const char* name = nullptr) {
  auto* l = new QLabel(fromUtf8(utf8));
  if (name) l->setObjectName(name);
  return l;
}

}  // namespace

// wizard_ only stores the view here, so it can be made before the widgets exist; arrange's page
// order makes Intro, page 1, the first in the stack.
UpdaterWindow::UpdaterWindow(std::filesystem::path ownFolder, DriveMap drives)
    : WizardWindow("TMorvantaUpdate"), wizard_(*this, std::move(ownFolder), std::move(drives)) {
  setWindowTitle(fromUtf8(text::kCaption));
  arrange({introPage(), searchChoicePage(), resultsPage(), finishPage()}, text::kToolVersion,
          text::kPublisher, [this] { wizard_.next(); });
}

QWidget* UpdaterWindow::introPage() {
  QWidget* w = namedPage("tcPage1");
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(label(text::kIntroLead));
  newVersion_ = headline("lblMorvantaVer");
  layout->addWidget(newVersion_);
  layout->addWidget(label(text::kIntroTail));
  layout->addWidget(label(text::kChanges));
  readme_ = readOnlyMemo("mmReadMe", true);
  // Stretch factor 1 gives the notes all the height the labels leave.
  layout->addWidget(readme_, 1);
  return w;
}

QWidget* UpdaterWindow::searchChoicePage() {
  QWidget* w = namedPage("tcPage2");
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(label(text::kSearchLead));
  automatic_ = new QRadioButton(fromUtf8(text::kAutomatic));
  automatic_->setObjectName("rbAuto");
  manual_ = new QRadioButton(fromUtf8(text::kManual));
  manual_->setObjectName("rbUser");
  layout->addSpacing(16);
  // Both buttons share the page as parent, so checking one clears the other; neither is checked
  // until the wizard calls selectAutomaticSearch.
  layout->addWidget(automatic_);
  layout->addWidget(manual_);
  layout->addStretch(1);
  return w;
}

QWidget* UpdaterWindow::resultsPage() {
  QWidget* w = namedPage("tcPage3");
  auto* layout = new QVBoxLayout(w);
  status_ = label("", "lblMsg");
  status_->setWordWrap(true);
  layout->addWidget(status_);
  drive_ = label("", "lblDrive");
  drive_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(drive_);
  layout->addWidget(label(text::kResults));
  games_ = new QListWidget;
  games_->setObjectName("lbMorvanta");
  // Selecting with the keyboard counts as a click, as in a Windows list box.
  connect(games_, &QListWidget::currentRowChanged, this, [this] { wizard_.gameClicked(); });
  layout->addWidget(games_, 1);
  layout->addWidget(label(text::kSetupFolder));
  folder_ = new QLineEdit;
  folder_->setObjectName("edtFolder");
  // A read-only, frameless line shows the folder like a label but still lets it be selected and
  // copied.
  folder_->setReadOnly(true);
  folder_->setFrame(false);
  layout->addWidget(folder_);
  return w;
}

QWidget* UpdaterWindow::finishPage() {
  QWidget* w = namedPage("tcPage4");
  auto* layout = new QVBoxLayout(w);
  complete_ = label("", "lblComplete");
  complete_->setWordWrap(true);
  layout->addStretch(1);
  layout->addWidget(complete_);
  layout->addStretch(2);
  return w;
}

void UpdaterWindow::setNewVersion(const std::string& text) {
  newVersion_->setText(fromCp932(text));
}

void UpdaterWindow::setReadme(const std::string& text) {
  readme_->setPlainText(fromCp932(text));
}

void UpdaterWindow::setStatus(const std::string& text) {
  status_->setText(fromCp932(text));
}

void UpdaterWindow::setSearchedDrive(const std::string& text) {
  drive_->setText(fromCp932(text));
  // Painting here shows the new drive before the search of that drive holds the thread.
  keepResponsive();
}

void UpdaterWindow::setGames(const std::vector<std::string>& lines) {
  // clear resets the current row to -1, which gameClicked ignores.
  games_->clear();
  for (const std::string& line : lines) games_->addItem(fromCp932(line));
}

void UpdaterWindow::selectGame(int index) {
  games_->setCurrentRow(index);
}

int UpdaterWindow::selectedGame() const {
  return games_->currentRow();
}

void UpdaterWindow::setFolder(const std::filesystem::path& folder) {
  // The path becomes text through the local file-name encoding, not CP932; chooseFolder turns it
  // back with encodeName.
  folder_->setText(QFile::decodeName(QByteArray::fromStdString(folder.string())));
}

void UpdaterWindow::setComplete(const std::string& text) {
  complete_->setText(fromCp932(text));
}

void UpdaterWindow::setBusy(bool busy) {
  // Qt stacks override cursors, so only a change of state pushes or pops one; two calls with true
  // would otherwise need two restores.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void UpdaterWindow::selectAutomaticSearch() {
  automatic_->setChecked(true);
}

bool UpdaterWindow::automaticSearchSelected() const {
  return automatic_->isChecked();
}

std::optional<std::filesystem::path> UpdaterWindow::chooseFolder(const std::string& title) {
  // The dialog opens at the root; an empty answer means it was cancelled.
  const QString folder = QFileDialog::getExistingDirectory(this, fromCp932(title), "/");
  if (folder.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

void UpdaterWindow::inform(const std::string& text) {
  QMessageBox::information(this, fromUtf8(text::kCaption), fromCp932(text));
}

void UpdaterWindow::warn(const std::string& text) {
  // Before the window is shown the box stands alone, centred on the screen.
  QMessageBox::warning(isVisible() ? this : nullptr, fromUtf8(text::kCaption), fromCp932(text));
}

bool UpdaterWindow::confirm(const std::string& text, bool noIsDefault) {
  QMessageBox box(QMessageBox::Question, fromUtf8(text::kCaption), fromCp932(text),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.button(QMessageBox::Yes)->setText(QString::fromUtf8("はい(&Y)"));
  box.button(QMessageBox::No)->setText(QString::fromUtf8("いいえ(&N)"));
  // The default button is the one Enter picks, so the caller decides which answer Enter gives.
  box.setDefaultButton(noIsDefault ? QMessageBox::No : QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace morvanta
