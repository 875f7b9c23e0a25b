#!/bin/bash
# Runs config_setup.vxs on a station directory without a configuration: the set-up questions are
# answered (wrong answers asked again with the reason), the set-up saves itself and the station
# quits. Then config_again.vxs starts the same station again: it comes back with the same call,
# ports, path, own position and view without questions, and saving it once more writes the same
# file.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station
run() {
  "$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 NONE --port2 NONE \
    --dir "$scratch/station" --script "$session/$1" || { echo "vexo failed in $1"; exit 1; }
}

run config_setup.vxs
[[ -f station/CFIGtov2.VXO ]] || { echo "FAIL no configuration saved"; exit 1; }
cp station/CFIGtov2.VXO first.cfg
has badspeed.txt '"ABC" is no speed: 1200, 2400, 4800'
# The questions come on a clean page: nothing of the link pages before them stays.
grep -q "Hit ENTER\|LINK" badspeed.txt && { echo "FAIL the link pages show under the set-up"; fail=1; }
has badspeed.txt "TNC baud rate (4800)?"
has badzone.txt '"FIVE" is no zone: the zone is a number of hours'
has badzone.txt "Enter Time Zone (-5 if EST, -8 if PST etc) [-5]?"
has save.txt "Save this set-up (Y/N)? [Y]"
has save.txt "Position      3918.40N/07636.52W"
grep -q "Use F1 for HELP" setup.txt && { echo "FAIL the hint shows with the position known"; fail=1; }
expect setup.txt 2 "3918.40N"
expect setup.txt 3 "07636.52W"
expect first.cfg 1 "Q1SET     @"
expect first.cfg 1 "3918.40N/07636.52W/NewUser-100-"
expect first.cfg 2 "Q1SET     "
expect first.cfg 4 '"COM1:","TNC"'
expect first.cfg 6 '-1,"4800","ECHO"'
expect first.cfg 9 " VIA RELAY,WIDE"
expect first.cfg 11 '0,"COM2:"'
expect first.cfg 7 "39.306667,76.608665,64"
expect first.cfg 20 "-5,0,"
[[ $(wc -l < first.cfg) -eq 51 ]] || { echo "FAIL the file has $(wc -l < first.cfg) lines"; fail=1; }

run config_again.vxs
grep -q "CALLSIGN" again.txt && { echo "FAIL the set-up asked again"; fail=1; }
has again.txt " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H"
# The map opens on the station: the cursor readout shows the view centre, the own row its place.
expect again.txt 2 "3918.40N"
expect again.txt 3 "07636.52W"
expect again.txt 1 "Nmile  64"
cmp -s first.cfg station/CFIGtov2.VXO || {
  echo "FAIL the station did not come back as it was saved"
  diff first.cfg station/CFIGtov2.VXO
  fail=1
}
exit $fail
