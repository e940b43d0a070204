/*
 * Catches Ctrl+A in a native event filter, which sees each xcb event before Qt handles it or
 * passes it to an input method. CatchCtrlA looks up the key codes for "a" once and gives them to a
 * CtrlACatcher, which compares key presses with them and lets `take` decide whether the event
 * stops there.
 */
#include "ui/platform/linux/x11_keys.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/platform/linux/x11_connection.h"

namespace quellmar::ui::x11 {
namespace {

constexpr xcb_keysym_t kKeysymA = 0x61;

// The key codes whose unshifted symbol is "a" in the keyboard map now in use.
std::vector<xcb_keycode_t> KeycodesOfA(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const auto first = setup->min_keycode;
  // Both ends count: codes 8 to 255 make 248.
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
      xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, first, count),
                                     nullptr),
      &std::free);
  std::vector<xcb_keycode_t> codes;
  if (!reply) return codes;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
  const int per_code = reply->keysyms_per_keycode;
  for (int code = 0; code < count && per_code > 0; ++code) {
    // Each key code has `per_code` symbols in a row, the unshifted one first. With 7 per code and
    // codes from 8, index 30 * 7 = 210 belongs to key code 38.
    if (symbols[code * per_code] == kKeysymA) {
      codes.push_back(static_cast<xcb_keycode_t>(first + code));
    }
  }
  return codes;
}

class CtrlACatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  CtrlACatcher(QObject& owner, std::vector<xcb_keycode_t> codes, std::function<bool()> take)
      : QObject(&owner), codes_(std::move(codes)), take_(std::move(take)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~CtrlACatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Caps Lock and Num Lock do not count; Shift, Alt and the logo key do.
    constexpr std::uint16_t kCounted =
        XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    // Ctrl with Num Lock (usually Mod2) is 0x14; masked with 0x4d it leaves 0x04, Ctrl alone, and
    // passes. Ctrl+Shift leaves 0x05 and does not.
    if ((key->state & kCounted) != XCB_MOD_MASK_CONTROL) return false;
    for (const xcb_keycode_t code : codes_) {
      // True from the filter ends the event's handling in Qt.
      if (key->detail == code) return take_();
    }
    return false;
  }

 private:
  std::vector<xcb_keycode_t> codes_;
  std::function<bool()> take_;
};

}  // namespace

void CatchCtrlA(QObject& owner, std::function<bool()> take) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  // The owner, as parent, deletes the catcher. An empty code list matches no key.
  new CtrlACatcher(owner, KeycodesOfA(connection), std::move(take));
}

}  // namespace quellmar::ui::x11
