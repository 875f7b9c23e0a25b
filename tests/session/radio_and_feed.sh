#!/bin/bash
# Runs radio_and_feed.vxs with stand-in peers (feed_peers.py) on loopback ports, a KISS TNC on
# the first port and a network server on the second, and checks the POSITS page for the
# stations of both, each with its port digit, and where the typed message went. Runs on the
# real clock, since the peers do.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
net=$((33000 + RANDOM % 2000)) kiss=$((35000 + RANDOM % 2000))
python3 "$session/feed_peers.py" net "$net" server.log \
  "Q1AAA>VEXO,TCPIP*:!4010.00N/07500.00W-from the network" \
  "Q1BBB>VEXO,TCPIP*:!4011.00N/07500.00W-from the network" &
server=$!
python3 "$session/feed_peers.py" kiss "$kiss" tnc.log \
  "Q2AAA>VEXO:!4020.00N/07500.00W-heard on the radio" \
  "Q2BBB-9>VEXO:!4021.00N/07500.00W>heard on the radio" &
tnc=$!
trap 'kill "$server" "$tnc" 2>/dev/null; wait "$server" "$tnc" 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e server.log ] && [ -e tnc.log ] && break; sleep 0.1; done
"$vexo" --headless --port1 "kiss-tcp:127.0.0.1:$kiss" --port2 "net:127.0.0.1:$net" \
  --dir "$scratch/station" --script "$session/radio_and_feed.vxs" || { echo "vexo failed"; exit 1; }

# The port digit after the call: 1 for the radio, 2 for the network.
has posits.grid "Q2AAA    1"
has posits.grid "Q2BBB-9  1"
has posits.grid "Q1AAA    2"
has posits.grid "Q1BBB    2"
# The message went out as a frame on the radio, in today's layout; the feed got the login alone.
has tnc.log ":Q1AAA    :Radio and network at once{1"
has server.log "user Q0TEST pass -1 vers VEXO"
if grep -q "Radio and network" server.log; then
  echo "FAIL the receive-only feed was sent the message"; fail=1
fi

# With a passcode the feed gets the own lines too, beside the radio.
mkdir -p again && cd again || exit 1
cp -r ../station . && rm -f station/*.TXT
net=$((net + 1)) kiss=$((kiss + 1))
python3 "$session/feed_peers.py" net "$net" server.log &
server=$!
python3 "$session/feed_peers.py" kiss "$kiss" tnc.log &
tnc=$!
trap 'kill "$server" "$tnc" 2>/dev/null; wait "$server" "$tnc" 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e server.log ] && [ -e tnc.log ] && break; sleep 0.1; done
"$vexo" --headless --port1 "kiss-tcp:127.0.0.1:$kiss" --port2 "net:127.0.0.1:$net" \
  --net-pass 12345 --dir "$PWD/station" --script "$session/feed_passcode.vxs" ||
  { echo "vexo failed"; exit 1; }
has tnc.log ":Q1AAA    :Radio and network at once{1"
has server.log "Q0TEST>VEXO,TCPIP*::Q1AAA    :Radio and network at once{1"
exit $fail
