#!/bin/bash
# Runs stations_lists.vxs: 100 stations heard on a list that holds 94, the POSITS page paged
# forward and back, and the heard counts moving on by an hour.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00 --port1 loop --port2 NONE \
  --dir "$scratch/station" --script "$session/stations_lists.vxs" || { echo "vexo failed"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
row() { sed -n "${2}p" "$1"; }
expect_row() {  # file, screen row, text the row starts with
  local got
  got="$(row "$1" "$2")"
  [[ "$got" == "$3"* ]] || fail "$1 row $2: '$got' does not start with '$3'"
}
for f in posits_1 posits_2 posits_back posits_6 heard_now heard_now_6 heard_later; do
  [[ -f "$f.txt" ]] || fail "no screen $f.txt"
done

# The six oldest stations were dropped; the list holds 94 rows after the own row.
for f in posits_1 posits_2 posits_6; do
  grep -q "^ST00[1-6] " "$f.txt" && fail "$f shows a station that should have been dropped"
done
[[ "$(row posits_1.txt 5 | cut -c71-80)" == "Pg 1 of 6 " ]] || fail "page 1 indicator"
expect_row posits_1.txt 7 "ST007    1!"
expect_row posits_1.txt 22 "ST022    1!"
# PgDn: the next window starts with the last row of the first.
[[ "$(row posits_2.txt 5 | cut -c71-80)" == "Pg 2 of 6 " ]] || fail "page 2 indicator"
expect_row posits_2.txt 6 "ST022    1!"
expect_row posits_2.txt 22 "ST038    1!"
# PgUp: back to the first window.
# Rows 1 and 2 hold the live clock, countdowns and mode, the bottom row the channel load; the
# page is what lies between.
cmp -s <(sed -n 3,24p posits_1.txt) <(sed -n 3,24p posits_back.txt) ||
  fail "PgUp did not bring back the first page"
# The last window ends with the newest station, row 94, and a wiped row after it.
[[ "$(row posits_6.txt 5 | cut -c71-80)" == "Pg 6 of 6 " ]] || fail "page 6 indicator"
expect_row posits_6.txt 6 "ST086    1!"
expect_row posits_6.txt 20 "ST100    1!"
[[ -z "$(row posits_6.txt 21 | tr -d ' ')" ]] || fail "the row after the last is not blank"

# Heard counts: one packet each this hour, two for the stations heard again.
expect_row heard_now.txt 6 "QUERIES    . "
expect_row heard_now.txt 7 "ST007      1  . "
grep -q "^ST095      2  \. " heard_now_6.txt || fail "ST095 heard twice this hour"
# An hour later every count has moved one column to the right (the page keeps its window).
expect_row heard_later.txt 4 "Time(Hrs) 13 12  . "
expect_row heard_later.txt 6 "ST086      .  1  . "
grep -q "^ST095      .  2  \. " heard_later.txt || fail "ST095's two packets did not move on"
exit 0
