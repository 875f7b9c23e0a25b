#!/bin/bash
# Damaged backups and failed saves: a backup cut mid-record loads all it holds at a /B start,
# the screen says how it was damaged, and after Quit the damaged file is still there as
# BACKUP.BK.1 beside the new one. Quit on a full disk asks, and a quit without the save ends
# with status 1 and the reason on the terminal.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
mkdir -p station/BAKS || exit 1
{
  printf 'v,2\r\nc, 39.2 ,-76.4 , 64 \r\nl,Q0OWN     221200 >own\r\n'
  for n in 0 1 2 3 4 5 6 7 8 9; do
    printf 'p,Q%dCUT     @221200z3910.00N/07620.50W-Cut station %d\r\n' "$n" "$n"
  done
  printf 'p,Q9HALF    @2212'
} > station/BAKS/BACKUP.BK
cp station/BAKS/BACKUP.BK damaged.bk
"$vexo" /B --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/backup_damaged.vxs" || { echo "vexo failed"; exit 1; }
has loaded.txt "BACKUP.BK: 1 damaged line skipped, first line 14; cut short after line 14"
for n in 0 5 9; do has posits.txt "Q${n}CUT"; done
cmp -s damaged.bk station/BAKS/BACKUP.BK.1 || { echo "FAIL the damaged backup was not kept"; fail=1; }
head -n 1 station/BAKS/BACKUP.BK | grep -q '^v,2' || { echo "FAIL no new backup"; fail=1; }
has station/BAKS/BACKUP.BK "Cut station 9"

# A full disk, as root sees one too: the backup is a link to a device that takes no byte.
fresh_station "$session/../support/CFIGtov2.VXO"
mkdir -p station/BAKS && ln -s /dev/full station/BAKS/BACKUP.BK || exit 1
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/quit_full_disk.vxs" 2>stderr.txt
status=$?
[ "$status" -eq 1 ] || { echo "FAIL Quit without the save ended with status $status"; fail=1; }
has asked.txt "Backup NOT saved (No space left on device). Quit anyway? (Y/N)"
has stderr.txt "vexo: Backup NOT saved (No space left on device)"
exit $fail
