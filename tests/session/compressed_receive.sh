#!/bin/bash
# Runs compressed_receive.vxs on loop channels and checks the position list and the map.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 loop \
  --dir "$scratch/station" --script "$session/compressed_receive.vxs" || { echo "vexo failed"; exit 1; }

has posits.txt "Q3CMP    1!"
has posits.txt "EVENT    1*"
has posits.txt "Q3NET    1!"
# On the map of the area, each one labelled at its place.
# The status corner's countdowns write over the drawing notice; the range and the labels of
# the Baltimore map say which map is shown.
expect map.txt 1 "Nmile  16"
# The call and the town name beside it keep clear of each other, both whole.
expect map.txt 8 "Q3NET  Overlea"
expect map.txt 10 "Woodlawn                    EVENT"
# Q3CMP's call would run into the object's symbol at 16 miles: it is left out there, and
# shows closer in.
expect map.txt 11 "Baltimore"
grep -q "Q3CMP" map.txt && { echo "FAIL Q3CMP's call drawn into a symbol"; fail=1; }
has map8.txt "Q3CMP"
exit $fail
