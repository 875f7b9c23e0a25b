#!/usr/bin/env bash
# Measures what the web server costs: the share of one core an idle station uses headless and in
# the window (on a virtual X display, Xvfb) without --web, with --web and no client, and with one
# browser-like client watching the screen (it asks for every next frame, as the page does), and
# how many frames that client got. Usage: scripts/measure_web.sh [BINARY]  (default build/vexo)
# MEASURE_SECONDS sets the length of each measurement (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
binary=$(readlink -f "${1:-build/vexo}")
seconds=${MEASURE_SECONDS:-30}
[ -x "$binary" ] || { echo "no program at $binary (build it first)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed for the watching client" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The watching client: asks for the next frame as soon as the last one came, and counts them.
cat >"$work/watch.py" <<'PY'
import http.client, sys, time
port, seconds, out = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
frame, frames, end = 0, 0, time.time() + seconds
c = http.client.HTTPConnection("127.0.0.1", port, timeout=40)
while time.time() < end:
    c.request("GET", "/frame?after=%d" % frame)
    r = c.getresponse()
    r.read()
    if r.status == 200:
        frame = int(r.getheader("X-Vexo-Frame") or 0)
        frames += 1
open(out, "w").write("%d\n" % frames)
PY

cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# run NAME WEB CLIENT [--headless]: an idle station on a configured station directory of its
# own; WEB is "" or a --web address, CLIENT "watch" for a watching client. Headless it runs as a
# service does (no script); the window is taken past its start-up pages by a script that ends.
run() {
  local name=$1 web=$2 client=$3
  shift 3
  local dir="$work/$name"
  mkdir -p "$dir"
  cp "$root/tests/support/CFIGtov2.VXO" "$dir/"
  local args=(--dir "$dir" --port2 NONE "$@")
  [[ " $* " == *" --port1 "* ]] || args+=(--port1 NONE)
  if [[ " $* " != *" --headless "* ]]; then
    printf 'keys \\r\\r\\r\n' >"$dir/start.script"
    args+=(--script "$dir/start.script")
  fi
  [ -n "$web" ] && args+=(--web "$web")
  "$binary" "${args[@]}" >"$dir/out.log" 2>&1 &
  local vexo_pid=$!
  pids+=("$vexo_pid")
  sleep 5  # past start-up and the first map
  local port="" watcher=""
  if [ -n "$web" ]; then
    port=$(grep -o 'http://[^ ]*:[0-9]*/' "$dir/out.log" | sed 's#.*:\([0-9]*\)/#\1#')
  fi
  if [ "$client" = watch ]; then
    python3 "$work/watch.py" "$port" "$((seconds + 2))" "$dir/frames" &
    watcher=$!
    sleep 1
  fi
  local c0 w0 c1 w1
  c0=$(cpu_ns "$vexo_pid")
  w0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ns "$vexo_pid")
  w1=$(date +%s%N)
  local frames=""
  if [ -n "$watcher" ]; then
    wait "$watcher" || true
    frames="  frames $(cat "$dir/frames" 2>/dev/null || echo ?) in $((seconds + 2)) s"
  fi
  printf '%-22s cpu %6.3f %% of a core  threads %d%s\n' "$name" \
    "$(echo "scale=4; 100 * ($c1 - $c0) / ($w1 - $w0)" | bc)" \
    "$(awk '/^Threads/ {print $2}' /proc/"$vexo_pid"/status)" "$frames"
  kill "$vexo_pid" 2>/dev/null || true
  wait "$vexo_pid" 2>/dev/null || true
}

echo "web measurements, $seconds s each ($binary)"
run headless "" none --headless
run headless-web "127.0.0.1:0" none --headless
run headless-web-watched "127.0.0.1:0" watch --headless
# A busy screen: the demo feed's traffic, without and with a client watching.
demo="demo:$root/data/demo/CAPTURE.TXT"
run headless-demo "" none --headless --port1 "$demo"
run headless-demo-watched "127.0.0.1:0" watch --headless --port1 "$demo"

if command -v Xvfb >/dev/null; then
  display=""
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      display=":$n"
      break
    fi
  done
  Xvfb "$display" -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.05
  done
  export DISPLAY=$display
  run window "" none
  run window-web "127.0.0.1:0" none
  run window-web-watched "127.0.0.1:0" watch
else
  echo "(no Xvfb: the window is not measured; scripts/measure_window.sh installs it)"
fi
