/*
 * Stand in for the updater and scenario windows so the wizard logic can run without a display.
 * Each override stores its argument in a public field that tests inspect after the call. Every
 * text argument passes through cp932ToUtf8Lossy, so assertions compare against UTF-8 literals.
 * FakeUpdaterView's confirm logs each question and takes answers from a queue the test fills
 * beforehand, and chooseFolder returns whatever chosenFolder holds. keepResponsive does nothing,
 * so no other work interleaves with the logic under test.
 */
#pragma once
// Windows for the step logic without a display: they record what the logic shows and
// answer its questions from a queue. Recorded texts are converted to UTF-8.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "scenario-updater/scenario_view.h"
#include "updater/updater_view.h"

namespace morvanta::test {

// One confirm call as recorded: the converted question and whether its default answer was no.
struct Question {
  std::string text;
  bool noIsDefault;
};

class FakeUpdaterView : public UpdaterView {
 public:
  void showPage(UpdaterPage p) override { page = p; }
  void setNewVersion(const std::string& t) override { newVersion = utf8(t); }
  void setReadme(const std::string& t) override { readme = utf8(t); }
  void setStatus(const std::string& t) override { status = utf8(t); }
  void setSearchedDrive(const std::string& t) override { drives.push_back(utf8(t)); }
  // Each new list replaces the previous lines and resets the selection to -1. A test that needs a
  // chosen line must therefore call selectGame after setGames.
  void setGames(const std::vector<std::string>& lines) override {
    games.clear();
    for (const auto& l : lines) games.push_back(utf8(l));
    selected = -1;
  }
  void selectGame(int index) override { selected = index; }
  int selectedGame() const override { return selected; }
  void setFolder(const std::filesystem::path& f) override { folder = f; }
  void setComplete(const std::string& t) override { complete = utf8(t); }
  void setButtonCaption(const std::string& t) override { button = utf8(t); }
  void setButtonEnabled(bool e) override { enabled = e; }
  void setBusy(bool b) override { busy = b; }
  void selectAutomaticSearch() override { automatic = true; }
  bool automaticSearchSelected() const override { return automatic; }
  std::optional<std::filesystem::path> chooseFolder(const std::string& title) override {
    browseTitle = utf8(title);
    return chosenFolder;
  }
  void inform(const std::string& t) override { informed.push_back(utf8(t)); }
  void warn(const std::string& t) override { warned.push_back(utf8(t)); }
  // With an empty queue the default answer is returned: noIsDefault true yields false, and false
  // yields true. Otherwise the queued answers are used front first, one per call.
  bool confirm(const std::string& t, bool noIsDefault) override {
    questions.push_back({utf8(t), noIsDefault});
    if (answers.empty()) return !noIsDefault;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void keepResponsive() override {}
  void closeWindow() override { closed = true; }

  // Every recorded text goes through here, so the fields hold UTF-8 rather than the CP932 the
  // logic produces.
  static std::string utf8(const std::string& cp932) { return cp932ToUtf8Lossy(cp932); }

  UpdaterPage page = UpdaterPage::Intro;
  std::string newVersion, readme, status, complete, button, browseTitle;
  std::vector<std::string> drives, games, informed, warned;
  int selected = -1;
  std::filesystem::path folder;
  bool enabled = true, busy = false, automatic = false, closed = false;
  // Empty unless a test sets it, in which case chooseFolder returns no folder.
  std::optional<std::filesystem::path> chosenFolder;
  std::vector<Question> questions;
  // Filled by the test before the run and consumed in the order the logic asks its questions.
  std::deque<bool> answers;
};

class FakeScenarioView : public ScenarioView {
 public:
  void setTitle(const std::string& t) override { title = utf8(t); }
  void setCaption(const std::string& t) override { caption = utf8(t); }
  void setReadme(const std::string& t) override { readme = utf8(t); }
  void showPage(ScenarioPage p) override { page = p; }
  void setButtonCaption(const std::string& t) override { button = utf8(t); }
  void setButtonEnabled(bool e) override { enabled = e; }
  void appendLine(const std::string& l) override { log.push_back(utf8(l)); }
  // An empty log first gets a blank line, so back() is never called on an empty vector, and the
  // first replacement acts like an append.
  void replaceLastLine(const std::string& l) override {
    if (log.empty()) log.emplace_back();
    log.back() = utf8(l);
  }
  void clearLog() override { log.clear(); }
  void keepResponsive() override {}
  void closeWindow() override { closed = true; }

  static std::string utf8(const std::string& cp932) { return cp932ToUtf8Lossy(cp932); }

  std::string title, caption, readme, button;
  ScenarioPage page = ScenarioPage::Intro;
  bool enabled = true, closed = false;
  std::vector<std::string> log;
};

}  // namespace morvanta::test
