#!/bin/bash
# Runs net_login_burst.vxs against a stand-in server (feed_peers.py) on a loopback port and
# checks that the stations it sent right after the login all reached the POSITS page, and that
# no answer of the feed's command interface was heard as a line. Runs on the real clock, since
# the server does.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
port=$((31000 + RANDOM % 2000))
calls=(Q1AAA Q1BBB Q1CCC Q1DDD Q1EEE Q1FFF Q1GGG Q1HHH)
lines=()
for i in "${!calls[@]}"; do
  lines+=("${calls[$i]}>VEXO,TCPIP*:!40$((10 + i)).00N/07500.00W-station $i")
done
python3 "$session/feed_peers.py" net "$port" server.log "${lines[@]}" &
peer=$!
trap 'kill "$peer" 2>/dev/null; wait "$peer" 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e server.log ] && break; sleep 0.1; done
"$vexo" --headless --port1 "net:127.0.0.1:$port" --port2 NONE --dir "$scratch/station" \
  --trace TRACE.TXT --script "$session/net_login_burst.vxs" || { echo "vexo failed"; exit 1; }

has server.log "user Q0TEST pass -1 vers VEXO"
for call in "${calls[@]}"; do has posits.grid "$call    1"; done
if grep -q "heard .*cmd:" station/TRACE.TXT; then
  echo "FAIL an answer of the feed was heard as a line:"; grep "cmd:" station/TRACE.TXT; fail=1
fi
exit $fail
