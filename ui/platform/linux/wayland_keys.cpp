/*
 * Watches for Ctrl+A through a second Wayland keyboard on the connection Qt already has open. The
 * registry announces a seat, the seat a keyboard, and the keyboard sends a keymap, then modifiers
 * and key presses, which xkbcommon turns into symbols. These steps arrive as callbacks while the
 * connection is dispatched, so nothing is recognised until the keymap has come. A match is only
 * reported: the key still reaches Qt as usual.
 */
#include "ui/platform/linux/wayland_keys.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <QGuiApplication>
#include <QObject>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ui/platform/qt_features.h"

#if !QUELLMAR_HAS_WAYLAND_APPLICATION_INTERFACE
#include <qpa/qplatformnativeinterface.h>  // Qt 6.4 has no public way to the display
#endif

namespace quellmar::ui::wayland {
namespace {

// Null when Qt runs on another platform or does not give out its connection. The connection stays
// Qt's, so it is never closed here.
wl_display* Display() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
#if QUELLMAR_HAS_WAYLAND_APPLICATION_INTERFACE
  auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
  return wayland ? wayland->display() : nullptr;
#else
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                : nullptr;
#endif
}

// One overload for each xkbcommon type lets a single deleter serve the three unique_ptr members.
// Each call gives up one reference.
struct XkbDeleter {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

// A keyboard of the program's own on Qt's connection: the compositor sends
// it the same keys as Qt's, for the program's windows, and Qt dispatches it.
class CtrlAWatcher : public QObject {
 public:
  // The owner becomes the QObject parent and deletes the watcher. The constructor only sends the
  // request for the registry and does not wait for the answer.
  CtrlAWatcher(QObject& owner, wl_display* display, std::function<void()> seen)
      : QObject(&owner), seen_(std::move(seen)), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
  }
  // Destroying the proxies ends their callbacks, which hold a bare pointer to this object.
  ~CtrlAWatcher() override {
    if (keyboard_) wl_keyboard_destroy(keyboard_);
    if (seat_) wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
  }

 private:
  // Takes the first seat announced and ignores later ones. The version is capped at 4, the newest
  // whose events the listeners below cover: a compositor offering 7 is bound at 4, one offering 2
  // at 2.
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* self = static_cast<CtrlAWatcher*>(data);
    if (self->seat_ || std::strcmp(interface, wl_seat_interface.name) != 0) return;
    self->seat_ = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min<std::uint32_t>(version, 4)));
    wl_seat_add_listener(self->seat_, &kSeatListener, self);
  }
  static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

  // Sent again when keyboards come or go, so the keyboard is made and dropped to match, never made
  // twice.
  static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    auto* self = static_cast<CtrlAWatcher*>(data);
    const bool has_keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (has_keyboard && !self->keyboard_) {
      self->keyboard_ = wl_seat_get_keyboard(seat);
      wl_keyboard_add_listener(self->keyboard_, &kKeyboardListener, self);
    } else if (!has_keyboard && self->keyboard_) {
      wl_keyboard_destroy(self->keyboard_);
      self->keyboard_ = nullptr;
    }
  }
  static void SeatName(void*, wl_seat*, const char*) {}

  // The old state goes first, so a keymap that cannot be read leaves no state and IsCtrlA answers
  // false. The descriptor belongs to the receiver and is closed whatever the format. The mapping
  // can go once the keymap is compiled.
  static void Keymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
    auto* self = static_cast<CtrlAWatcher*>(data);
    self->state_.reset();
    self->keymap_.reset();
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && self->context_) {
      void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
      if (text != MAP_FAILED) {
        self->keymap_.reset(
            xkb_keymap_new_from_buffer(self->context_.get(), static_cast<const char*>(text),
                                       strnlen(static_cast<const char*>(text), size),
                                       XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
        munmap(text, size);
      }
      if (self->keymap_) self->state_.reset(xkb_state_new(self->keymap_.get()));
    }
    close(fd);
  }
  static void Enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
  static void Leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
  // The compositor sends whole masks, not changes, so they replace the state's earlier ones.
  // Without this call IsCtrlA would never see Ctrl held.
  static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                        std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    auto* self = static_cast<CtrlAWatcher*>(data);
    if (self->state_)
      xkb_state_update_mask(self->state_.get(), depressed, latched, locked, 0, 0, group);
  }
  static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                  std::uint32_t state) {
    auto* self = static_cast<CtrlAWatcher*>(data);
    // XKB key codes are the kernel's plus 8: the key sent as 30 is looked up as 38.
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !self->IsCtrlA(key + 8)) return;
    // From the event loop: not while Qt is still reading the compositor's events.
    QMetaObject::invokeMethod(self, self->seen_, Qt::QueuedConnection);
  }
  static void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

  // Caps Lock and Num Lock do not count; Shift, Alt and the logo key do.
  bool IsCtrlA(xkb_keycode_t code) const {
    if (!state_) return false;
    const auto active = [this](const char* modifier) {
      // The result is negative for a modifier the keymap lacks, so only a positive one counts as
      // held.
      return xkb_state_mod_name_is_active(state_.get(), modifier, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (!active(XKB_MOD_NAME_CTRL) || active(XKB_MOD_NAME_SHIFT) || active(XKB_MOD_NAME_ALT) ||
        active(XKB_MOD_NAME_LOGO)) {
      return false;
    }
    const xkb_keysym_t* symbols = nullptr;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state_.get(), code);
    // Level 0 is the key's symbol without Shift or Caps Lock, in the layout now active. So Caps
    // Lock still gives a small a, and on a French layout the key that types a matches, wherever it
    // sits.
    const int count = xkb_keymap_key_get_syms_by_level(keymap_.get(), code, layout, 0, &symbols);
    return count > 0 && symbols[0] == XKB_KEY_a;
  }

  // libwayland keeps the pointer to a listener, so these must outlive the proxies. An event with a
  // null handler would abort the program, hence the empty functions.
  static constexpr wl_registry_listener kRegistryListener{&Global, &GlobalRemove};
  static constexpr wl_seat_listener kSeatListener{&Capabilities, &SeatName};
  static constexpr wl_keyboard_listener kKeyboardListener{&Keymap, &Enter,     &Leave,
                                                          &Key,    &Modifiers, &RepeatInfo};

  std::function<void()> seen_;
  std::unique_ptr<xkb_context, XkbDeleter> context_;
  std::unique_ptr<xkb_keymap, XkbDeleter> keymap_;
  std::unique_ptr<xkb_state, XkbDeleter> state_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
};

}  // namespace

void WatchCtrlA(QObject& owner, std::function<void()> seen) {
  wl_display* display = Display();
  if (display == nullptr) return;
  // Not a leak: the owner holds the watcher as its child.
  new CtrlAWatcher(owner, display, std::move(seen));
}

}  // namespace quellmar::ui::wayland
