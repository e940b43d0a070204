#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <memory>

#include "ui/window_geometry.h"
#include "ui/x11_frame.h"

namespace quellmar::ui {
namespace {

constexpr int kCheckIntervalMs = 25;
constexpr int kChecks = 40;  // the frame is looked at for a second after showing
constexpr int kWaylandAnswerMs = 150;  // a compositor's answer comes in a few milliseconds

QMargins ToLogical(const QMargins& device, qreal ratio) {
  const auto logical = [ratio](int pixels) {
    return static_cast<int>(std::lround(pixels / ratio));
  };
  return {logical(device.left()), logical(device.top()), logical(device.right()),
          logical(device.bottom())};
}

// Moves the window's client area so that a frame of `margins` around it is centred.
void PlaceClient(QWidget& window, const QRect& area, const QMargins& margins) {
  const QSize frame = window.size().grownBy(margins);
  const QPoint frame_top_left = geometry::CentredTopLeft(area, frame);
  window.setGeometry(QRect(frame_top_left + QPoint(margins.left(), margins.top()), window.size()));
}

QMargins CurrentFrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

void CentreFrameOnShow(QWidget& window, std::function<QRect()> area) {
  const QMargins announced =
      ToLogical(x11::RequestFrameExtents(window).value_or(QMargins()), window.devicePixelRatioF());
  PlaceClient(window, area(), announced);

  // A window manager may frame the window otherwise than it announced, or
  // announce nothing; once the real frame is known, centre that.
  auto* timer = new QTimer(&window);
  auto checks = std::make_shared<int>(0);
  timer->setInterval(kCheckIntervalMs);
  QObject::connect(timer, &QTimer::timeout, &window,
                   [&window, timer, checks, area = std::move(area), announced] {
                     const QMargins real = CurrentFrameMargins(window);
                     const bool framed = !real.isNull();
                     if (framed && real != announced) PlaceClient(window, area(), real);
                     if (framed || ++*checks >= kChecks) timer->deleteLater();
                   });
  timer->start();
}

void KeepNormalState(QWidget& window) {
  window.winId();  // the native window, and with it the QWindow, exist from here on
  QWindow* handle = window.windowHandle();
  const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (wayland) {
    // Qt's Wayland title bar asks the compositor to maximise whatever the
    // window's size limits, and a window that then keeps its fixed size
    // breaks the protocol and is disconnected. Without an upper limit it
    // takes the maximised size for a moment and is then turned back.
    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
  QObject::connect(handle, &QWindow::windowStateChanged, &window, [&window, handle, wayland] {
    const Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(handle->windowStates() & refused)) return;
    if (!wayland) {
      handle->setWindowStates(handle->windowStates() & ~refused);
      return;
    }
    // Qt asks the compositor for a change only against the state it has been
    // given, so the normal state is asked for once the maximised one has come;
    // the compositor then leaves the size to the window, which takes its own.
    QTimer::singleShot(kWaylandAnswerMs, &window, [&window, handle, refused] {
      handle->setWindowStates(handle->windowStates() & ~refused);
      QTimer::singleShot(kWaylandAnswerMs, &window, [&window] {
        if (window.size() != window.minimumSize()) window.resize(window.minimumSize());
      });
    });
  });
}

}  // namespace quellmar::ui
