#!/bin/bash
# A station that heard 50 stations and a message quits and starts again with /B: the position,
# status and heard-count pages show the same rows (the own row and the clock in the headers
# aside) and the message is back.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
mkdir -p first again || exit 1
(cd first && "$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/backup_restart.vxs") || { echo "vexo failed"; exit 1; }
[ -f station/BAKS/BACKUP.BK ] || { echo "FAIL no BAKS/BACKUP.BK after Quit"; exit 1; }
(cd again && "$vexo" /B --headless --sim-clock 2026-12-22T12:30:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/backup_restart_again.vxs") ||
  { echo "vexo failed on the restart"; exit 1; }

has first/p4.txt "Station 49"
has first/l4.txt "Status of 49"
has first/msgs.txt "Welcome to the net"
has again/msgs.txt "Welcome to the net"
for page in p1 p2 p3 p4 l1 l2 l3 l4 h1 h2 h3 h4; do
  # Rows 7 to 22 are the stations' rows; row 6 of the first page is the own station, whose
  # time stamp is the clock's.
  if ! diff <(sed -n 7,22p "first/$page.txt") <(sed -n 7,22p "again/$page.txt") >/dev/null; then
    echo "FAIL $page differs after the restart:"
    diff <(sed -n 7,22p "first/$page.txt") <(sed -n 7,22p "again/$page.txt") | head -6
    fail=1
  fi
done
exit $fail
