// The floor that the engine's start-up is measured against (scripts/measure-startup): a
// bare Qt Widgets program that shows one 640 × 480 window painted black, timed by the same
// trace and the same rules as the engine, and stays open until it is closed.

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "platform/qt/qt_startup_marks.h"
#include "platform/startup_trace.h"

namespace {

class BareWindow final : public QWidget {
 public:
  explicit BareWindow(morvanta::StartupTrace& trace) : trace_(trace) {
    setFixedSize(640, 480);
    setAttribute(Qt::WA_OpaquePaintEvent);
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
  QApplication application(argc, argv);
  trace.mark("toolkit ready");
  BareWindow window(trace);
  window.show();
  morvanta::markWhenExposed(window, trace, "window visible");
  return QApplication::exec();
}
