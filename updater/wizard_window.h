#pragma once
// The window both updaters show: the forms' fixed 440 x 340 dialog frame with only the
// minimize and close boxes, in the forms' proportional face, centred on the screen each time
// it is shown. Its pages stand stacked above a footer that names the tool and its publisher
// beside the one button that moves the wizard on.

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QPushButton;
class QShowEvent;
class QStackedWidget;

namespace morvanta {

class WizardFrame : public QWidget {
 protected:
  // `formName` is the object name the form gives its window.
  explicit WizardFrame(const char* formName);

  // Stacks the pages, the first one showing, above the footer; `next` is what the button does.
  void arrange(std::initializer_list<QWidget*> pages, std::string_view toolVersion,
               std::string_view publisher, std::function<void()> next);

  // Pages count from 1, as the wizards number them.
  void showPageNumber(int page);
  void setNextCaption(const std::string& cp932);
  void setNextEnabled(bool enabled);
  // Paints while a long step runs; the player's input waits in the queue.
  static void processAllButInput();

  void showEvent(QShowEvent* event) override;

 private:
  QStackedWidget* pages_ = nullptr;
  QPushButton* next_ = nullptr;
};

// What the two windows answer alike to their step logic, whose view is `View` and whose
// pages are numbered by `Page`.
template <typename View, typename Page>
class WizardWindow : public WizardFrame, public View {
 public:
  void showPage(Page page) override { showPageNumber(int(page)); }
  void setButtonCaption(const std::string& caption) override { setNextCaption(caption); }
  void setButtonEnabled(bool enabled) override { setNextEnabled(enabled); }
  void keepResponsive() override { processAllButInput(); }
  void closeWindow() override { QWidget::close(); }

 protected:
  using WizardFrame::WizardFrame;
};

}  // namespace morvanta
