#!/usr/bin/env python3
"""Reads every delivered map list and map the way VEXO reads them and checks the limits.

    python3 tools/mapbuilder/check_maps.py [data-directory] [--no-features]

Checks: at most 170 entries per list (and fewer than the 168 at which the program warns),
unique 12-character names, an existing map file for every entry, at most 3000 point
records and 199 labels per map, well-formed headers, records and labels, vertices and
labels inside the area the list gives for the map, and that choosing a map for views over
the list's own area finds a fitting map, and (with GMT installed, unless --no-features) that
each map keeps the main shorelines of its area (feature_share). Also checks CAPGRID.dat,
DXcalls.dat and POS files.
It parses the files independently of the builder, so a fault in the writer shows here.
"""

import math
import os
import re
import sys

LIST_CAPACITY = 170
LIST_WARN = 168
MAX_POINTS = 3000
MAX_LABELS = 199

errors = []


def fail(where, msg):
    errors.append("%s: %s" % (where, msg))


def number(text):
    """The number-reading rule: spaces ignored, optional sign, digits, one point."""
    t = text.replace(" ", "")
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)", t)
    return float(m.group(0)) if m else 0.0


def first_item(line):
    """The first input item of a line and the rest (an item ends at a comma or a space)."""
    s = line.lstrip(" ")
    m = re.match(r"[^, ]*", s)
    return m.group(0), s[m.end():]


def find_file(directory, name):
    """Case-insensitive lookup, as the program resolves DOS paths."""
    want = name.upper()
    for f in os.listdir(directory):
        if f.upper() == want:
            return os.path.join(directory, f)
    return None


