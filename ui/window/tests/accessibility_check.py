"""Reads the running program through AT-SPI, as a screen reader does: the
tree of the window, then what it is told after Enter, then the message box for
an empty name. Roles are compared as AT-SPI's numbers, not as the words that
one release of it gives them. Typing goes through xdotool."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests"))
from expected_reports import expected_announcement  # noqa: E402

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def find_app(name, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


app = find_app("quellmar")
check(app is not None, "the program is on the accessibility bus")
if app is None:
    sys.exit(1)

frame = next((c for c in app if c.getRole() == pyatspi.ROLE_FRAME), None)
check(frame is not None, "its window is a frame")
check(frame is not None and frame.name == "Quellmar 作者：Wessom", "the frame is named by the title")
nodes = list(descendants(frame)) if frame else []
by_name = {n.name: n for n in nodes}
label = by_name.get(" 程序作者:Wessom  欢迎来找我定制软件,请联系邮箱:")
check(label is not None and label.getRole() == pyatspi.ROLE_LABEL, "the label's name is its caption")
button = by_name.get("计算")
check(button is not None and button.getRole() == pyatspi.ROLE_PUSH_BUTTON, "the button is named 计算")
name_field = by_name.get("姓名")
# The window manager gives the window the focus a moment after it maps.
deadline = time.time() + 30
while name_field is not None and "focused" not in states(name_field) and time.time() < deadline:
    time.sleep(0.1)
check(name_field is not None and "focused" in states(name_field), "the name field has the focus")
report = by_name.get("人品报告")
check(report is not None and {"read only", "multi line"} <= states(report),
      "the report is read-only multi-line text")
for node in (name_field, button, report, by_name.get("联系邮箱"), label):
    check(node is not None and bool(node.description), f"{node.name if node else '?'} has a description")


def round_trip():
    """Returns once the program has answered a call: what it sent before, events
    and what it was told by the registry (a listener it should now send to), has
    come by then, and the events are handled before anything idle."""
    name_field.queryText().getText(0, 1)


def stop_once_caught_up():
    round_trip()
    GLib.idle_add(pyatspi.Registry.stop)


# Type a name and Enter: the result is announced (Qt 6.8 and later), or a
# notification with the result appears (older Qt); once, as a second one would
# have come before the program answers a later call.
heard = []


def hear(text):
    heard.append(text)
    if len(heard) == 1:
        stop_once_caught_up()


def on_announcement(event):
    if isinstance(event.any_data, str):
        hear(event.any_data)


def on_showing(event):
    source = event.source
    if event.detail1 and source is not None and source.getRole() == pyatspi.ROLE_NOTIFICATION:
        # Qt 6.4's name-change events carry the object, not the name, which
        # leaves a stale name in AT-SPI's cache; ask the program itself.
        source.clear_cache()
        hear(source.name)


listeners = [(on_announcement, "object:announcement"), (on_showing, "object:state-changed:showing")]
for listener, event_type in listeners:
    pyatspi.Registry.registerEventListener(listener, event_type)


def type_name():
    subprocess.run(["xdotool", "type", "--delay", "40", "abc"], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    return False


round_trip()
GLib.idle_add(type_name)
GLib.timeout_add(60000, pyatspi.Registry.stop)
pyatspi.Registry.start()
for listener, event_type in listeners:
    pyatspi.Registry.deregisterEventListener(listener, event_type)
expected = expected_announcement("abc")
check(heard == [expected], f"after Enter a listener is told {expected!r} (heard {heard!r})")
check("focused" in states(name_field), "the focus stayed in the name field")

# An empty name: the message box, with its Chinese button.
subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace", "Return"], check=True)
box = None
deadline = time.time() + 30
while box is None and time.time() < deadline:
    box = next((c for c in app if c.name == "信息："), None)
    time.sleep(0.1)
check(box is not None, "the message box is on the bus, captioned 信息：")
if box is not None:
    texts = [n.name for n in descendants(box)]
    check("确定" in texts, f"its button reads 确定 ({texts!r})")
    check(any("你还没写姓名吧？" in t for t in texts), "it says 你还没写姓名吧？")
subprocess.run(["xdotool", "key", "Return"], check=True)
deadline = time.time() + 30
while any(c.name == "信息：" for c in app if c is not None) and time.time() < deadline:
    time.sleep(0.1)

# A name longer than the part the field holds: read, and told of as it
# changes, in terms of the whole name.
long_name = ("张三 abc 😀 " * 1000)[:9000]
size = len(long_name.encode("utf-16-le")) // 2  # Qt counts UTF-16 units
name_field.queryEditableText().setTextContents(long_name)
text = name_field.queryText()
check(text.characterCount == size, f"a long name is {size} characters long ({text.characterCount})")
check(text.getText(0, -1) == long_name, "the whole long name is read")
told = []


def on_text(event):
    if event.source == name_field:
        told.append((event.type, event.detail1, event.any_data if "insert" in event.type else None))
        # Each edit once the one before has been told of; the end once the program has caught up.
        if event.type == "object:text-changed:insert" and event.any_data == "x":
            GLib.idle_add(edit_near_end)
        elif event.type == "object:text-changed:insert" and event.any_data == "q":
            stop_once_caught_up()


def edit_at_end():
    subprocess.run(["xdotool", "key", "Home", "End", "Left"], check=True)
    subprocess.run(["xdotool", "type", "x"], check=True)
    return False


def edit_near_end():
    # Through the program's own edit: it moves the window itself.
    name_field.queryEditableText().insertText(size - 10, "q", 1)
    return False


text_events = ["object:text-changed:insert", "object:text-caret-moved"]
for event_type in text_events:
    pyatspi.Registry.registerEventListener(on_text, event_type)
round_trip()
GLib.idle_add(edit_at_end)
GLib.timeout_add(60000, pyatspi.Registry.stop)
pyatspi.Registry.start()
for event_type in text_events:
    pyatspi.Registry.deregisterEventListener(on_text, event_type)
text = name_field.queryText()
units = long_name.encode("utf-16-le")
edited = (units[:2 * (size - 10)] + "q".encode("utf-16-le") + units[2 * (size - 10):-2] +
          "x".encode("utf-16-le") + units[-2:]).decode("utf-16-le")
check(text.getText(0, -1) == edited, "x is typed before the last character, q put in before it")
check(text.caretOffset == size - 9, f"the caret is after q, at {size - 9} ({text.caretOffset})")
insertions = [(detail, data) for kind, detail, data in told if kind == "object:text-changed:insert"]
check(insertions == [(size - 1, "x"), (size - 10, "q")],
      f"x is told at {size - 1}, q at {size - 10} ({insertions!r})")
moves = [detail for kind, detail, _ in told if kind == "object:text-caret-moved"]
check(moves[:4] == [0, size, size - 1, size], f"the caret is told at 0, {size}, {size - 1}, {size} ({moves!r})")

print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
