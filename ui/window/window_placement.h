// Where the program's windows go and what state they may take: fixed size
// windows, each centred frame to frame on an area (the screen, or the window
// a message box blocks).
#pragma once

#include <QRect>
#include <functional>

class QWidget;

namespace quellmar::ui {

// Called from the window's setVisible: true when `visible` asks for the first
// showing of `window`, which is then put off until the window manager has
// told which frame it gives (at once where there is nothing to wait for), so
// that the frame is centred from the first moment on. The event loop goes on
// meanwhile; then `window` is shown, and the frame told is kept for
// CentreFrameOnShow. `asked` says that it has been asked once.
bool PutOffFirstShowForFrame(QWidget& window, bool visible, bool& asked);

// Called from the window's showEvent, before it is mapped: places the window
// so that its frame (as the window manager announced it, else none) is
// centred on `area()`, and once it is shown moves it again if the real frame
// or the place it was given turn out otherwise (for a second at most).
// Without a window manager, the window itself is centred.
void CentreFrameOnShow(QWidget& window, std::function<QRect()> area);

// The window's frame as the window system last told it. (QWidget::frameGeometry()
// keeps the frame of the window's last move or resize: one taken out of full
// screen, before the window manager had framed it again, stays frameless.)
QRect CurrentFrameGeometry(const QWidget& window);

// Refuses maximised and full-screen states, whoever asks for them (the window
// manager, a compositor, a title bar drawn by Qt on Wayland): the window goes
// back to its normal state at once and keeps its size and place.
void KeepNormalState(QWidget& window);

}  // namespace quellmar::ui
