/*
 * Records a start-up stage at a window's first exposure through a one-shot event filter on the
 * widget's top-level native window; the filter, owned by that window, removes and deletes itself
 * once it has marked.
 */
#include "platform/qt/qt_startup_marks.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include "platform/startup_trace.h"

namespace morvanta {
namespace {

// Watches the window's events until the first exposure, then goes away.
class ExposureWatch final : public QObject {
 public:
  ExposureWatch(QWindow& window, StartupTrace& trace, const char* stage)
      : QObject(&window), window_(window), trace_(trace), stage_(stage) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
      trace_.mark(stage_);
      window_.removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QWindow& window_;
  StartupTrace& trace_;
  const char* stage_;
};

}  // namespace

void markWhenExposed(QWidget& widget, StartupTrace& trace, const char* stage) {
  if (!trace.enabled()) return;
  QWindow* window = widget.window()->windowHandle();
  // With no native window yet there is nothing to watch, and the stage goes unmarked.
  if (!window) return;
  window->installEventFilter(new ExposureWatch(*window, trace, stage));
}

}  // namespace morvanta
