#!/bin/bash
# Runs message_delivery.vxs on the simulated TNC and checks, in what the station sent it, the
# typed message with its retries thinning out, its end at the acknowledgement, and one
# acknowledgement for each copy of a message heard.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,noecho" \
  --port2 NONE --dir "$scratch/station" --script "$session/message_delivery.vxs" ||
  { echo "vexo failed"; exit 1; }

# How many times a line beginning with TEXT went to the TNC by the time FILE was written.
tries() { tr '\r' '\n' < "$1" | sed 's/^\x03*//' | grep -cF -- "$2"; }
line="Q1AAA    :Are you on the net tonight?{1"
has early.txt "$line"
early=$(tries early.txt "$line") before=$(tries before.txt "$line") after=$(tries after.txt "$line")
echo "tries: $early in the first minute, $before by 210 s, $after after the ack"
# Gaps of 15, 26, 43, 71 and 116 s, each up to a periodic pass later: three tries in the first
# minute, two more by 210 s; a line repeated at its first gap would have gone four times in the
# first minute.
[ "$early" -eq 3 ] || { echo "FAIL $early tries in the first minute, wanted 3"; fail=1; }
[ "$before" -eq 5 ] || { echo "FAIL $before tries by 210 s, wanted 5"; fail=1; }
[ "$after" -eq "$before" ] || { echo "FAIL still sent after the ack ($after)"; fail=1; }
# Each copy of the incoming message is acknowledged.
acks=$(tries answers.txt "Q3HOME   :ack7")
[ "$acks" -eq 2 ] || { echo "FAIL $acks acknowledgements of two copies, wanted 2"; fail=1; }
exit $fail
