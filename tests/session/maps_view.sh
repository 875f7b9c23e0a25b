#!/bin/bash
# Runs maps_view.vxs in a new station directory and checks the screens and pictures it wrote.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
"$vexo" --headless --sim-clock 2026-12-22T12:00 --port1 NONE --port2 NONE \
  --dir "$scratch/station" --script "$session/maps_view.vxs" || { echo "vexo failed"; exit 1; }

hasnt() { grep -qF -- "$2" "$1" && { echo "FAIL $1: '$2' should be gone"; fail=1; }; }

expect usa.txt 1 "Nmile1024"
# Without a TNC the status refresh clears the corner: no piece of the drawing notice stays
# beside the clock.
expect usa.txt 1 "At 1200 "
hasnt usa.txt ".MAP"
expect usa.txt 2 "3900.00N"
expect usa.txt 3 "09600.00W"
for name in Dallas Jacksonville Winnipeg " TX " " MD " " CA "; do has usa.txt "$name"; done
expect balt16.txt 1 "Drawing  BALTIM32.MAP"
expect balt2.txt 1 "Nmile   2"
expect balt2.txt 1 "Drawing  BALTIM16.MAP"
has balt2.txt Dundalk
expect nolabels.txt 1 "Features OFF = L "
hasnt nolabels.txt Dundalk
expect borders.txt 24 " Showing BORDERS of all MAPS in  MAPLIST.USA  file with ranges of about"
expect borders.txt 25 " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps."
hasnt refresh.txt "Showing BORDERS"
expect world.txt 1 "Drawing  WORLD.MAP"
expect europe.txt 1 "Drawing  EUROPE.MAP"
for name in Germany France Poland Ukraine; do has europe.txt "$name"; done
has japan.txt Japan

# Pixels of a colour in a snapshot (RGB PNG as the program writes it).
count() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
want = bytes.fromhex(sys.argv[2])
pos, idat, w, h = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h = struct.unpack(">II", body[:8])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw, stride, prev, hits = zlib.decompress(idat), w * 3, bytearray(w * 3), 0
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 3] if i >= 3 else 0
        b, c = prev[i], (prev[i - 3] if i >= 3 else 0)
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    hits += sum(1 for x in range(w) if line[3 * x:3 * x + 3] == want)
    prev = line
print(hits)
PY
}
# Coastlines are cyan (3), state and country borders brown (6).
coast=$(count usa.png 00aaaa) borders=$(count usa.png aa5500)
[[ $coast -gt 2000 ]] || { echo "FAIL usa.png: $coast coastline pixels"; fail=1; }
[[ $borders -gt 2000 ]] || { echo "FAIL usa.png: $borders border pixels"; fail=1; }
coast=$(count europe.png 00aaaa) borders=$(count europe.png aa5500)
[[ $coast -gt 2000 ]] || { echo "FAIL europe.png: $coast coastline pixels"; fail=1; }
[[ $borders -gt 1000 ]] || { echo "FAIL europe.png: $borders border pixels"; fail=1; }
coast=$(count japan.png 00aaaa) borders=$(count japan.png aa5500)
[[ $coast -gt 500 ]] || { echo "FAIL japan.png: $coast coastline pixels"; fail=1; }
[[ $borders -gt 50 ]] || { echo "FAIL japan.png: $borders border pixels"; fail=1; }
exit $fail
