/*
 * A modal window that lists the games already played and lets the player play one or pick another
 * folder. The folder of each list row is kept in folders_ at the same index, so the current row
 * picks the path to play. Both the play button and the folder picker end in choose(), which asks
 * the optional refusal check, keeps the path and accepts. chooseGame runs the window and hands
 * back what was kept.
 */
#include "platform/qt/qt_game_chooser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/qt/qt_app_icon.h"
#include "platform/qt/qt_dialog_font.h"

namespace morvanta {
namespace {

enum Column { kTitleColumn, kFolderColumn, kPlayedColumn };

QString fromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// File names are bytes in the locale's encoding, which is what QFile converts with.
QString folderText(const std::filesystem::path& folder) {
  // On POSIX the native path is a byte string, decoded with the same locale conversion QFile uses;
  // folderPath encodes it back the same way.
  return QFile::decodeName(QByteArray::fromStdString(folder.native()));
}

std::filesystem::path folderPath(const QString& text) {
  return std::filesystem::path(QFile::encodeName(text).toStdString());
}

QString playedText(std::int64_t lastPlayed) {
  return QDateTime::fromSecsSinceEpoch(lastPlayed).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

std::function<std::filesystem::path(QWidget*)> folderDialog(const std::vector<GameChoice>& games) {
  // Games tend to sit side by side in one folder.
  const QString start =
      games.empty() ? QDir::homePath() : folderText(games.front().folder.parent_path());
  return [start](QWidget* parent) {
    const QString folder = QFileDialog::getExistingDirectory(
        parent, QString::fromUtf8("ゲームのフォルダを開く"), start);
    // A cancelled file dialog gives an empty string, which becomes an empty path that openFolder
    // treats as no choice.
    return folder.isEmpty() ? std::filesystem::path() : folderPath(folder);
  };
}

}  // namespace

QtGameChooser::QtGameChooser(const std::vector<GameChoice>& games, GameChooserActions actions,
                             QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
  // A picker supplied by the caller is kept; only a missing one is replaced by the file dialog.
  if (!actions_.pickFolder) actions_.pickFolder = folderDialog(games);
  setFont(dialogFont(QString(), 0));
  setWindowTitle(QString::fromUtf8("ゲームの選択 - morvanta"));
  auto* layout = new QVBoxLayout(this);
  addList(*layout, games);

  open_ = new QPushButton(QString::fromUtf8("フォルダを開く(&O)..."));
  open_->setObjectName(QStringLiteral("openFolder"));
  play_ = new QPushButton(QString::fromUtf8("遊ぶ(&P)"));
  play_->setObjectName(QStringLiteral("play"));
  auto* close = new QPushButton(QString::fromUtf8("閉じる"));
  close->setObjectName(QStringLiteral("close"));
  connect(open_, &QPushButton::clicked, this, [this] { openFolder(); });
  connect(play_, &QPushButton::clicked, this, [this] { playSelected(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open_);
  buttons->addStretch();
  buttons->addWidget(play_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // Enter plays the selected game; with none to play it opens a folder.
  const bool any = !folders_.empty();
  play_->setEnabled(any);
  (any ? play_ : open_)->setDefault(true);
  if (any) {
    // Starts on the first row, so Enter or the play button has a game at once.
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
  } else {
    open_->setFocus();
  }
  resize(720, 400);
}

void QtGameChooser::addList(QVBoxLayout& layout, const std::vector<GameChoice>& games) {
  auto* label = new QLabel(
      games.empty() ? QString::fromUtf8("まだ遊んだゲームはありません。"
                                        "「フォルダを開く」でゲームのフォルダを選んでください。")
                    : QString::fromUtf8("遊んだゲーム(&G)："));
  label->setObjectName(QStringLiteral("caption"));
  label->setWordWrap(true);
  layout.addWidget(label);

  list_ = new QTreeWidget;
  list_->setObjectName(QStringLiteral("games"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({QString::fromUtf8("タイトル"), QString::fromUtf8("フォルダ"),
                          QString::fromUtf8("最後に遊んだ日時")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setSectionResizeMode(kFolderColumn, QHeaderView::Stretch);
  // The folder column takes the spare width, the title column stays at 240 pixels, and the date
  // column is fitted to its text.
  list_->header()->setStretchLastSection(false);
  list_->setColumnWidth(kTitleColumn, 240);
  for (const GameChoice& game : games) {
    auto* item = new QTreeWidgetItem(
        {fromUtf8(game.title), folderText(game.folder), playedText(game.lastPlayed)});
    // Long titles and folders are cut to the column; the whole shows on hovering.
    item->setToolTip(kTitleColumn, item->text(kTitleColumn));
    item->setToolTip(kFolderColumn, item->text(kFolderColumn));
    list_->addTopLevelItem(item);
    folders_.push_back(game.folder);
  }
  list_->resizeColumnToContents(kPlayedColumn);
  // With no games the list is hidden, and the label alone explains what to do.
  list_->setVisible(!games.empty());
  label->setBuddy(list_);
  layout.addWidget(list_, 1);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { playSelected(); });
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    // play_ is created only after addList returns, so the slot checks it; the button is enabled
    // only while a row is current.
    if (play_) play_->setEnabled(current != nullptr);
  });
}

void QtGameChooser::playSelected() {
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // With no current item the row is -1, and nothing happens.
  if (row < 0 || std::size_t(row) >= folders_.size()) return;
  choose(folders_[std::size_t(row)]);
}

void QtGameChooser::openFolder() {
  const std::filesystem::path folder = actions_.pickFolder(this);
  if (!folder.empty()) choose(folder);
}

void QtGameChooser::choose(const std::filesystem::path& folder) {
  if (actions_.refusal) {
    if (const std::string why = actions_.refusal(folder); !why.empty()) {
      // A non-empty reason is shown, and the window stays open for another choice.
      QMessageBox::warning(this, windowTitle(), fromUtf8(why));
      return;
    }
  }
  chosen_ = folder;
  accept();
}

std::optional<std::filesystem::path> chooseGame(const std::vector<GameChoice>& games,
                                                GameChooserActions actions) {
  useEngineIcon();
  QtGameChooser chooser(games, std::move(actions));
  chooser.exec();
  // Only a folder that got through choose() comes back; closing the window rejects without
  // touching chosen_.
  return chooser.chosen();
}

}  // namespace morvanta
