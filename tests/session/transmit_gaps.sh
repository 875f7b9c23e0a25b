#!/bin/bash
# Runs transmit_gaps.vxs on a station whose position is set and checks the gaps between its
# position reports: the first report restarts the schedule at 4 s, so the gaps run 10, 22, 46,
# 94, 190, 382, 766 and then the 1200 s cap of the two-hop path.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
# The test configuration with a position.
fresh_station "$session/../support/CFIGpos.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,log=$scratch/sim.log" \
  --port2 NONE --dir "$scratch/station" --trace trace.txt --script "$session/transmit_gaps.vxs" ||
  { echo "vexo failed"; exit 1; }

# The position reports, with their clock times, as sent.
grep -F ' send @' station/trace.txt > posits.txt
has posits.txt "3917.50N/07636.60W-Test station"
has sim.log "@221700z3917.50N/07636.60W-Test station"
# Each gap is the interval plus the time the report itself took (the path choice talks to the
# TNC before the next due time is set) and the wait for the next pass: up to 4 s more.
awk '{ split($2, t, ":"); print t[1] * 3600 + t[2] * 60 + t[3] }' posits.txt |
  awk 'NR > 1 { printf "%.0f\n", $1 - last } { last = $1 }' > gaps.txt
want=(10 22 46 94 190 382 766 1200 1200)
n=0
while read -r gap; do
  [ "$n" -lt ${#want[@]} ] || break
  if [ "$gap" -lt "${want[$n]}" ] || [ "$gap" -gt $((want[n] + 4)) ]; then
    echo "FAIL gap $((n + 1)): ${gap} s, wanted ${want[$n]} s"; fail=1
  fi
  n=$((n + 1))
done < gaps.txt
[ "$n" -eq ${#want[@]} ] || { echo "FAIL only $n gaps: $(tr '\n' ' ' < gaps.txt)"; fail=1; }
exit $fail
