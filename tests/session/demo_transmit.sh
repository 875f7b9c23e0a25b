#!/bin/bash
# Runs demo_transmit.vxs on the demo station (its configuration and capture) and checks that
# its status, position and object reports went to the simulated TNC on their schedules and that
# the frames the simulator heard back were each taken as the station's own ("My:").
set -u
vexo="$1" session="$2" scratch="$3"
demo="$session/../../data/demo"
source "$session/checks.bash"
fresh_station "$demo/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 \
  --port1 "sim:tnc2,log=$scratch/sim.log+demo:$demo/CAPTURE.TXT" --port2 NONE \
  --dir "$scratch/station" --trace trace.txt --script "$session/demo_transmit.vxs" ||
  { echo "vexo failed"; exit 1; }

trace=station/trace.txt
has sim.log "MYCALL Q3DEMO"
has sim.log "Demo station on the simulated TNC"
has sim.log "3917.50N/07636.60W-Demo station downtown"
has sim.log "NETCTL   *221700z3920.00N/07630.00W/NET CONTROL"
# Each kind of report went out more than once in twenty minutes: the schedules decay.
for kind in '>' '@' ';NETCTL   *'; do
  n=$(grep -cF " send $kind" "$trace")
  [ "$n" -ge 2 ] || { echo "FAIL '$kind' sent $n times"; fail=1; }
done
# Every frame heard from the own call is an own frame, and each kind was heard back.
grep -E ' heard [^ ]+ Q3DEMO>' "$trace" > own.txt
[ -s own.txt ] || { echo "FAIL no own frame heard back"; fail=1; }
if grep -vE ' heard My: ' own.txt | grep -q .; then
  echo "FAIL an own frame with another verdict:"; grep -vE ' heard My: ' own.txt | head -3; fail=1
fi
has own.txt "Q3DEMO>VEXO,RELAY,WIDE:>"
has own.txt ":@"
has own.txt ":;NETCTL   *"
# The demo traffic was heard and decoded alongside.
grep -qE ' heard Pos: Q3HOME>' "$trace" || { echo "FAIL the demo traffic was not heard"; fail=1; }
exit $fail
