// The platform on Linux: X11 or Wayland, whichever the program finds at run
// time (or neither, on Qt's offscreen platform). Each side does nothing when
// the program runs on the other.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "ui/platform/linux/wayland_dialog.h"
#include "ui/platform/linux/wayland_keys.h"
#include "ui/platform/linux/x11_frame.h"
#include "ui/platform/linux/x11_keys.h"
#include "ui/platform/platform.h"

namespace quellmar::ui::platform {

void AllowOnlyMoveAndClose(QWidget& window, Minimising minimising) {
  x11::AllowOnlyMoveAndClose(window, minimising);  // a Wayland compositor offers what it likes
}

void RequestFrameMargins(QWidget& window, std::function<void(std::optional<QMargins>)> told) {
  x11::RequestFrameExtents(window, std::move(told));  // a Wayland client cannot place its frame
}

void AllowMaximisedSizeForAMoment(QWindow& window) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window.setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
}

void CatchSelectAllKey(QObject& owner, std::function<bool()> take) {
  x11::CatchCtrlA(owner, take);
  wayland::WatchCtrlA(owner, [take] { take(); });
}

void OnDialogLeftBehind(QWidget& dialog, QWidget& blocked, std::function<void()> map_again) {
  wayland::OnDialogLeftBehind(dialog, blocked, std::move(map_again));
}

void EndWhereTeardownHangs(int status) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace quellmar::ui::platform
