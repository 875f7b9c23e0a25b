#!/bin/bash
# Runs symbols_table.vxs and checks the symbol-table screen it wrote.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
# A one-map list of its own, so that the screen does not depend on the delivered maps.
mkdir -p station/MAPLISTS station/MAPS
printf '39\n77\n64\n0\n* BEGIN *\nONE.MAP,39,77,64\n' > station/MAPLISTS/MAPLIST.USA
printf '1\n1\n100\n0\n0\n0\n0\nCompressed\n 0,0\n15\n\x1c\x1c\x1c\n 0,-1\n0\n' > station/MAPS/ONE.MAP
"$vexo" --headless --sim-clock 2026-12-22T12:00 --port1 NONE --port2 NONE \
  --dir "$scratch/station" --script "$session/symbols_table.vxs" || { echo "vexo failed"; exit 1; }

expect table.txt 22 'Table [/] for left one, Table [\] for right'
# The codes beside their pictures: nine to a row, 72 pixels (nine columns) apart.
expect table.txt 2 '!        "        #'
expect table.txt 22 'z        {        |        }'
[[ -s table.png ]] || { echo "FAIL no picture"; fail=1; }
exit $fail
