#!/bin/bash
# Runs text_tnc_feed.vxs against a stand-in text-mode TNC (feed_peers.py) on a loopback port, on
# the real clock (the peer runs on it): the lines the TNC monitors are heard and traced while the
# script waits, and each station is on the POSITS page with the radio's port digit.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
python3 "$session/feed_peers.py" text tnc.port tnc.log \
  "Q1AAA>VEXO,RELAY*,WIDE:!4010.00N/07500.00W-first over the TNC" \
  "Q1BBB-7>VEXO,WIDE:!4011.00N/07500.00W>second over the TNC" &
tnc=$!
trap 'kill "$tnc" 2>/dev/null; wait "$tnc" 2>/dev/null' EXIT
port=$(await_port tnc.port "$tnc") || exit 1
"$vexo" --headless --port1 "tcp:127.0.0.1:$port" --port2 NONE --dir "$scratch/station" \
  --trace TRACE.TXT --script "$session/text_tnc_feed.vxs" || { echo "vexo failed"; exit 1; }

has tnc.log "conv"
has posits.grid "Q1AAA    1"
has posits.grid "Q1BBB-7  1"
has station/TRACE.TXT "heard New: Q1AAA>VEXO,RELAY*,WIDE:!4010.00N/07500.00W-first over the TNC"
has station/TRACE.TXT "heard New: Q1BBB-7>VEXO,WIDE:!4011.00N/07500.00W>second over the TNC"
exit $fail
