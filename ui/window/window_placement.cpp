#include "ui/window/window_placement.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <memory>

#include "ui/platform/platform.h"
#include "ui/window/window_geometry.h"

namespace quellmar::ui {
namespace {

constexpr int kCheckIntervalMs = 25;
constexpr int kChecks = 40;  // the frame is looked at for a second once the window is shown
constexpr int kChecksBeforeShown = 400;  // and waited for ten seconds at most before that
constexpr int kPlacementRequests = 3;
// Where the frame the window manager announced is kept on the window.
constexpr char kAnnouncedFrame[] = "quellmar_announced_frame";
// Where the program last put the window's client area, kept on the window.
constexpr char kChosenPlace[] = "quellmar_chosen_place";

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
  const QPoint place = frame_top_left + QPoint(margins.left(), margins.top());
  window.setProperty(kChosenPlace, place);
  window.setGeometry(QRect(place, window.size()));
}

// As the window system last told it. (QWidget::frameGeometry() keeps the frame
// it saw first, before the window was mapped, when some window managers had
// not framed it yet.)
QMargins CurrentFrameMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Watches the states that the window system gives the window (the spontaneous
// state changes: a window manager's or compositor's, as they take effect) and
// answers a maximised or full-screen one with a request for the normal state.
// Qt asks for a change only against the state it has been given, so the
// answer must wait for that; once the normal state has come back, the window
// takes its own size again if it was given another meanwhile, and its own
// place: a window manager's restore may leave it where the refused state put
// it (KWin, under load, in the corner where it puts a maximised window of
// fixed size).
// The place is checked as the normal state and each move after it come in,
// until the window is seen there, so that it is not asked for before the
// window manager has done with its restore.
class NormalStateKeeper : public QObject {
 public:
  explicit NormalStateKeeper(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!event->spontaneous()) return false;
    if (event->type() == QEvent::WindowStateChange) {
      // Answered from the event loop: Qt may deliver the state while it is
      // still taking it, before it counts as given.
      QTimer::singleShot(0, this, [this, handle = static_cast<QWindow*>(watched)] {
        constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (handle->windowStates() & kRefused) {
          handle->setWindowStates(handle->windowStates() & ~kRefused);
          put_backs_left_ = kPlacementRequests;
        } else {
          if (window_.size() != window_.minimumSize()) window_.resize(window_.minimumSize());
          PutBack(*handle);
        }
      });
    } else if (event->type() == QEvent::Move) {
      PutBack(*static_cast<QWindow*>(watched));
    }
    return false;
  }

 private:
  // Asks for the place the program chose, while a refused state is being
  // turned back and the window is in its normal state somewhere else.
  void PutBack(QWindow& handle) {
    const QVariant place = window_.property(kChosenPlace);
    if (put_backs_left_ == 0 || handle.windowStates() != Qt::WindowNoState || !place.isValid()) {
      return;
    }
    if (handle.position() == place.toPoint()) {
      put_backs_left_ = 0;  // back where it belongs
      return;
    }
    --put_backs_left_;
    window_.setGeometry(QRect(place.toPoint(), window_.size()));
  }

  QWidget& window_;
  int put_backs_left_ = 0;
};

}  // namespace

bool PutOffFirstShowForFrame(QWidget& window, bool visible, bool& asked) {
  if (!visible || asked) return false;
  asked = true;
  platform::RequestFrameMargins(window, [&window](std::optional<QMargins> announced) {
    if (announced) window.setProperty(kAnnouncedFrame, QVariant::fromValue(*announced));
    window.setVisible(true);
  });
  return true;
}

void CentreFrameOnShow(QWidget& window, std::function<QRect()> area) {
  const QMargins announced =
      ToLogical(window.property(kAnnouncedFrame).value<QMargins>(), window.devicePixelRatioF());
  PlaceClient(window, area(), announced);

  // A window manager may frame the window otherwise than it announced, or
  // announce nothing, or place a dialog its own way (mutter on XWayland):
  // once the real frame is known, it is centred, asked again a few times if
  // the window is elsewhere. Until the window system shows the window, its
  // place is only the one asked for: a window manager places a window as it
  // maps it (mutter on a busy machine a second or more after the program asked).
  struct Progress {
    int waits = 0;  // looks before the window is shown
    int checks = 0;
    int requests = 0;
  };
  auto* timer = new QTimer(&window);
  auto progress = std::make_shared<Progress>();
  timer->setInterval(kCheckIntervalMs);
  QObject::connect(
      timer, &QTimer::timeout, &window, [&window, timer, progress, area = std::move(area)] {
        const QWindow* handle = window.windowHandle();
        if (handle == nullptr || !handle->isExposed()) {
          if (++progress->waits >= kChecksBeforeShown) timer->deleteLater();
          return;
        }
        const QMargins real = CurrentFrameMargins(window);
        const bool last = ++progress->checks >= kChecks;
        if (!real.isNull()) {
          const QPoint wanted = geometry::CentredTopLeft(area(), window.size().grownBy(real)) +
                                QPoint(real.left(), real.top());
          if (handle->position() == wanted) {
            timer->deleteLater();
            return;
          }
          // Asked every tenth check: the window manager takes its time.
          if (progress->requests < kPlacementRequests && (progress->checks - 1) % 10 == 0) {
            ++progress->requests;
            PlaceClient(window, area(), real);
          }
        }
        if (last) timer->deleteLater();
      });
  timer->start();
}

QRect CurrentFrameGeometry(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameGeometry() : window.frameGeometry();
}

void KeepNormalState(QWidget& window) {
  window.winId();  // the native window, and with it the QWindow, exist from here on
  QWindow* handle = window.windowHandle();
  platform::AllowMaximisedSizeForAMoment(*handle);
  handle->installEventFilter(new NormalStateKeeper(window));
}

}  // namespace quellmar::ui
