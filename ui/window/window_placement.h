// Where the program's windows go and what state they may take: fixed size
// windows, each centred frame to frame on an area (the screen, or the window
// a message box blocks).
#pragma once

#include <QRect>
#include <functional>

class QWidget;

namespace quellmar::ui {

// Called when `window` is to be shown for the first time, before anything of
// it is mapped: asks the window manager which frame it will give, and calls
// `show` once told (at once where there is nothing to wait for). The GUI
// thread goes on meanwhile; the frame told is kept for CentreFrameOnShow.
void LearnFrameThenShow(QWidget& window, std::function<void()> show);

// Called from the window's showEvent, before it is mapped: places the window
// so that its frame (as the window manager announced it, else none) is
// centred on `area()`, and once it is shown moves it again if the real frame
// or the place it was given turn out otherwise (for a second at most).
// Without a window manager, the window itself is centred.
void CentreFrameOnShow(QWidget& window, std::function<QRect()> area);

// Refuses maximised and full-screen states, whoever asks for them (the window
// manager, a compositor, a title bar drawn by Qt on Wayland): the window goes
// back to its normal state at once and keeps its size and place.
void KeepNormalState(QWidget& window);

}  // namespace quellmar::ui
