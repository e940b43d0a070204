// What the window asks of the platform it runs on: the few things Qt has no
// word for, or says differently on each window system. Everything here is
// platform-neutral to call; one source per platform implements it, chosen by
// the build (linux/linux_platform.cpp for X11 and Wayland, whichever the
// program finds at run time; windows/windows_platform.cpp). Where a platform
// has nothing to do, its function does nothing, as on Qt's offscreen platform.
// A port to another platform provides these functions and nothing else.
#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;
class QWindow;

namespace quellmar::ui::platform {

enum class Minimising { kAllowed, kRefused };

// Lets the window manager offer moving and closing only, and minimising if
// `minimising` says so. Called before the window is mapped. (On X11, Qt always
// allows resizing, and some window managers then draw a maximise button even
// for a window of fixed size.)
void AllowOnlyMoveAndClose(QWidget& window, Minimising minimising);

// Asks the window manager which frame it will give `window`, before the window
// is mapped, so that the frame can be placed right from the start. `told` gets
// the frame in device pixels, or nothing when no window manager can tell in
// advance or none answers within a fifth of a second: at once when there is
// nothing to wait for, else from the event loop, which goes on meanwhile.
void RequestFrameMargins(QWidget& window, std::function<void(std::optional<QMargins>)> told);

// Readies a window of fixed size for maximise requests it is going to refuse.
// (On Wayland, Qt's title bar asks the compositor to maximise whatever the
// window's size limits, and a window that then keeps its fixed size breaks the
// protocol and is disconnected; without an upper limit it takes the maximised
// size for a moment and is then turned back.)
void AllowMaximisedSizeForAMoment(QWindow& window);

// Calls `take` for every Ctrl+A (Ctrl alone with the key that types "a")
// pressed in one of the program's windows, for as long as `owner` lives, even
// while an input method composes and would keep the key to itself. Where the
// key can be caught before the input method (X11), a true return stops it there;
// elsewhere it also goes its usual way.
void CatchSelectAllKey(QObject& owner, std::function<bool()> take);

// Calls `map_again` whenever the modal `dialog`, while shown, is left behind
// the `blocked` window, or minimised alone, so that it must be mapped again to
// be seen. (On Wayland a client can neither place its windows nor learn that a
// compositor minimised one; the blocked window then takes no input at all.)
void OnDialogLeftBehind(QWidget& dialog, QWidget& blocked, std::function<void()> map_again);

// Called once the event loop has ended with `status` and nothing is left to
// do: where the usual teardown can hang, ends the process at once, after what
// was written to the standard streams has gone out; elsewhere it returns. (On
// Wayland, Qt's display at times waits forever for its event thread, which
// waits on a read of the connection that no one makes any more.)
void EndWhereTeardownHangs(int status);

}  // namespace quellmar::ui::platform
