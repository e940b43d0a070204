/*
 * Listens to Qt's focus and window state signals for as long as the dialog lives, and answers them
 * with a deferred call to map the dialog again.
 */
#include "ui/platform/linux/wayland_dialog.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quellmar::ui::wayland {

void OnDialogLeftBehind(QWidget& dialog, QWidget& blocked, std::function<void()> map_again) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  QWindow* dialog_window = dialog.windowHandle();
  QWindow* blocked_window = blocked.windowHandle();
  // A widget has no window handle until its native window is made. Called earlier than that, this
  // connects nothing and map_again never runs.
  if (!dialog_window || !blocked_window) return;
  // From the event loop: not while Qt is still delivering the change.
  const auto left_behind = [&dialog, map_again = std::move(map_again)] {
    QTimer::singleShot(0, &dialog, [&dialog, map_again] {
      // The dialog may have been closed since the signal came; it must not be shown again then.
      if (dialog.isVisible()) map_again();
    });
  };
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &dialog,
                   [blocked_window, left_behind](QWindow* focus) {
                     if (focus == blocked_window) left_behind();
                   });
  QObject::connect(dialog_window, &QWindow::windowStateChanged, &dialog,
                   [left_behind](Qt::WindowState state) {
                     if (state == Qt::WindowMinimized) left_behind();
                   });
}

}  // namespace quellmar::ui::wayland
