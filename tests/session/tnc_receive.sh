#!/bin/bash
# Runs tnc_receive.vxs on loop channels and checks the packet line, the VIEW ring and the
# position list.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 loop \
  --dir "$scratch/station" --script "$session/tnc_receive.vxs" || { echo "vexo failed"; exit 1; }

has port1.txt "Q3AAA>VEXO,Q3DIG*:!3918.40N/07636.52W-Home station"
has port2.txt "Q3SAT-1>VEXO:"
has view.txt " *** LAST 12 packets in VIEW BUFFER:"
has view.txt " Q3AAA>VEXO,Q3DIG*:!3918.40N/07636.52W-Home station"
has view.txt " Q3SAT-1>VEXO:!3916.00N/07630.00W-Via the satellite"
has posits.txt "Q3AAA    1!"
has posits.txt "Q3SAT-1  2!"
exit $fail
