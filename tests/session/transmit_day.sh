#!/bin/bash
# Runs transmit_day.vxs: 24 simulated hours from 12:00 with the demo capture on the simulated
# TNC. The own status goes out on its decaying schedule across midnight, every hour within what
# the decay allows, and the frames the simulator hears back are the station's own.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 \
  --port1 "sim:tnc2,log=$scratch/sim.log+demo:$session/../../data/demo/CAPTURE.TXT" \
  --port2 NONE --dir "$scratch/station" --trace trace.txt --script "$session/transmit_day.vxs" ||
  { echo "vexo failed"; exit 1; }

# Every status report cycle, with its time (each brings the TNC up to date and sends the own
# status text of the test configuration; its position is unset, so no position goes out).
grep -E ' status report' station/trace.txt > sends.txt
[ -s sends.txt ] || { echo "FAIL no status report cycle"; exit 1; }
# Per hour: the status schedule of a fresh station (8, 602, then the 1200 s cap of a two-hop
# path) allows at most 3 reports an hour once settled, 4 in the first hour.
awk '{ split($2, t, ":"); print $1 " " t[1] }' sends.txt | sort | uniq -c > per_hour.txt
awk '$1 > 4 { print "FAIL " $2 " " $3 ": " $1 " transmissions"; bad = 1 } END { exit bad }' \
  per_hour.txt || fail=1
hours=$(wc -l < per_hour.txt)
[ "$hours" -ge 24 ] || { echo "FAIL transmissions in only $hours hours"; fail=1; }
# Across midnight: reports on both days, none more than the 1200 s cap apart (and a pass of
# up to 5.5 s, and the TNC update of the cycle before),
# except the one gap over midnight, where the schedule starts again at its interval.
grep -q '^2026-12-23 00:' sends.txt || { echo "FAIL nothing sent just after midnight"; fail=1; }
awk '{ split($2, t, ":"); day = substr($1, 9, 2) - 22;
       s = day * 86400 + t[1] * 3600 + t[2] * 60 + t[3];
       limit = (day != last_day) ? 2414 : 1207;
       if (NR > 2 && s - last > limit) { print "FAIL gap of " s - last " s at " $1 " " $2; bad = 1 }
       last = s; last_day = day } END { exit bad }' sends.txt || fail=1
# The status report brings the TNC up to date each time, and the frames come back as own ones.
has sim.log "MYCALL Q0TEST"
has sim.log "BT !VEXO QRT @"
echo "per hour (most): $(sort -rn per_hour.txt | head -1)" > figure.txt
exit $fail
