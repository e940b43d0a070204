// The platform on Windows. Qt's windows platform already gives a window of
// fixed size a frame without a maximise box, and Windows tells the frame
// before the window is shown, so what the X11 side asks of a window manager is
// not needed. Keys reach the window before any input method there, so none is
// caught early either; what Wayland's compositors do to a modal dialog does
// not happen.
#include "ui/platform/platform.h"

namespace quellmar::ui::platform {

void AllowOnlyMoveAndClose(QWidget&, Minimising) {}

void RequestFrameMargins(QWidget&, std::function<void(std::optional<QMargins>)> told) {
  told(std::nullopt);
}

void AllowMaximisedSizeForAMoment(QWindow&) {}

void CatchSelectAllKey(QObject&, std::function<bool()>) {}

void OnDialogLeftBehind(QWidget&, QWidget&, std::function<void()>) {}

void EndWhereTeardownHangs(int) {}

}  // namespace quellmar::ui::platform
