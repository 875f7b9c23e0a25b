#!/usr/bin/env python3
"""Draws a map file to a PNG picture the way the map screen places it, for a quick look.

    python3 tools/mapbuilder/preview_map.py data/MAPS/BALTIM32.MAP out.png [range [lat lon]]

Lines in their feature colours on a 640 x 350 page, label points as small crosses (the
picture has no font); the view centre defaults to the middle of the map's data.
"""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_maps  # noqa: E402

EGA = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
       (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
       (255, 85, 255), (255, 255, 85), (255, 255, 255)]
W, H = 640, 350


def write_png(path, pix):
    raw = b"".join(b"\x00" + bytes(c for p in pix[y * W:(y + 1) * W] for c in EGA[p]) for y in range(H))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def line(pix, x0, y0, x1, y1, c):
    n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    if n > 4000:
        return
    for i in range(n + 1):
        x = int(round(x0 + (x1 - x0) * i / n))
        y = int(round(y0 + (y1 - y0) * i / n))
        if 0 <= x < W and 0 <= y < H:
            pix[y * W + x] = c


def main():
    m = check_maps.read_map(sys.argv[1])
    xs = [x for x, y in m["records"] if x]
    ys = [y for x, y in m["records"] if x]
    lat = m["ref_lat"] - (max(ys) + min(ys)) / 2 / m["scale"]
    lon = m["ref_lon"] - (max(xs) + min(xs)) / 2 / m["scale"]
    rng = float(sys.argv[3]) if len(sys.argv) > 3 else 2 ** round(math.log2((max(ys) - min(ys)) / m["scale"] * 30))
    if len(sys.argv) > 5:
        lat, lon = float(sys.argv[4]), float(sys.argv[5])
    s = 10000 / rng
    k = 1.3714286 * math.cos(lat / 57.296)
    x0 = (lon - m["ref_lon"]) * s * k + 320
    y0 = (lat - m["ref_lat"]) * s + 175
    pix = [0] * (W * H)
    prev = None
    colour = 7
    for x, y in m["records"]:
        if x == 0:
            colour = y if 0 <= y < 16 else 7
            prev = None
            continue
        p = (x * (s / m["scale"]) * k + x0, y * (s / m["scale"]) + y0)
        if prev:
            line(pix, prev[0], prev[1], p[0], p[1], colour)
        prev = p
    for name, la, lo, big in m["labels"]:
        if big < rng:
            continue
        px = (lon - lo) * s * k + 320
        py = (lat - la) * s + 175
        line(pix, px - 2, py, px + 2, py, 14 if name[0] != "$" else 13)
        line(pix, px, py - 2, px, py + 2, 14 if name[0] != "$" else 13)
    write_png(sys.argv[2], pix)
    print("view %.3f %.3f range %g" % (lat, lon, rng))


if __name__ == "__main__":
    main()
