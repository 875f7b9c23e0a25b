#!/bin/bash
# Runs station_objects.vxs on the simulated TNC and checks the object on the POSITS page as an
# own uplinked object, its new position after the move, the hooked block and the view after
# Find by name, the view on the grid square Find moved to, and the object reports the simulated
# TNC received before and after the move.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,log=$scratch/sim.log" \
  --port2 NONE --dir "$scratch/station" --script "$session/station_objects.vxs" ||
  { echo "vexo failed"; exit 1; }

has added.grid "NETCTL   1+"
has added.grid "3900.00N/07700.00W/"
has added.grid "NET CONTROL"
has found.grid " Hooked NETCTL"
grep -q "NETCTL   1+.*3900.00N/07700.00W" moved.grid &&
  { echo "FAIL the object did not move"; fail=1; }
grep -q "NETCTL   1+.*3900.00N/0[0-9.]*W/NET CONTROL" moved.grid ||
  { echo "FAIL no object after the move"; fail=1; }
# Find by name put the view on the object.
expect found.grid 2 "3900.00N"
expect found.grid 3 "07700.00W"
# The object scan sent the object at its first place, and after the move at the new one, in
# today's layout (";" in front).
tr '\r' '\n' < sim.log | grep -F 'NETCTL   *' > objects.txt
has objects.txt ";NETCTL   *221700z3900.00N/07700.00W/NET CONTROL"
moved=$(grep -o '3900.00N/0[0-9.]*W/NET CONTROL' moved.grid | head -1)
[ -n "$moved" ] && [ "$(tail -1 objects.txt)" = ";NETCTL   *221700z$moved" ] ||
  { echo "FAIL the last object report is not at the new place: $(tail -1 objects.txt)"; fail=1; }
# The grid square: the view at its centre, the range raised from 64 or lowered to 512.
has grid.grid " Nmile 512"
has grid.grid "3926.90N"
exit $fail
