#!/bin/bash
# Runs gps_own_position.vxs with a GPS on a loop second port and checks the own row: the GGA
# with its VTG, then an RMC of a current receiver; the damaged RMC after it moved nothing.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 loop --gps \
  --dir "$scratch/station" --script "$session/gps_own_position.vxs" || { echo "vexo failed"; exit 1; }

has posits_gga.txt "@221235z4807.03N/01131.00E/054/005/VEXO/good GGA FIX/A=001789"
has posits_rmc.txt "@221236z4808.00N/01132.00E/084/022/VEXO/good RMC Fix"
exit $fail
