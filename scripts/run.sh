#!/usr/bin/env bash
# Builds VEXO and starts a demo station in a station directory of its own, fed by the recorded
# traffic in data/demo, so that nothing of a real station is touched. Extra arguments go to vexo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target vexo

demo_dir="${VEXO_DEMO_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vexo/demo-station}"
rm -rf "$demo_dir"
mkdir -p "$demo_dir"
# The demo station's own configuration (data/demo/CFIGtov2.VXO, an unissued call placed in the
# recorded traffic's area) comes along with the recording, so the demo starts on its map without
# the new-user questions; a station directory of your own without one still gets them.
[ -d data/demo ] && cp -r data/demo/. "$demo_dir/"
# The TNC is the simulator, hearing the recorded traffic; what the station sends it is written to
# SIMTNC.LOG in the demo station directory.
port="sim:tnc2,log=$demo_dir/SIMTNC.LOG"
[ -f data/demo/CAPTURE.TXT ] && port="$port+demo:$PWD/data/demo/CAPTURE.TXT"
exec build/vexo --dir "$demo_dir" --port1 "$port" --port2 NONE "$@"
