"""Writers for VEXO's map files and map lists.

A map file is eight header lines (reference latitude, reference longitude west-positive,
map units per degree, four numbers the program skips, the format word), the line data in
the compressed or the line format, and the labels.

Both formats store a point as three characters c1 c2 c3 with codes from 27 up:
X = 16 * (c1 - 27) + (c3 - 27) // 8 and Y = 8 * (c2 - 27) + (c3 - 27) % 8. X grows eastward
from the reference longitude and Y southward from the reference latitude, both in map units
(1 / M degree). We keep c1 and c2 at or below 126, so X is 1..1599 and Y 0..799; c3 then
spans 27..154, so the files are 8-bit text and must be read as bytes, not trimmed.
"""

X_MAX = 1599
Y_MAX = 799
LINE_CHUNK = 80  # vertices per line-format line: keeps lines under 250 characters


def encode_point(x, y):
    if not (1 <= x <= X_MAX and 0 <= y <= Y_MAX):
        raise ValueError("point (%d, %d) outside the encodable box" % (x, y))
    return bytes((27 + x // 16, 27 + y // 8, 27 + 8 * (x % 16) + y % 8))


def _num(v, places):
    s = ("%." + str(places) + "f") % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def label_line(name, lat, lon_w, largest_range):
    return "%s,%s,%s,%s\n" % (name, _num(lat, 3), _num(lon_w, 3), _num(largest_range, 3))


def write_map(path, fmt, ref_lat, ref_lon_w, scale, map_range, lines, labels, title):
    """Writes one map file.

    lines: [(feature code, [(X, Y), ...])] in map units; labels: [(name, lat, lon_w, range)].
    Returns the number of point records the program will hold for it.
    """
    assert fmt in ("Compressed", "LineFormat")
    out = bytearray()
    records = 0
    body = bytearray()
    if fmt == "Compressed":
        for code, pts in lines:
            body += b" 0,0\n%d\n" % code
            for x, y in pts:
                body += encode_point(x, y) + b"\n"
            records += 1 + len(pts)
        body += b" 0,-1\n0 end of line data\n"
        records += 1
    else:
        for code, pts in lines:
            body += b"%d," % code
            for x, y in pts:
                body += encode_point(x, y)
            body += b"\n"
            records += 1 + len(pts)
        body += b"-1,\n"
        records += 1
    head = [
        "%s, reference latitude (north edge)" % _num(ref_lat, 5),
        "%s, reference longitude, west positive (west edge)" % _num(ref_lon_w, 5),
        "%s, map units per degree" % _num(scale, 3),
        "%s, map range in miles: %s" % (_num(map_range, 1), title),
        "%d, point records" % records,
        "%d, labels" % len(labels),
        "0, made by tools/mapbuilder from GSHHG, DCW, tzdata and Census data",
        fmt,
    ]
    out += ("\n".join(head) + "\n").encode("ascii")
    out += body
    for lab in labels:
        out += label_line(*lab).encode("ascii")
    with open(path, "wb") as f:
        f.write(out)
    return records


def write_list(path, default_view, title, entries, comments):
    """Writes a map list: three default-view lines, a spare line, comments, entries.

    entries: [(file name, lat, lon_w, range, description)], largest map first, because the
    program takes the last listed map that covers the view.
    """
    lat, lon_w, rng = default_view
    out = [
        "%s, latitude of the view used as the DEFAULT at first start" % _num(lat, 4),
        "%s, longitude of the default view, west positive" % _num(lon_w, 4),
        "%s, range of the default view in miles" % _num(rng, 1),
        "0, %s" % title,
    ]
    out += ["* " + c for c in comments]
    out.append("* BEGIN *")
    for name, la, lo, r, desc in entries:
        out.append("%s,%s,%s,%s, %s" % (name, _num(la, 4), _num(lo, 4), _num(r, 1), desc))
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")
