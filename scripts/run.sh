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
# The demo's time zone is this machine's, so that its time stamps are right wherever it runs
# (line 20 of the configuration begins with the zone in hours).
if [ -f "$demo_dir/CFIGtov2.VXO" ]; then
  offset=$(date +%z)  # such as -0500 or +0530
  zone=$(awk -v z="$offset" 'BEGIN { s = substr(z, 1, 1) == "-" ? -1 : 1;
    printf "%g", s * (substr(z, 2, 2) + substr(z, 4, 2) / 60) }')
  sed -i "20s/^[^,]*,/$zone,/" "$demo_dir/CFIGtov2.VXO"
fi
# The TNC is the simulator, hearing the recorded traffic; what the station sends it is written to
# SIMTNC.LOG in the demo station directory.
port="sim:tnc2,log=$demo_dir/SIMTNC.LOG"
[ -f data/demo/CAPTURE.TXT ] && port="$port+demo:$PWD/data/demo/CAPTURE.TXT"
exec build/vexo --dir "$demo_dir" --port1 "$port" --port2 NONE "$@"
