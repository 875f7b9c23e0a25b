#!/bin/bash
# SIGTERM, SIGINT and SIGHUP stop a headless station in order: it saves BAKS/BACKUP.BK with
# what it heard (the stations and the message come back with /B), leaves the TNC with its
# restore lines and ends with status 0. Run on the real clock, so that the station is still
# running when the signal comes.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
for sig in TERM INT HUP; do
  fresh_station "$session/../support/CFIGtov2.VXO"
  "$vexo" --headless --port1 sim:tnc2,log=SIMTNC.LOG --port2 NONE --dir "$scratch/station" --trace trace.txt \
    --script "$session/signal_stop.vxs" 2>stderr.txt &
  pid=$!
  # Until the three stations are heard and the page is up (at most 20 s).
  for _ in $(seq 200); do
    grep -q 'key P' station/trace.txt 2>/dev/null && break
    sleep 0.1
  done
  kill -s "$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || { echo "FAIL SIG$sig: exit status $status"; cat stderr.txt; fail=1; }
  has stderr.txt "vexo: stopping on SIG$sig"
  has station/trace.txt "stopping on SIG$sig"
  if [ ! -f station/BAKS/BACKUP.BK ]; then
    echo "FAIL SIG$sig: no BAKS/BACKUP.BK"
    fail=1
    continue
  fi
  has station/BAKS/BACKUP.BK "Signal station 2"
  has station/BAKS/BACKUP.BK "Kept through a stop"
  # The frame is whole: the end record is the last line.
  tail -n 1 station/BAKS/BACKUP.BK | grep -q '^e,' || { echo "FAIL SIG$sig: no end record"; fail=1; }
  # The TNC is left as Quit leaves it: beaconing at the default interval, line feeds back on.
  has SIMTNC.LOG "B E 120"
  tail -n 1 SIMTNC.LOG | grep -q 'AUTOLF ON' ||
    { echo "FAIL SIG$sig: the TNC's last command is not AUTOLF ON"; fail=1; }
done
exit $fail
