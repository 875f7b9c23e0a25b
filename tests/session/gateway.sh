#!/bin/bash
# Runs the gateway sessions: a simulated TNC on the first port and a local network server on the
# second (tests/session/gateway_server.py). With a passcode and the gateway on both ways, a
# station heard on the radio reaches the server with the q construct, and the server's message
# for it goes on the air as a third-party frame, followed by the sender's position; with the
# passcode -1, or the gateway switched off in SETUP, nothing but the login reaches the server and
# nothing goes on the air (with a passcode the station's own reports still go to the server).
set -u
vexo="$1" session="$2" base="$3"
source "$session/checks.bash"

# run NAME SCRIPT FEED_SETTINGS [SERVER_OPTION]: one station run in a fresh station directory
# of its own (under NAME/) against a fresh server; the server's lines land in server.txt, what
# the TNC was sent in tnc.txt (as lines in tnc.lines), the trace in station/TRACE.TXT.
run() {
  local name="$1" script="$2" settings="$3" option="${4:-}"
  scratch="$base/$name"
  fresh_station "$session/../support/CFIGtov2.VXO"
  printf '%s\n' "$settings" > station/NETFEED.CFG
  python3 "$session/gateway_server.py" port server.txt $option &
  local server=$!
  for _ in $(seq 50); do [ -s port ] && break; sleep 0.1; done
  [ -s port ] || { echo "FAIL the server did not start"; kill "$server"; exit 1; }
  "$vexo" --headless --port1 "sim:tnc2,log=$scratch/tnc.txt" --port2 "net:127.0.0.1:$(cat port)" \
    --dir "$scratch/station" --trace TRACE.TXT --script "$session/$script" ||
    { echo "vexo failed ($name)"; kill "$server"; exit 1; }
  wait "$server"
  tr '\r' '\n' < tnc.txt > tnc.lines
}

# nothing_gated [OWN]: the server of the last run got the login and nothing else (with OWN, the
# station's own reports besides), and nothing from the network went on the air.
nothing_gated() {
  has server.txt "user Q0TEST pass"
  local other='^user '
  [ -n "${1:-}" ] && other='^(user |Q0TEST>)'
  if grep -Eqv "$other" server.txt; then
    echo "FAIL $scratch: the server got more than the login:"; cat server.txt; fail=1
  fi
  if grep -qF '}Q7NET' tnc.lines; then
    echo "FAIL $scratch: a message from the network went on the air"; fail=1
  fi
}

run both gateway.vxs $'pass=12345\ngate=on\ngate-to-radio=on'
has server.txt "user Q0TEST pass 12345 vers VEXO"
has server.txt "Q3AB>VEXO,WIDE1-1,qAR,Q0TEST:!4903.50N/07201.75W-on the air"
for never in '?VEXO?' 'NOGATE' 'from another gateway' 'Q7NET'; do
  if grep -qF -- "$never" server.txt; then echo "FAIL gated to the server: $never"; fail=1; fi
done
# The message on the air, over the gateway's path, and the sender's position after it.
has tnc.lines "UN VEXO VIA WIDE1-1"
has tnc.lines "}Q7NET>VEXO,TCPIP,Q0TEST*::Q3AB     :Hello from the net{17"
has tnc.lines "}Q7NET>VEXO,TCPIP,Q0TEST*:!4903.50N/07201.75W-net station"
has station/TRACE.TXT "gate to net: Q3AB>VEXO,WIDE1-1,qAR,Q0TEST:"
has station/TRACE.TXT "gate refused to net (general query)"
has station/TRACE.TXT "gate refused to net (third-party frame from the network)"
has station/TRACE.TXT "gate to air: }Q7NET"
has station/TRACE.TXT "gate to air (position): }Q7NET"

run receive_only gateway.vxs $'pass=-1\ngate=on\ngate-to-radio=on' --anyway
nothing_gated
has server.txt "user Q0TEST pass -1 vers VEXO"

# With a passcode the station's own reports reach the server as ever; nothing heard does.
run switched_off gateway_off.vxs $'pass=12345\ngate=on\ngate-to-radio=on' --anyway
nothing_gated own
has station/NETFEED.CFG "gate=off"
has station/NETFEED.CFG "pass=12345"
exit $fail
