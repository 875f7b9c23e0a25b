#!/bin/bash
# Runs setup_query.vxs on a station directory without a configuration and checks that the
# simulated TNC was sent the general query exactly once after the set-up.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,log=$scratch/sim.log" \
  --port2 NONE --dir "$scratch/station" --script "$session/setup_query.vxs" ||
  { echo "vexo failed"; exit 1; }
queries=$(grep -c '?VEXO?' sim.log)
[ "$queries" -eq 1 ] || { echo "FAIL the general query went out $queries times"; fail=1; }
exit $fail
