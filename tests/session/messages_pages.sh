#!/bin/bash
# Runs messages_pages.vxs: the messages and bulletins of a demo-like feed on the MSGS, BLTNS
# and MAIL pages.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/messages_pages.vxs" || { echo "vexo failed"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
for f in msgs bltns mail; do [[ -f "$f.txt" ]] || fail "no screen $f.txt"; done

# MSGS: the title, and the message to this station once, without its id.
grep -q "^    ALL MESSAGES TO/FROM YOU " msgs.txt || fail "MSGS title"
[[ "$(grep -c "^Fm Q3HOME   :Welcome to the net *$" msgs.txt)" == 1 ]] || fail "MSGS incoming line"
grep -q "^Fm .*{7" msgs.txt && fail "MSGS shows the message id"

# BLTNS: sorted by sender and name, the correction in place, a blank line between senders.
grep -q "^   BULLETINS OF GENERAL INTEREST  " bltns.txt || fail "BLTNS title"
[[ "$(sed -n 4p bltns.txt)" == "Q3EOC> BLN1 :Net tonight 9 pm on the 146.76 repeater"* ]] || fail "BLN1 row"
[[ "$(sed -n 5p bltns.txt)" == "Q3EOC> BLN2 :Hamfest Saturday at the fairgrounds"* ]] || fail "BLN2 row"
[[ -z "$(sed -n 6p bltns.txt | tr -d ' ')" ]] || fail "no separator between senders"
[[ "$(sed -n 7p bltns.txt)" == "Q3ZED> BLNA :Field day next month"* ]] || fail "BLNA row"
grep -q "8 pm" bltns.txt && fail "the corrected bulletin is still shown"

# MAIL: the traffic between others, without the acknowledgement.
grep -q "^Q3CAR-9>OME:On my way, ETA 10 minutes{12 *$" mail.txt || fail "MAIL traffic row"
grep -q "^Q3SHIP>HOME:old layout message{3 *$" mail.txt || fail "MAIL old layout row"
grep -q "^Q3TLM>Q3TLM:PARM.Battery" mail.txt || fail "MAIL telemetry definitions"
grep -q ":ack12" mail.txt && fail "MAIL records an acknowledgement"
exit 0
