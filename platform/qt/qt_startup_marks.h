#pragma once
// Start-up stages that only the window system can tell: when a window first becomes
// visible. Shared by the engine and the bare window that start-up is measured against, so
// both are timed by the same rule.

class QWidget;

namespace morvanta {

class StartupTrace;

// Marks `stage` on the trace when the window system first exposes the top-level window of
// `widget` (it is mapped and may be drawn on). Call after the widget has been shown; the
// trace must outlive the widget.
void markWhenExposed(QWidget& widget, StartupTrace& trace, const char* stage);

}  // namespace morvanta
