// The window on Windows. Qt's windows platform already gives a window of fixed
// size a frame without a maximise box, and Windows tells the frame before the
// window is shown, so what the X11 side asks of a window manager is not needed.
#include "ui/x11_frame.h"

namespace quellmar::ui::x11 {

void AllowOnlyMoveMinimiseAndClose(QWidget&) {}

std::optional<QMargins> RequestFrameExtents(QWidget&) { return std::nullopt; }

}  // namespace quellmar::ui::x11