def read_list(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError:
        fail(path, "map list is not plain ASCII")
        text = raw.decode("latin-1")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    lines = [ln.rstrip("\r") for ln in lines]
    if len(lines) < 5:
        fail(path, "too short")
        return None
    head = []
    for i in range(4):
        item, rest = first_item(lines[i])
        if not re.match(r"-?\d+(\.\d+)?$", item):
            fail(path, "header line %d does not start with a number: %r" % (i + 1, lines[i]))
        head.append(number(item))
        if i == 0 and "DEFAULT" in rest[1:] and rest[1:].find("DEFAULT") + 1 <= 14:
            fail(path, "DEFAULT too early on line 1")
        if i == 3 and len(rest[1:]) == 22 and rest[1:].startswith("!VEXO1<"):
            fail(path, "line 4 would replace the default symbol table")
    try:
        begin = lines.index("* BEGIN *")
    except ValueError:
        fail(path, 'no "* BEGIN *" line')
        return None
    entries = []
    for ln in lines[begin + 1:]:
        if not ln or ln[0] == "*" or ln[0] <= " ":
            continue
        parts = ln.split(",")
        if len(parts) < 4:
            fail(path, "entry with fewer than four items: %r" % ln)
            continue
        name = parts[0]
        if len(name) > 12:
            fail(path, "file name longer than 12 characters: %r" % name)
        try:
            lat, lon, rng = float(parts[1]), float(parts[2]), float(parts[3])
        except ValueError:
            fail(path, "bad numbers in %r" % ln)
            continue
        entries.append((name, lat, lon, rng))
    return head, entries


def decode(c1, c2, c3):
    t = c3 - 27
    return 16 * (c1 - 27) + t // 8, 8 * (c2 - 27) + t % 8


def read_map(path):
    with open(path, "rb") as f:
        raw = f.read()
    lines = raw.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    lines = [ln[:-1] if ln.endswith(b"\r") else ln for ln in lines]
    if len(lines) < 9:
        fail(path, "header incomplete")
        return None
    head = []
    for i in range(7):
        item, _ = first_item(lines[i].decode("ascii", "replace"))
        if not re.match(r"-?\d+(\.\d+)?$", item):
            fail(path, "header line %d is not a number: %r" % (i + 1, lines[i]))
        head.append(number(item))
    fmt = lines[7].decode("ascii", "replace")
    if fmt not in ("Compressed", "LineFormat"):
        fail(path, "unexpected format line %r" % fmt)
        return None
    ref_lat, ref_lon, scale = head[0], head[1], head[2]
    if scale <= 0:
        fail(path, "scale must be positive")
        return None
    records = []  # (X, Y) with X = 0 for pen-up records carrying the code in Y
    i = 8
    if fmt == "Compressed":
        while i < len(lines):
            ln = lines[i]
            i += 1
            if ln in (b" 0,0", b" 0,-1"):
                if i >= len(lines):
                    fail(path, "pen-up record without a feature code line")
                    return None
                code, _ = first_item(lines[i].decode("ascii", "replace"))
                i += 1
                records.append((0, int(number(code))))
                if ln == b" 0,-1":
                    break
                continue
            if len(ln) != 3 or min(ln) < 27:
                fail(path, "line %d is not a 3-character point: %r" % (i, ln))
                return None
            x, y = decode(*ln)
            if x == 0:
                fail(path, "vertex with X = 0 at line %d would read as a pen-up record" % i)
            records.append((x, y))
        else:
            fail(path, 'no " 0,-1" end of line data')
    else:
        while i < len(lines):
            ln = lines[i]
            i += 1
            comma = ln.find(b",")
            if comma < 0:
                fail(path, "line %d has no comma" % i)
                return None
            code = int(number(ln[:comma].decode("ascii", "replace")))
            records.append((0, code))
            if code == -1:
                break
            groups = ln[comma + 1:]
            if len(groups) % 3 or len(groups) < 6 or min(groups) < 27:
                fail(path, "line %d: points are not whole 3-character groups" % i)
                return None
            for k in range(0, len(groups), 3):
                x, y = decode(*groups[k:k + 3])
                if x == 0:
                    fail(path, "vertex with X = 0 at line %d" % i)
                records.append((x, y))
        else:
            fail(path, 'no "-1," end of line data')
    labels = []
    for ln in lines[i:]:
        text = ln.decode("ascii", "replace")
        parts = text.split(",")
        if len(parts) != 4:
            fail(path, "label is not four items: %r" % text)
            continue
        name = parts[0].strip()
        if not name or len(name) > 12:
            fail(path, "label name empty or longer than 12 characters: %r" % name)
        if name[0] in "$#":
            # "$": symbol code and colour follow; "#": table, code and colour follow
            at = 2 if name[0] == "$" else 3
            colour = name[at] if len(name) > at else ""
            if not re.match(r"[0-9A-F]$", colour) or not ("!" <= name[at - 1] <= "}"):
                fail(path, "symbol label without symbol pair and colour: %r" % name)
        try:
            labels.append((name, float(parts[1]), float(parts[2]), float(parts[3])))
        except ValueError:
            fail(path, "label with bad numbers: %r" % text)
    return {"fmt": fmt, "ref_lat": ref_lat, "ref_lon": ref_lon, "scale": scale,
            "records": records, "labels": labels, "bytes": len(raw)}


def check_map(path, m, lat, lon, rng):
    n = len(m["records"])
    if n > MAX_POINTS:
        fail(path, "%d point records, more than %d" % (n, MAX_POINTS))
    if len(m["labels"]) > MAX_LABELS:
        fail(path, "%d labels, more than %d" % (len(m["labels"]), MAX_LABELS))
    codes = {y for x, y in m["records"] if x == 0}
    if not codes <= {3, 4, 6, 7, 8, 12, -1, 0} | set(range(1, 16)):
        fail(path, "unknown feature codes %s" % sorted(codes))
    # every vertex must lie in the area the list entry promises, with the data margin
    hh = rng / 60 * 1.1 + 1e-6
    for x, y in m["records"]:
        if x == 0:
            continue
        vlat = m["ref_lat"] - y / m["scale"]
        vlon = m["ref_lon"] - x / m["scale"]
        if abs(vlat - lat) > hh + 1 / m["scale"]:
            fail(path, "vertex at latitude %.3f outside the map's area" % vlat)
            break
        d = (vlon - lon + 180) % 360 - 180
        phi = min(80.0, abs(lat) + 0.5 * rng / 60)
        if abs(d) > min(181.0, rng * 1.1 / (45 * math.cos(math.radians(phi))) + 2 / m["scale"]):
            fail(path, "vertex at longitude %.3f outside the map's area" % vlon)
            break
    for name, la, lo, big in m["labels"]:
        if abs(la - lat) * 60 > rng * 1.01 or big <= 0:
            fail(path, "label %s outside the map or without a range" % name)


# ---------------------------------------------------------------------------------------------
# Main features: how much of the GSHHG outline of the large water bodies and coasts a map keeps

FEATURE_SHARE_MIN = 0.50  # share of the main outline below which a map has lost its shape
FEATURE_TOLERANCE = 0.009  # x the range a map is seen at: one and a half pixels of the screen
FEATURE_REPORT = ("WORLD", "NAMERICA", "SAMERICA", "EUROPE", "AFRICA", "ASIA", "OCEANIA", "USA")


def _gmt_shore(region, res, min_area_km2):
    """GSHHG shorelines of a region as (level, [(lon east, lat), ...]); None without GMT."""
    import shutil
    import subprocess
    import tempfile

    if shutil.which("gmt") is None:
        return None
    w, e, s, n = region
    with tempfile.TemporaryDirectory(prefix="vexo-check-") as tmp:
        proc = subprocess.run(
            ["gmt", "coast", "-R%.5f/%.5f/%.5f/%.5f" % (w, e, s, n), "-D" + res, "-W",
             "-A%g" % min_area_km2, "-M"],
            cwd=tmp, capture_output=True, text=True, env=dict(os.environ, GMT_TMPDIR=tmp))
    if proc.returncode != 0:
        return None
    out = []
    cur = []
    level = 1
    for ln in proc.stdout.splitlines():
        if not ln or ln[0] == "#":
            continue
        if ln[0] == ">":
            if len(cur) >= 2:
                out.append((level, cur))
            cur = []
            lv = re.search(r"Level\s+(\d+)", ln)
            level = int(lv.group(1)) if lv else 1
            continue
        a = ln.split()
        cur.append((float(a[0]), float(a[1])))
    if len(cur) >= 2:
        out.append((level, cur))
    return out


def _simplify(pts, tol):
    """Douglas-Peucker: the outline as it can be seen at the given tolerance."""
    if len(pts) < 3:
        return pts
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        i, j = stack.pop()
        if j - i < 2:
            continue
        best, k = -1.0, i
        for m in range(i + 1, j):
            d = _seg_dist(pts[m], pts[i], pts[j])
            if d > best:
                best, k = d, m
        if best > tol:
            keep[k] = True
            stack += [(i, k), (k, j)]
    return [p for p, f in zip(pts, keep) if f]


def _seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    den = dx * dx + dy * dy
    t = 0.0 if den == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / den))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def feature_share(m, lat, lon, rng, seen_at=None):
    """Share of the main shorelines of a map's area that its water lines follow.

    The reference is GSHHG at a resolution fit for the range, limited to the polygons of at
    least (range / 30) ^ 2 square miles (the coasts and water bodies that give the area its
    shape), simplified to the tolerance and measured by length. A stretch counts as kept when
    a water line of the map passes within the tolerance: one and a half pixels at the range
    the map is seen at (seen_at, by default half the map's range: the views it serves lie
    between that and its own range), or one map unit when that is coarser. Distances are screen miles (longitude scaled by the
    cosine of the map's centre latitude, as the map screen draws it). Returns (share, miles)
    or None without GMT or without main features in the area.
    """
    res = "c" if rng >= 4000 else "l" if rng >= 400 else "i" if rng >= 100 else "h" if rng >= 40 else "f"
    south, north = max(-90.0, lat - rng / 60), min(90.0, lat + rng / 60)
    phi = min(75.0, abs(lat) + 0.5 * rng / 60)
    hw = min(180.0, rng / (45 * math.cos(math.radians(phi))))
    lon_e = -lon
    whole = hw >= 179.99
    region = (-180.0, 180.0, south, north) if whole else (lon_e - hw, lon_e + hw, south, north)
    ref = _gmt_shore(region, res, (rng / 30) ** 2 * 2.59)
    if ref is None:
        return None
    cl = math.cos(math.radians(lat))
    tol = max(FEATURE_TOLERANCE * (seen_at or rng / 2), 60.0 / m["scale"])

    def proj(lon_east, la):
        d = (lon_east - lon_e + 180.0) % 360.0 - 180.0
        return (d * 60.0 * cl, la * 60.0)

    # the map's water segments in a grid of cells one tolerance wide
    cells = {}
    prev = None
    water = False
    for x, y in m["records"]:
        if x == 0:
            water = y == 3
            prev = None
            continue
        p = proj(-(m["ref_lon"] - x / m["scale"]), m["ref_lat"] - y / m["scale"])
        if water and prev is not None and abs(p[0] - prev[0]) < 90 * 60 * cl:
            x0, x1 = sorted((prev[0], p[0]))
            y0, y1 = sorted((prev[1], p[1]))
            for cx in range(int(math.floor(x0 / tol)), int(math.floor(x1 / tol)) + 1):
                for cy in range(int(math.floor(y0 / tol)), int(math.floor(y1 / tol)) + 1):
                    cells.setdefault((cx, cy), []).append((prev, p))
        prev = p

    def near(p):
        cx, cy = int(math.floor(p[0] / tol)), int(math.floor(p[1] / tol))
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for a, b in cells.get((cx + dx, cy + dy), ()):
                    if _seg_dist(p, a, b) <= tol:
                        return True
        return False

    x_lim = hw * 60.0 * cl
    total = {}  # by kind: "coast" (the sea's shores) and "lakes" (level 2 and the lakes' islands)
    kept = {}
    for level, line in ref:
        kind = "lakes" if level in (2, 3, 4) else "coast"
        pts = [proj(lo, la) for lo, la in line]
        runs = [[]]
        for p in pts:  # cut where the outline wraps round the back of the map
            if runs[-1] and abs(p[0] - runs[-1][-1][0]) > 90 * 60 * cl:
                runs.append([])
            runs[-1].append(p)
        for run in runs:
            run = _simplify(run, tol / 2)
            for a, b in zip(run, run[1:]):
                seg = math.hypot(b[0] - a[0], b[1] - a[1])
                steps = max(1, int(math.ceil(seg / (tol / 2))))
                for k in range(steps):
                    t = (k + 0.5) / steps
                    p = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
                    if abs(p[0]) > x_lim or not (south * 60 <= p[1] <= north * 60):
                        continue
                    total[kind] = total.get(kind, 0.0) + seg / steps
                    if near(p):
                        kept[kind] = kept.get(kind, 0.0) + seg / steps
    if not total:
        return None
    out = {k: (kept.get(k, 0.0) / v, v) for k, v in total.items()}
    out["all"] = (sum(kept.values()) / sum(total.values()), sum(total.values()))
    return out



