#pragma once
// What the scenario updater's step logic needs from its window. Texts are CP932.

#include <string>

namespace morvanta {

enum class ScenarioPage { Intro = 1, Progress = 2 };

class ScenarioView {
 public:
  virtual ~ScenarioView() = default;

  virtual void setTitle(const std::string& title) = 0;
  virtual void setCaption(const std::string& caption) = 0;
  virtual void setReadme(const std::string& text) = 0;
  virtual void showPage(ScenarioPage page) = 0;
  virtual void setButtonCaption(const std::string& caption) = 0;
  virtual void setButtonEnabled(bool enabled) = 0;

  // The progress log.
  virtual void appendLine(const std::string& line) = 0;
  virtual void replaceLastLine(const std::string& line) = 0;
  virtual void clearLog() = 0;

  // Lets the window paint the newest line before a long copy (user input stays queued).
  virtual void keepResponsive() = 0;
  virtual void closeWindow() = 0;
};

}  // namespace morvanta
