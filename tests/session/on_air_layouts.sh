#!/bin/bash
# Runs on_air_layouts.vxs on the simulated TNC and checks, in what the station sent it, the
# layouts of the own messages and of the acknowledgements, before and after the MODES choice,
# and the choice kept in the station's on-air settings file.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
sed -i 's/^Q0TEST   /QX1VEX   /' station/CFIGtov2.VXO
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,noecho,log=$scratch/sim.log" \
  --port2 NONE --dir "$scratch/station" --script "$session/on_air_layouts.vxs" ||
  { echo "vexo failed"; exit 1; }

tr '\r' '\n' < sim.log | sed 's/^\x03*//' > sent.txt
# Exactly the line the TNC got, so that the layout is checked and not only the text.
line() { grep -qxF -- "$1" sent.txt || { echo "FAIL the TNC never got '$1'"; fail=1; }; }
line ":Q1XYZ    :Hi from Q1ABC{1"
line ":Q1XYZ    :ack42"
grep -qxF "Q1XYZ    :ack42" sent.txt && { echo "FAIL an older-layout ack of 42"; fail=1; }
has older.grid "On the air: the older layouts"
line "Q2XYZ    :Second try{2"
grep -qxF ":Q2XYZ    :Second try{2" sent.txt && { echo "FAIL today's layout after the choice"; fail=1; }
# Acknowledgements answer in the layout of the message.
line "Q2XYZ    :ack43"
line ":Q3XYZ    :ack44"
has station/ONAIR.CFG "layout=older"
exit $fail
