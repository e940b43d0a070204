/*
 * Writes Motif hints on a window and finds out its frame size, with raw xcb requests on the
 * connection Qt already holds. The frame request first tries what can be answered at once: no
 * connection, no support announced on the root window, or extents already set. Otherwise it
 * creates a FrameExtentsWatcher and then sends a message to the root window. The answer is a
 * property change that Qt's event loop passes to the watcher, whose timer bounds the wait.
 */
#include "ui/platform/linux/x11_frame.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "ui/platform/linux/x11_connection.h"

namespace quellmar::ui::x11 {
namespace {

// xcb allocates replies with malloc and leaves them to the caller, so a unique_ptr must release
// them with std::free, not delete.
struct FreeDeleter {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

// Blocks until the server replies. The 0 means "not only if it exists", so a name nobody has used
// yet gets a new atom, and none is left to mean that the request failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property, or none.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
  // The length counts 32-bit units: at most 1024 values are read, and a longer list is cut there.
  const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
  // A property that is not set still brings a reply, with format 0, so this check covers it as
  // well as a failed request.
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes, so four values arrive as 16.
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPointer<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The frame extents the window manager has set on `window`: left, right, top, bottom.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
  const auto values = Property(connection, window, extents, XCB_ATOM_CARDINAL);
  if (values.size() != 4) return std::nullopt;
  // The property puts right before top, while QMargins takes left, top, right, bottom, so the
  // middle two change places: 4, 4, 24, 4 becomes QMargins(4, 24, 4, 4).
  return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                  static_cast<int>(values[1]), static_cast<int>(values[3]));
}

// Waits in the event loop for the window manager to set a window's frame
// extents: Qt's windows take notice of their property changes, and the change
// comes as an event. Tells once, what it found or nothing after a fifth of a
// second, and goes; or goes with the window.
class FrameExtentsWatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameExtentsWatcher(QWidget& window, xcb_connection_t* connection, xcb_atom_t extents,
                      std::function<void(std::optional<QMargins>)> told)
      : QObject(&window),
        connection_(connection),
        window_(static_cast<xcb_window_t>(window.winId())),
        extents_(extents),
        told_(std::move(told)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    using namespace std::chrono_literals;
    // With the watcher as context, the timer is dropped if the window takes the watcher with it
    // first.
    QTimer::singleShot(200ms, this, [this] {
      if (answered_) return;
      // Set before the call, so that a property change handled while `told_` runs cannot bring a
      // second answer.
      answered_ = true;
      told_(std::nullopt);
      deleteLater();
    });
  }
  ~FrameExtentsWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (answered_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events that came through SendEvent; without it the bare event type
    // remains.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != window_ || change->atom != extents_) return false;
    // The event says that the property changed, not to what. A deleted property or one without
    // four values gives nothing here, and the wait goes on until the timer.
    const std::optional<QMargins> margins = FrameExtents(connection_, window_, extents_);
    if (!margins) return false;
    // Set now, not in the queued call, so that neither the timer nor a further change answers in
    // between.
    answered_ = true;
    // From the event loop: not while Qt is still reading the server's events.
    QMetaObject::invokeMethod(
        this,
        [this, margins = *margins] {
          told_(margins);
          deleteLater();
        },
        Qt::QueuedConnection);
    // Qt still has to handle the change itself, so the event is never held back.
    return false;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t extents_;
  std::function<void(std::optional<QMargins>)> told_;
  bool answered_ = false;
};

}  // namespace

void AllowOnlyMoveAndClose(QWidget& window, platform::Minimising minimising) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  // The Motif window manager hints: flags, functions, decorations, input mode, status.
  constexpr std::uint32_t kFunctions = 1, kDecorations = 2;
  constexpr std::uint32_t kMove = 4, kMinimize = 8, kClose = 32;
  constexpr std::uint32_t kBorder = 2, kTitle = 8, kMenu = 16, kMinimizeButton = 32;
  const bool minimise = minimising == platform::Minimising::kAllowed;
  // With minimising allowed the functions are 4 + 32 + 8 = 44 and the decorations 2 + 8 + 16 + 32
  // = 58; refused, they are 36 and 26. The flags, 3, say that both fields count.
  const std::uint32_t hints[5] = {
      kFunctions | kDecorations, kMove | kClose | (minimise ? kMinimize : 0),
      kBorder | kTitle | kMenu | (minimise ? kMinimizeButton : 0), 0, 0};
  const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      motif, motif, 32, 5, hints);
  // xcb only queues requests; the flush sends the hints now.
  xcb_flush(connection);
}

void RequestFrameExtents(QWidget& window, std::function<void(std::optional<QMargins>)> told) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return told(std::nullopt);
  // winId() creates the native window if there is none yet, so there is an id to ask about before
  // the window is mapped.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = RootOf(connection, id);
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  const auto supported =
      Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (std::find(supported.begin(), supported.end(), request) == supported.end()) {
    return told(std::nullopt);  // no window manager, or one that cannot tell in advance
  }
  if (const std::optional<QMargins> known = FrameExtents(connection, id, extents)) {
    return told(known);  // shown before: the window manager has told already
  }

  // Owned by the window, its parent, and in place before the request goes out. `told` is moved
  // away here, so it must not be called below.
  new FrameExtentsWatcher(window, connection, extents, std::move(told));
  xcb_client_message_event_t message = {};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  // The window manager selects these substructure events on the root window, which is how a
  // message sent there reaches it.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  // Left in xcb's queue, the request could use up the watcher's 200 ms without being sent.
  xcb_flush(connection);
}

}  // namespace quellmar::ui::x11
