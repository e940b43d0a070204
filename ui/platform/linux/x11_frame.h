// What the window needs to say to, and ask of, an X11 window manager. On any
// other platform (Wayland, offscreen) these do nothing.
#pragma once

#include <QMargins>
#include <functional>
#include <optional>

#include "ui/platform/platform.h"

class QWidget;

namespace quellmar::ui::x11 {

// Motif hints that allow moving and closing only, and minimising if
// `minimising` says so. Qt always adds "resize" to the hints it writes, and
// some window managers (openbox) then draw a maximise button even for a
// window of fixed size.
void AllowOnlyMoveAndClose(QWidget& window, platform::Minimising minimising);

// The frame the window manager will give `window`, in device pixels, asked for
// before the window is mapped (_NET_REQUEST_FRAME_EXTENTS). `told` gets it, or
// nothing when there is no such window manager or it does not answer within a
// fifth of a second: at once when the window has it already or there is no
// one to ask, else from the event loop when the window manager sets it.
void RequestFrameExtents(QWidget& window, std::function<void(std::optional<QMargins>)> told);

}  // namespace quellmar::ui::x11