def check_features(path, share):
    if share and share["all"][0] < FEATURE_SHARE_MIN:
        fail(path, "keeps %.1f%% of the main shorelines, less than %.0f%%" % (
            100 * share["all"][0], 100 * FEATURE_SHARE_MIN))


def report_features(shares):
    """Prints the main-feature figures of the large maps and the spread over all maps."""
    by_name = {os.path.basename(p).upper(): v for p, v in shares.items() if v}
    for stem in FEATURE_REPORT:
        v = by_name.get(stem + ".MAP")
        if v:
            print("main shorelines %-12s %s" % (stem + ".MAP", "  ".join(
                "%s %.1f%% of %.0f mi" % (k, 100 * v[k][0], v[k][1]) for k in ("all", "coast", "lakes") if k in v)))
    figures = sorted(v["all"][0] for v in by_name.values())
    if figures:
        print("main shorelines over %d maps: lowest %.1f%%, median %.1f%%" % (
            len(figures), 100 * figures[0], 100 * figures[len(figures) // 2]))


def choose(entries, lat, lon, rng):
    """The map the program picks: the last listed map that covers the view (1 if none)."""
    cos_lat = math.cos(lat / 57.296)
    chosen = 0
    for i, (_, la, lo, r) in enumerate(entries):
        if abs(lon - lo) * 45 * cos_lat + rng < r and abs(lat - la) * 60 + rng < r:
            chosen = i + 1
    return chosen


def coverage(path, entries, maps, home):
    """Views over the list's home area (its state and country maps) find a fitting map."""
    samples = []  # places in the middle half of the list's own state and country maps
    for (name, lat, lon, rng), m in zip(entries, maps):
        if m and home(name, rng):
            samples += [(la, lo) for nm, la, lo, big in m["labels"] if nm[0] not in "$#"
                        and abs(la - lat) * 60 < rng / 2 and abs(lo - lon) * 45 * math.cos(math.radians(la)) < rng / 2]
    missing = 0
    total = 0
    worst = []
    for view in (1024, 512, 256, 128, 64):
        for la, lo in samples:
            total += 1
            k = choose(entries, la, lo, view) or 1  # with none covering, the program draws map 1
            if entries[k - 1][3] > view * 8:
                missing += 1
                worst.append((view, la, lo, entries[k - 1][0]))
    share = missing / total if total else 0
    if share > 0.03:
        fail(path, "%.1f%% of sample views find no fitting map, e.g. %s" % (100 * share, worst[:5]))
    return total, missing


def check_capgrid(path):
    with open(path, encoding="ascii") as f:
        rows = f.read().split("\n")
    rows = [r for r in rows if r]
    if len(rows) != 37:
        fail(path, "%d records, the program reads 37" % len(rows))
    for r in rows:
        if len(r) != 24:
            fail(path, "record not 24 characters: %r" % r)
            continue
        lat, lon, cols, nrows = number(r[7:12]), number(r[13:18]), number(r[19:21]), number(r[22:24])
        if not (20 <= lat <= 50 and 60 <= lon <= 130 and cols > 0 and nrows > 0 and cols * nrows <= 999):
            fail(path, "implausible record %r" % r)


def check_dxcalls(path):
    with open(path, encoding="ascii") as f:
        rows = [r for r in f.read().split("\n") if r]
    if not rows or not rows[-1].startswith("END,"):
        fail(path, 'does not end with an "END" record')
    for r in rows[:-1]:
        a = r.split(",")
        if len(a) != 3 or not a[0] or abs(float(a[1])) > 90 or abs(float(a[2])) > 180:
            fail(path, "bad record %r" % r)


def check_pos(path):
    with open(path, encoding="ascii") as f:
        rows = [r for r in f.read().split("\n") if r]
    pat = re.compile(r"\d{4}\.\d\d[NS].\d{5}\.\d\d[EW].")
    for r in rows:
        if r[0] == "*" or "!" not in r:
            continue
        name, body = r.split("!", 1)
        if len(name) > 9 or not pat.match(body):
            fail(path, "bad overlay line %r" % r)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    with_features = "--no-features" not in sys.argv[1:]
    data = args[0] if args else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")
    lists_dir = os.path.join(data, "MAPLISTS")
    maps_dir = os.path.join(data, "MAPS")
    parsed = {}
    used = set()
    summary = []
    shares = {}  # map file: feature_share figures
    for lf in sorted(os.listdir(lists_dir)):
        path = os.path.join(lists_dir, lf)
        res = read_list(path)
        if not res:
            continue
        head, entries = res
        if len(entries) > LIST_CAPACITY:
            fail(path, "%d entries, capacity %d" % (len(entries), LIST_CAPACITY))
        elif len(entries) >= LIST_WARN:
            fail(path, "%d entries: the program warns about a full list from %d" % (len(entries), LIST_WARN))
        names = [e[0].ljust(12).upper() for e in entries]
        if len(set(names)) != len(names):
            fail(path, "duplicate names %s" % sorted({n for n in names if names.count(n) > 1}))
        maps = []
        for name, lat, lon, rng in entries:
            fname = name if "." in name[2:] else name + ".MAP"
            found = find_file(maps_dir, fname)
            if not found:
                fail(path, "entry %s: no file MAPS\\%s" % (name, fname))
                maps.append(None)
                continue
            used.add(os.path.basename(found))
            if found not in parsed:
                m = read_map(found)
                parsed[found] = m
                if m:
                    check_map(found, m, lat, lon, rng)
                    if with_features:
                        shares[found] = feature_share(m, lat, lon, rng)
                        check_features(found, shares[found])
            maps.append(parsed[found])
        if lf.upper() == "MAPLIST.USA":
            home = lambda name, rng: rng <= 500 and name.upper() not in ("HAWAII.MAP",)  # noqa: E731
        else:
            home = lambda name, rng: 60 < rng < 1000  # noqa: E731
        total, missing = coverage(path, entries, maps, home)
        summary.append("%-12s %3d maps, coverage %d/%d sample views fit" % (lf, len(entries), total - missing, total))
    for f in os.listdir(maps_dir):
        if f.upper().endswith(".MAP") and f not in used:
            fail(os.path.join(maps_dir, f), "map file not used by any list")
    check_capgrid(os.path.join(data, "SYSTEM", "CAPGRID.dat"))
    check_dxcalls(os.path.join(data, "SYSTEM", "DXcalls.dat"))
    pos_dir = os.path.join(data, "POS")
    for f in sorted(os.listdir(pos_dir)):
        if f.upper().endswith(".POS"):
            check_pos(os.path.join(pos_dir, f))
    size = sum(os.path.getsize(os.path.join(dp, f)) for d in ("MAPS", "MAPLISTS", "POS")
               for dp, _, fs in os.walk(os.path.join(data, d)) for f in fs)
    pts = sum(len(m["records"]) for m in parsed.values() if m)
    labs = sum(len(m["labels"]) for m in parsed.values() if m)
    for s in summary:
        print(s)
    if with_features:
        report_features(shares)
    print("%d map files, %d point records, %d labels, %.2f MB in MAPS, MAPLISTS and POS" % (
        len(parsed), pts, labs, size / 1e6))
    if errors:
        for e in errors[:60]:
            print("FAIL", e)
        print("%d problems" % len(errors))
        sys.exit(1)
    print("all map data good")


if __name__ == "__main__":
    main()
