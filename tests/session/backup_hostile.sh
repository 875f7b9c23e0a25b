#!/bin/bash
# Control bytes and DEL from the air do not cost the backup: the station quits, starts again
# with /B and has every station back, with nothing on the screen about damage; a call with a
# control byte in it made no station at all.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
mkdir -p first again || exit 1
(cd first && "$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/backup_hostile.vxs") || { echo "vexo failed"; exit 1; }
[ -f station/BAKS/BACKUP.BK ] || { echo "FAIL no BAKS/BACKUP.BK after Quit"; exit 1; }
if LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\r' < station/BAKS/BACKUP.BK); then
  echo "FAIL the backup holds control bytes"
  fail=1
fi
(cd again && "$vexo" /B --headless --sim-clock 2026-12-22T12:30:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/backup_hostile_again.vxs") ||
  { echo "vexo failed on the restart"; exit 1; }
for n in 0 1 2; do has again/posits.txt "Q${n}SAFE"; done
has again/status.txt "Status  [2J of 1"
if grep -q "JUNK" again/status.txt station/BAKS/BACKUP.BK; then
  echo "FAIL a call with a control byte made a station"
  fail=1
fi
if LC_ALL=C grep -q $'\x7f' station/BAKS/BACKUP.BK; then
  echo "FAIL DEL reached the backup"
  fail=1
fi
if grep -q "damaged\|NOT LOADED" again/posits.txt again/status.txt; then
  echo "FAIL the restart found damage in its own backup"
  fail=1
fi
exit $fail
