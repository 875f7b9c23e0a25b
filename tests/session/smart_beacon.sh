#!/bin/bash
# Smart beaconing on the simulated clock: SETUP-POSrate turns it on, and a GPS on the second
# port reports a drive every 5 s: north at 61 mph for 10 minutes, a turn east, 10 minutes on,
# a turn south at 30 mph for 10 minutes, then a stop of 20 minutes. The trace must show the
# reports at the fast rate (every 180 s), one at each turn, at the rate of 30 mph (360 s)
# after the second, and none for the slow rate's 1800 s after the stop.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
python3 - > drive.vxs <<'PY'
import functools, operator
print("keys \\r\\r\\r")
print("wait 2")
# POSrate: the two report periods kept, smart beaconing on with its figures as they are.
print("keys {Alt-S}P\\r\\rO\\r\\r\\r\\r\\r\\r\\r")
print("wait 1")
lat, lon = 39.0, 77.0
legs = [(600, 0, 53.0), (600, 90, 53.0), (600, 180, 26.0), (1200, 180, 0.0)]
t = 0
for seconds, course, knots in legs:
    for _ in range(seconds // 5):
        step = knots * 5 / 3600 / 60  # degrees per 5 s, roughly
        if course == 0: lat += step
        elif course == 90: lon -= step
        elif course == 180: lat -= step
        h, m, s = 12 + t // 3600, t // 60 % 60, t % 60
        la = "%02d%05.2f" % (int(lat), (lat - int(lat)) * 60)
        lo = "%03d%05.2f" % (int(lon), (lon - int(lon)) * 60)
        body = "GPRMC,%02d%02d%02d,A,%s,N,%s,W,%05.1f,%05.1f,221226,," % (
            h, m, s, la, lo, knots, course if knots else 0)
        cs = functools.reduce(operator.xor, map(ord, body), 0)
        print("feed 2 $%s*%02X" % (body, cs))
        print("wait 5")
        t += 5
print("quit")
PY
"$vexo" --headless --sim-clock 2026-12-22T12:00:00 --port1 "sim:tnc2,noecho" --port2 loop --gps \
  --dir "$scratch/station" --trace TRACE.TXT --script drive.vxs || { echo "vexo failed"; exit 1; }

has station/ONAIR.CFG "smart=on"
# Seconds of the drive (from its first sentence, 3 s into the run) of each smart report.
awk '/smart beacon/ { split($2, c, ":"); t = c[1] * 3600 + c[2] * 60 + c[3] - 43203;
                      print int(t), $5 }' station/TRACE.TXT > reports.txt
cat reports.txt | tr '\n' ' '; echo
python3 - reports.txt <<'PY' || fail=1
import sys
rows = [line.split() for line in open(sys.argv[1])]
times = [int(t) for t, _ in rows]
turns = [int(t) for t, kind in rows if kind == "turn"]
bad = []
# One report at each turn, within a periodic pass of it.
if len(turns) != 2 or not (600 <= turns[0] <= 612) or not (1200 <= turns[1] <= 1212):
    bad.append("turns at %s, wanted one soon after 600 s and one soon after 1200 s" % turns)
gaps = lambda lo, hi: [b - a for a, b in zip(times, times[1:]) if lo <= a and b <= hi]
# North and east: the fast rate.
if not all(178 <= g <= 192 for g in gaps(10, 600)) or not gaps(10, 600):
    bad.append("gaps before the first turn %s, wanted 180 s" % gaps(10, 600))
# South at 30 mph: twice the fast rate.
if not all(355 <= g <= 372 for g in gaps(1200, 1800)) or not gaps(1200, 1800):
    bad.append("gaps after the second turn %s, wanted 360 s" % gaps(1200, 1800))
# Stopped: the last report before the stop is followed by none for 1800 s.
last = max(t for t in times if t <= 1800)
if any(last < t < last + 1795 for t in times):
    bad.append("a report within the slow rate after the stop: %s" % times)
for b in bad: print("FAIL", b)
sys.exit(1 if bad else 0)
PY
exit $fail
