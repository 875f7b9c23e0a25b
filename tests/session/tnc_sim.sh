#!/bin/bash
# Runs tnc_sim.vxs on the simulated TNC and checks, in what the station sent it, the whole
# initialisation in order, the path change with its read-back, and the restore of Quit.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,log=$scratch/sim.log" \
  --port2 NONE --dir "$scratch/station" --script "$session/tnc_sim.vxs" ||
  { echo "vexo failed"; exit 1; }

# The initialisation, one command a line in the order sent.
tr '\r' '\n' < init.txt > init.lines
want=$'ECHO OFF\nMONITOR ON\nMCOM OFF\nMCON OFF\nMRPT ON\nHEADERLN OFF\nMSTAMP OFF\nAUTOLF OFF\nLFADD OFF\nFLOW OFF\nBKONDEL OFF\nSCREENLN 0\nBEACON EVERY 0\nUN VEXO\nMYCALL Q0TEST\nMYA RELAY\nconv'
got=$(sed 's/^\x03*//' init.lines | grep -v '^$' | head -17)
if [ "$got" != "$want" ]; then
  echo "FAIL init sequence:"; diff <(echo "$want") <(echo "$got"); fail=1
fi
# The new path goes to the TNC and is read back.
tr '\r' '\n' < path.txt > path.lines
has path.lines "UN VEXO VIA RELAY,WIDE2-2"
[ "$(grep -n '^UN $' path.lines | tail -1 | cut -d: -f1)" -gt \
  "$(grep -n '^UN VEXO VIA RELAY,WIDE2-2' path.lines | head -1 | cut -d: -f1)" ] ||
  { echo "FAIL no read-back after the path change"; fail=1; }
# Quit: the beacon and the restore lines, and the standard backup.
has sim.log "B E 120"
has sim.log "ECHO ON"
has sim.log "MCOM ON"
[ -f station/BAKS/BACKUP.BK ] || { echo "FAIL no BAKS/BACKUP.BK after Quit"; fail=1; }
exit $fail
