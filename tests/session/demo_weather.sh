#!/bin/bash
# Runs demo_weather.vxs on the demo station and checks the wind labels of its weather stations,
# that the wind flow drew on the map, the alarm a storm report raised within the demo's limits,
# and the CW announcement of a new message (headless the tones are recorded; the trace names
# what they said).
set -u
vexo="$1" session="$2" scratch="$3"
demo="$session/../../data/demo"
source "$session/checks.bash"
fresh_station "$demo/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 \
  --port1 "sim:tnc2,log=$scratch/sim.log+demo:$demo/CAPTURE.TXT" --port2 NONE \
  --dir "$scratch/station" --trace trace.txt --script "$session/demo_weather.vxs" ||
  { echo "vexo failed"; exit 1; }

# Q3WX's wind (220 at 4 mph) is its label on the map.
has labels.grid "220:004"
cmp -s labels.png flow.png && { echo "FAIL the wind flow drew nothing"; fail=1; }
# The storm's 35 mph passes the demo's 25 mph limit: the alarm centres the map on the storm.
expect alarm.grid 2 "3918.00N"
expect alarm.grid 3 "07635.00W"
has alarm_row.grid "Q3STORM  1@221230z3918.00N/07635.00W_270/035"
# The message to the station, announced in CW with its sender.
has station/trace.txt "cw de Q3ABC"
exit $fail
