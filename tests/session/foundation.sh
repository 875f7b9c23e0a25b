#!/bin/bash
# Runs foundation.vxs and checks the snapshot (a 640x350 PNG with more than the background in
# it) and the text grid (25 rows, the frame at the bottom).
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 NONE --port2 NONE \
  --dir "$scratch/station" --script "$session/foundation.vxs" || { echo "vexo failed"; exit 1; }

fail=0
signature=$(od -An -tx1 -N8 map.png | tr -d ' \n')
[[ "$signature" == "89504e470d0a1a0a" ]] || { echo "FAIL map.png is not a PNG"; fail=1; }
size=$(od -An -tu1 -j16 -N8 map.png | tr -s ' ' | sed 's/^ //')
# width and height are big-endian 32-bit numbers in the header chunk: 640 = 2*256+128, 350 = 1*256+94
[[ "$size" == "0 0 2 128 0 0 1 94" ]] || { echo "FAIL map.png is not 640x350: $size"; fail=1; }
[[ $(stat -c %s map.png) -gt 4000 ]] || { echo "FAIL map.png holds almost nothing"; fail=1; }
[[ $(wc -l < map.txt) -eq 25 ]] || { echo "FAIL map.txt has $(wc -l < map.txt) rows"; fail=1; }
grep -q " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H" map.txt || { echo "FAIL no quick-help line"; fail=1; }
exit $fail
