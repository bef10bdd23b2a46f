#include "platform/qt/qt_game_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <functional>
#include <utility>

namespace morvanta {
namespace {

// An icon made by its maker the first time anything asks what it looks like.
class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Asked when the icon is set: the style's icons are never null.
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  QIcon& icon() {
    if (make_) {
      icon_ = make_();
      make_ = nullptr;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
};

}  // namespace

QIcon QtGameStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton) {
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  // The base style is the proxy's own and may be replaced; the widget may be gone by the
  // time the icon is drawn, and the base style needs none for this icon.
  QPointer<QStyle> base = baseStyle();
  return QIcon(
      new DeferredIconEngine([base, icon] { return base ? base->standardIcon(icon) : QIcon(); }));
}

void useGameStyle() {
  QApplication::setStyle(new QtGameStyle);
}

}  // namespace morvanta
