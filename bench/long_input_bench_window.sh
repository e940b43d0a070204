#!/usr/bin/env bash
# Long pasted names in the real window, as a user pastes them: under openbox
# on Xvfb, the name put on the clipboard with xclip, then Ctrl+V and Enter.
# For each case, in a program of its own: seconds from Ctrl+V to the report
# on the screen (read from the window's pixels every few milliseconds), how
# often the name field was drawn anew meanwhile (its caret blinks only while
# the window's event loop runs), peak memory, and the CPU time used in the 5 s
# after. Then Esc 100 ms after Enter, while the 10 MB name is worked on: how
# soon the program has ended, and its status. Each case runs
# QUELLMAR_BENCH_RUNS times (default 5), each in a program of its own, and
# shows the median with the range; QUELLMAR_BENCH_SIZES picks the sizes. Run
# by hand:
#   bash bench/long_input_bench_window.sh [build/default/app/quellmar]
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/default/app/quellmar}")"
source scripts/xvfb-session.sh

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"
pids+=("$xvfb_pid")
start_openbox "$work/openbox.log"
pids+=("$wm_pid")

# Reads the window's pixels through Xlib: `shown WINDOW KEY...` presses the
# keys, waits for red text in the report field and prints the seconds it
# took and how many different pictures of the name field it saw meanwhile;
# `pasted WINDOW KEY...` waits for blue text in the name field instead.
cat >"$work/watch.py" <<'EOF'
import ctypes, subprocess, sys, time, zlib
x11 = ctypes.CDLL("libX11.so.6")
class XImage(ctypes.Structure):
    _fields_ = [(n, ctypes.c_int) for n in ("width", "height", "xoffset", "format")] + \
        [("data", ctypes.POINTER(ctypes.c_ubyte))] + \
        [(n, ctypes.c_int) for n in ("byte_order", "bitmap_unit", "bitmap_bit_order",
                                      "bitmap_pad", "depth", "bytes_per_line", "bits_per_pixel")]
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
mode, window = sys.argv[1], int(sys.argv[2])

def grab(x, y, w, h):
    image = x11.XGetImage(display, window, x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        return None
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return data

def has(data, want):  # 32-bit BGRX pixels
    return any(want(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4))

keys = sys.argv[3:]
start = time.monotonic()
if keys:
    subprocess.run(["xdotool", "key"] + keys, check=True)
if mode == "pasted":
    while not has(grab(73, 16, 130, 28) or b"", lambda r, g, b: b > 150 and r < 60):
        time.sleep(0.005)
    sys.exit(0)
red = lambda r, g, b: r > 200 and g < 60 and b < 60
if mode == "respond":
    # Enter, then Home 100 ms later: how soon the name field shows its start,
    # and whether the report was still to come then.
    subprocess.run(["xdotool", "key", "Return"], check=True)
    time.sleep(0.1)
    before = grab(73, 16, 130, 28)
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", "Home"], check=True)
    while grab(73, 16, 130, 28) == before:
        time.sleep(0.002)
    answered = time.monotonic() - pressed
    print("%.3f %s" % (answered, "pending" if not has(grab(45, 55, 320, 140), red) else "shown"))
    sys.exit(0)
pictures = set()
while True:
    name = grab(73, 16, 130, 28)
    if name:
        pictures.add(zlib.crc32(name))
    report = grab(45, 55, 320, 140)
    if report and has(report, red):
        break
    if time.monotonic() - start > 120:
        print("never")
        sys.exit(1)
    time.sleep(0.002)
print("%.3f %d" % (time.monotonic() - start, len(pictures)))
EOF

# A name of the mix whose GBK form is about BYTES long, as the offscreen benchmark makes it.
make_name() {
  python3 - "$1" "$2" >"$work/name.txt" <<'EOF'
import sys
mix, size = sys.argv[1], int(sys.argv[2])
piece, piece_bytes = {"ascii": ("abcdefghijklmnopqrstuvwxyz", 26), "cjk": ("张三李四王五赵六", 16),
                      "mixed": ("张三 abc 😀 䶮 ", 18)}[mix]
sys.stdout.write(piece * ((size + piece_bytes - 1) // piece_bytes))
EOF
}

cpu_seconds() {  # user + system time of PID, in seconds
  awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

start_program() {
  "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  # This program's window: the one before may not be gone yet.
  window=
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --pid "$program_pid" --name '^Quellmar' 2>/dev/null |
      head -n 1)" && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "the window did not appear"; cat "$work/program.log"; exit 1; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.3
}

paste_name() {
  pkill -P $$ -x xclip 2>/dev/null || true
  xclip -selection clipboard -i "$work/name.txt" >/dev/null 2>&1 &
  sleep 0.2
}

runs="${QUELLMAR_BENCH_RUNS:-5}"
# The median of the numbers on standard input, and their range.
median_range() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s (%s-%s)", m, v[1], v[NR] }'
}
column_of() { awk -v c="$1" '{ print $c }' "$work/runs" | median_range; }

printf '%-6s %10s | %-21s %7s %-17s %s\n' mix "GBK bytes" "shown s" "redrawn" "peak MiB" \
  "idle CPU s"
for mix in ascii cjk mixed; do
  for bytes in ${QUELLMAR_BENCH_SIZES:-10000 100000 1000000 10000000}; do
    make_name "$mix" "$bytes"
    : >"$work/runs"
    for _ in $(seq "$runs"); do
      start_program
      paste_name
      read -r shown pictures < <(python3 "$work/watch.py" shown "$window" ctrl+v Return)
      before="$(cpu_seconds "$program_pid")"
      sleep 5
      idle="$(awk -v a="$before" -v b="$(cpu_seconds "$program_pid")" \
        'BEGIN { printf "%.3f", b - a }')"
      peak="$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$program_pid/status")"
      echo "$shown $pictures $peak $idle" >>"$work/runs"
      kill "$program_pid"
      wait "$program_pid" 2>/dev/null || true
    done
    printf '%-6s %10s | %-21s %7s %-17s %s\n' "$mix" "$bytes" "$(column_of 1)" \
      "$(awk '{ print $2 }' "$work/runs" | sort -g | head -n 1)" "$(column_of 3)" "$(column_of 4)"
  done
done

echo
echo "Home 100 ms after Enter, 10 MB names: seconds until the name field shows the name's start"
for mix in ascii cjk mixed; do
  make_name "$mix" 10000000
  start_program
  paste_name
  python3 "$work/watch.py" pasted "$window" ctrl+v
  read -r answered state < <(python3 "$work/watch.py" respond "$window")
  printf '%-6s %s s, the report %s then\n' "$mix" "$answered" "$([ "$state" = pending ] &&
    echo "still to come" || echo "already shown")"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
done

echo
echo "Esc 100 ms after Enter, 10 MB names:"
for mix in ascii cjk mixed; do
  make_name "$mix" 10000000
  start_program
  paste_name
  python3 "$work/watch.py" pasted "$window" ctrl+v
  xdotool key Return
  sleep 0.1
  xdotool key Escape
  escaped="$(date +%s.%N)"
  status=0
  wait "$program_pid" || status=$?
  ended="$(date +%s.%N)"
  awk -v mix="$mix" -v a="$escaped" -v b="$ended" -v s="$status" \
    'BEGIN { printf "%-6s ended %.3f s after Esc, status %d\n", mix, b - a, s }'
done
echo
echo "shown: seconds from Ctrl+V to the report on the screen, the median of $runs and the range;"
echo "redrawn: the fewest different pictures of the name field seen meanwhile (its caret blinks"
echo "while the event loop runs); idle CPU: CPU seconds used in the 5 s after"
