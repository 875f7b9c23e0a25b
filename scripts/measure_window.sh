#!/usr/bin/env bash
# Measures what the window costs: the time from the start to the first frame on the display,
# the share of one core used while idle and while the demo feed plays, the resident memory and
# the thread count. The window opens on a virtual X display (Xvfb), so the figures do not depend
# on a desktop. Usage: scripts/measure_window.sh [BINARY]  (default build/vexo, built if missing)
# MEASURE_SECONDS sets the length of each load measurement (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if ! command -v Xvfb >/dev/null || [ ! -f /usr/include/X11/Xlib.h ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y xvfb libx11-dev >/dev/null
fi

binary=${1:-build/vexo}
if [ ! -x "$binary" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target vexo
fi
binary=$(readlink -f "$binary")
seconds=${MEASURE_SECONDS:-30}

work=$(mktemp -d)
xvfb_pid=""
vexo_pid=""
cleanup() {
  [ -n "$vexo_pid" ] && kill "$vexo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: a free number, a black root window (so that the first non-black pixel is
# the program's first frame) and a size that gives the window a scale of 2.
display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done
sleep 0.2
export DISPLAY=$display

# A small watcher: waits for the first pixel of the display that is not black and prints the
# time it saw it (nanoseconds of the real-time clock). It reads the whole screen every 2 ms.
cat >"$work/first_frame.c" <<'CSRC'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>
int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  for (int i = 0; i < 5000; ++i) {
    XImage* im = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    int lit = 0;
    for (int y = 0; im && y < a.height && !lit; ++y) {
      const unsigned char* row = (const unsigned char*)im->data + (size_t)y * im->bytes_per_line;
      for (int x = 0; x < a.width * im->bits_per_pixel / 8 && !lit; ++x) {
        /* 32-bit pixels carry a pad byte that may hold anything */
        if (im->bits_per_pixel == 32 && x % 4 == 3) continue;
        lit = row[x] != 0;
      }
    }
    if (im) XDestroyImage(im);
    if (lit) {
      struct timespec t;
      clock_gettime(CLOCK_REALTIME, &t);
      printf("%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
      return 0;
    }
    usleep(2000);
  }
  return 1;
}
CSRC
cc -O2 -o "$work/first_frame" "$work/first_frame.c" -lX11

# Processor time of all the process's threads, in nanoseconds.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# run NAME PORT: starts a station on PORT in a fresh station directory, past the start-up pages.
run() {
  local name=$1 port=$2 dir="$work/$1"
  mkdir -p "$dir"
  printf 'keys \\r\\r\\r\n' >"$dir/start.script"
  local t0 t1
  "$work/first_frame" >"$dir/first" &
  local watcher=$!
  sleep 0.2  # the watcher is looking before the program starts
  t0=$(date +%s%N)
  "$binary" --dir "$dir" --port1 "$port" --port2 NONE --script "$dir/start.script" \
    >"$dir/out.log" 2>&1 &
  vexo_pid=$!
  wait "$watcher" || true
  t1=$(cat "$dir/first")
  local first="none"
  [ -n "$t1" ] && first="$(((t1 - t0) / 1000000)) ms"
  sleep 5  # past start-up and the first map
  local c0 w0 c1 w1
  c0=$(cpu_ns "$vexo_pid")
  w0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ns "$vexo_pid")
  w1=$(date +%s%N)
  local rss threads
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$vexo_pid"/status)
  threads=$(awk '/^Threads/ {print $2}' /proc/"$vexo_pid"/status)
  printf '%-6s first frame %-8s  cpu %6.3f %% of a core  resident %4d MB  threads %d\n' \
    "$name" "$first" "$(echo "scale=4; 100 * ($c1 - $c0) / ($w1 - $w0)" | bc)" \
    "$((rss / 1024))" "$threads"
  kill "$vexo_pid" 2>/dev/null || true
  wait "$vexo_pid" 2>/dev/null || true
  vexo_pid=""
}

echo "window measurements on $display, $seconds s each ($binary)"
run idle NONE
run demo "demo:$root/data/demo/CAPTURE.TXT"
# The demo station of scripts/run.sh: the simulated TNC hearing the same capture.
run simtnc "sim:tnc2+demo:$root/data/demo/CAPTURE.TXT"
