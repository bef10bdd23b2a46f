// The floor that the engine's start-up is measured against (scripts/measure-startup): a
// bare Qt Widgets program that shows one 640 × 480 window painted black, timed by the same
// trace and the same rules as the engine, and stays open until it is closed.
//
// With --menu the window also carries a menu bar with the sample game's three Japanese
// captions, in the toolkit's default font: the floor of a window with a menu bar, which
// tells how much of the engine's start goes to the bar's text.

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>
#include <cstring>

#include "platform/qt/qt_startup_marks.h"
#include "platform/startup_trace.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class BareWindow final : public QWidget {
 public:
  BareWindow(morvanta::StartupTrace& trace, bool withMenu) : trace_(trace) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    int menuHeight = 0;
    if (withMenu) {
      auto* bar = new QMenuBar(this);
      bar->setNativeMenuBar(false);
      for (const char* caption : {"ファイル(&F)", "オプション(&O)", "ヘルプ(&H)"}) {
        bar->addMenu(QString::fromUtf8(caption));
      }
      menuHeight = bar->heightForWidth(kWidth);
      bar->setGeometry(0, 0, kWidth, menuHeight);
    }
    setFixedSize(kWidth, kHeight + menuHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::black);
    trace_.mark("first picture painted");
  }

 private:
  morvanta::StartupTrace& trace_;
};

}  // namespace

int main(int argc, char** argv) {
  morvanta::StartupTrace trace;
  trace.mark("main");
  const bool withMenu = argc > 1 && std::strcmp(argv[1], "--menu") == 0;
  QApplication application(argc, argv);
  trace.mark("toolkit ready");
  BareWindow window(trace, withMenu);
  window.show();
  morvanta::markWhenExposed(window, trace, "window visible");
  return QApplication::exec();
}
