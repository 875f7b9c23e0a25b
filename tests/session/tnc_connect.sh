#!/bin/bash
# Runs tnc_connect.vxs on a loop channel and checks what the station sent the TNC after the
# connect notice: into command mode, the terminal settings and K, then the monitor settings.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/tnc_connect.vxs" || { echo "vexo failed"; exit 1; }

has terminal.txt "*** CONNECTED to Q3ABC"
before=$(wc -c < before.txt)
answer=$(tail -c +$((before + 1)) after.txt | tr '\r\003' '\n^')
want=$'^FLOW on\nBK off\nEcho ON\nK\n^Echo OFF\nFLOW off\nMCON off\nD\nCONV'
if [ "$answer" != "$want" ]; then
  echo "FAIL the terminal's exchange:"; diff <(echo "$want") <(echo "$answer"); fail=1
fi
exit $fail
