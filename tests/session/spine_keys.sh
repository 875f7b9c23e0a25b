#!/bin/bash
# Runs spine_keys.vxs and checks the screens it wrote.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T23:59:30 --port1 NONE --port2 NONE \
  --dir "$scratch/station" --script "$session/spine_keys.vxs" || { echo "vexo failed"; exit 1; }


expect link1.txt 2 "LINK MODE"
expect link1.txt 24 "Hit ENTER to continue..."
expect frame.txt 23 "     | TNC | 4800  -5| 15|   |filtrs|"
expect frame.txt 24 " xmt | log | UP | DR | cw |PFL| 020  |   VHF |FADE|VIA RELAY,WIDE"
expect frame.txt 25 " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup"
expect posits.txt 4 "CALL/NAME"
expect rows43.txt 15 "HIGH RESOLUTION 43 LINE MODE.  Hit any VEXO command to continue..."
expect rows43.txt 41 "| TNC |"
expect rows43.txt 42 " xmt | log |"
[[ $(wc -l < rows43.txt) -eq 43 ]] || { echo "FAIL rows43.txt has $(wc -l < rows43.txt) rows"; fail=1; }
expect rows25.txt 15 "LOW res 25 line mode.  Hit any VEXO command to continue..."
expect rows25.txt 24 " xmt | log |"
expect qrt.txt 24 " xmt | QRT |"
expect direct.txt 23 "|DIRECT|"
expect bands.txt 24 "| 2*VHF |"
expect help1.txt 2 "Loading SYSTEM\\VEXOHLP.sys..."
expect help1.txt 3 "VEXO  MAIN  HELP"
expect help1.txt 25 " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT."
grep -q "ON THE MAP" help2.txt || { echo "FAIL help2.txt: no second page"; fail=1; }
grep -q "ON THE MAP" help1.txt && { echo "FAIL help1.txt: second page too early"; fail=1; }
# Down scrolls one more line: the last line of help2 moves up by one row.
last2=$(sed -n 24p help2.txt)
expect help3.txt 23 "$last2"
expect ops_left.txt 25 ""
grep -q "OPERATIONS:" ops_left.txt && { echo "FAIL the OPERATIONS menu is still shown"; fail=1; }
exit $fail
