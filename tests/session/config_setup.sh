#!/bin/bash
# Runs config_setup.vxs on a station directory without a configuration: the set-up questions are
# answered and the configuration saved. Then config_again.vxs starts the same station again: it
# comes back with the same call, ports, path and view without questions, and saving it once more
# writes the same file.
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
has setup.txt "Use F1 for HELP"
expect first.cfg 1 "Q1SET     @"
expect first.cfg 2 "Q1SET     "
expect first.cfg 4 '"COM1:","TNC"'
expect first.cfg 6 '-1,"4800","ECHO"'
expect first.cfg 9 " VIA RELAY,WIDE"
expect first.cfg 11 '0,"COM2:"'
expect first.cfg 20 "-5,0,"
[[ $(wc -l < first.cfg) -eq 51 ]] || { echo "FAIL the file has $(wc -l < first.cfg) lines"; fail=1; }

run config_again.vxs
grep -q "CALLSIGN" again.txt && { echo "FAIL the set-up asked again"; fail=1; }
has again.txt " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H"
cmp -s first.cfg station/CFIGtov2.VXO || {
  echo "FAIL the station did not come back as it was saved"
  diff first.cfg station/CFIGtov2.VXO
  fail=1
}
exit $fail
