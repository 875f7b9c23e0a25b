#!/bin/bash
# Runs spine_midnight.vxs with a trace and checks the periodic passes: every 4.5 to 5.5 s, and
# at once when the clock falls back to 0 at midnight.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
if ! "$vexo" --help | grep -q -- "--trace"; then
  echo "FAIL: this vexo has no --trace option, so the periodic passes cannot be followed"
  exit 1
fi
"$vexo" --headless --sim-clock 2026-12-22T23:59:30 --port1 NONE --port2 NONE \
  --dir "$scratch/station" --trace TRACE.TXT --script "$session/spine_midnight.vxs" ||
  { echo "vexo failed"; exit 1; }
trace="$scratch/station/TRACE.TXT"
[[ -f "$trace" ]] || { echo "FAIL: no trace written"; exit 1; }

# Seconds since 2026-12-22 00:00 of every periodic pass.
awk '$3 == "periodic" {
       split($1, d, "-"); split($2, t, ":");
       print (d[3] - 22) * 86400 + t[1] * 3600 + t[2] * 60 + t[3];
     }' "$trace" > passes.txt
awk -v midnight=86400 '
  NR > 1 {
    gap = $1 - prev;
    if (prev < midnight && $1 >= midnight) {
      if ($1 - midnight > 0.1) { printf "FAIL: first pass %.3f s after midnight\n", $1 - midnight; bad = 1 }
      crossed = 1;
    } else if (gap < 4.5 || gap > 5.55) {
      printf "FAIL: %.3f s between passes at %.3f\n", gap, $1; bad = 1;
    }
  }
  { prev = $1; n++ }
  END {
    if (!crossed) { print "FAIL: no pass after midnight"; bad = 1 }
    if (n < 15) { printf "FAIL: only %d passes in 85 s\n", n; bad = 1 }
    exit bad
  }' passes.txt || exit 1
# The frame is still in place on both sides of midnight.
grep -q " xmt | log |" before.txt && grep -q " xmt | log |" after.txt ||
  { echo "FAIL: switch line missing"; exit 1; }
exit 0
