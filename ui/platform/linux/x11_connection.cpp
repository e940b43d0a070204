/*
 * Looks up the xcb connection through Qt's native X11 interface on each call.
 */
#include "ui/platform/linux/x11_connection.h"

#include <QGuiApplication>

namespace quellmar::ui::x11 {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace quellmar::ui::x11
