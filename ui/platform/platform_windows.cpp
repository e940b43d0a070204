// The window on Windows. Qt's windows platform already gives a window of fixed
// size a frame without a maximise box, and Windows tells the frame before the
// window is shown, so what the X11 side asks of a window manager is not needed.
// Keys reach the window before any input method there, so none is caught
// early either.
#include "ui/platform/wayland_keys.h"
#include "ui/platform/x11_frame.h"
#include "ui/platform/x11_keys.h"

namespace quellmar::ui::x11 {

void AllowOnlyMoveAndClose(QWidget&, Minimising) {}

std::optional<QMargins> RequestFrameExtents(QWidget&) { return std::nullopt; }

void CatchCtrlA(QObject&, std::function<bool()>) {}

}  // namespace quellmar::ui::x11

namespace quellmar::ui::wayland {

void WatchCtrlA(QObject&, std::function<void()>) {}

}  // namespace quellmar::ui::wayland
