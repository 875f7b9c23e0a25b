#!/bin/bash
# Runs gps_report.vxs: a station with a set position reports on the simulated TNC and a GPS on
# the second port moves it; the own row follows the GPS and the next position report sent to the
# TNC carries the new position, first from the GGA and VTG, then from the RMC.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGpos.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,log=$scratch/sim.log" \
  --port2 loop --gps --dir "$scratch/station" --trace trace.txt \
  --script "$session/gps_report.vxs" || { echo "vexo failed"; exit 1; }

has posits_gga.txt "Q0TEST   2@221235z4807.03N/01131.00E-054/005/VEXO/good GGA FIX/A=001789"
has posits_rmc.txt "Q0TEST   2@221236z4808.00N/01132.00E-084/022/VEXO/good RMC Fix"
# The position reports in the order sent: with a GPS the station reports on the device period
# (540 s in the test configuration), so the GGA's position goes out within that of the GGA
# (fed at 12:00:35) and the RMC's within it of the RMC (12:10:39), and no other position.
grep -F ' send @' station/trace.txt | awk '{ print $2, substr($4, 9, 18) }' > posits.txt
first() { grep -n -F "$1" posits.txt | head -1 | cut -d: -f1; }
b=$(first "4807.03N/01131.00E") c=$(first "4808.00N/01132.00E")
if [ -z "$b" ] || [ -z "$c" ] || [ "$b" -ge "$c" ] ||
  grep -v -F -e "4807.03N/01131.00E" -e "4808.00N/01132.00E" posits.txt | grep -q .; then
  echo "FAIL the reports did not follow the GPS:"; cat posits.txt; fail=1
fi
[ -z "$b" ] || [[ "$(sed -n "${b}p" posits.txt)" < "12:09:40" ]] ||
  { echo "FAIL the GGA position waited: $(sed -n "${b}p" posits.txt)"; fail=1; }
[ -z "$c" ] || [[ "$(sed -n "${c}p" posits.txt)" < "12:19:40" ]] ||
  { echo "FAIL the RMC position waited: $(sed -n "${c}p" posits.txt)"; fail=1; }
has sim.log "4808.00N/01132.00E"
exit $fail
