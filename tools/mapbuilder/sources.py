"""Readers for the geographic sources the map builder takes from Debian's packages.

- gmt coast -M dumps of GSHHG shorelines, WDBII rivers and borders (gmt, gmt-gshhg-*),
- DCW country and state polygons, names and codes (gmt-dcw),
- tzdata's zone table cities (tzdata),
- the US Census gazetteer places, ZIP code areas and the airport and weather-station table
  that weather-util-data carries (weather-util-data).

Coordinates returned here are east-positive longitude and north-positive latitude, as the
sources give them; the map writer turns them west-positive.
"""

import gzip
import json
import math
import os
import re
import shutil
import subprocess
import tempfile
import unicodedata

from geometry import point_in_ring, ring_area, ring_centroid

DCW_DIR_CANDIDATES = ["/usr/share/gmt-dcw", "/usr/share/gmt/dcw"]
TZ_ZONE_TAB = "/usr/share/zoneinfo/zone.tab"
WEATHER_DIR = "/usr/share/weather-util"
PACKAGES = "gmt gmt-gshhg-low gmt-gshhg-high gmt-dcw tzdata weather-util-data"

_WORK = tempfile.mkdtemp(prefix="vexo-mapbuilder-")


def check_tools():
    """Stops with the install command when a source package is missing."""
    missing = []
    if shutil.which("gmt") is None:
        missing.append("gmt")
    if not any(os.path.exists(os.path.join(d, "dcw-gmt.nc")) for d in DCW_DIR_CANDIDATES):
        missing.append("gmt-dcw")
    if not os.path.exists(TZ_ZONE_TAB):
        missing.append("tzdata")
    if not os.path.exists(os.path.join(WEATHER_DIR, "places.gz")):
        missing.append("weather-util-data")
    if missing:
        raise SystemExit(
            "missing source data (%s); install with: apt-get install %s" % (", ".join(missing), PACKAGES)
        )


def cleanup():
    shutil.rmtree(_WORK, ignore_errors=True)


def ascii_text(s):
    """Place names as plain ASCII: the program prints labels in the PC character set."""
    s = unicodedata.normalize("NFKD", s)
    s = "".join(c for c in s if not unicodedata.combining(c))
    s = s.replace("Ð", "D").replace("ð", "d").replace("Þ", "Th").replace("þ", "th")
    s = s.replace("ß", "ss").replace("Ø", "O").replace("ø", "o").replace("Æ", "AE").replace("æ", "ae")
    s = s.replace("Ł", "L").replace("ł", "l").replace("ı", "i")
    s = s.encode("ascii", "ignore").decode()
    s = s.replace(",", " ").replace('"', "").replace("'", "")
    return re.sub(r"\s+", " ", s).strip()


# ---------------------------------------------------------------------------------------------
# GMT coast dumps


def _gmt(args):
    proc = subprocess.run(
        ["gmt"] + args, cwd=_WORK, capture_output=True, text=True, env=dict(os.environ, GMT_TMPDIR=_WORK)
    )
    if proc.returncode != 0:
        raise RuntimeError("gmt %s failed: %s" % (" ".join(args), proc.stderr.strip()))
    return proc.stdout


def _segments(text):
    """Splits a multisegment dump into (header, [(lon, lat), ...]) pairs."""
    segs = []
    head = None
    pts = []
    for line in text.splitlines():
        if not line:
            continue
        if line[0] == ">":
            if pts:
                segs.append((head, pts))
            head = line
            pts = []
        elif line[0] != "#":
            a = line.split()
            pts.append((float(a[0]), float(a[1])))
    if pts:
        segs.append((head, pts))
    return segs


def _level(head):
    m = re.search(r"Level\s+(\d+)", head or "")
    return int(m.group(1)) if m else 0


def coast_dump(region, res, what, area_km2=0):
    """Dumps one feature kind of the binned coast data as (level, points) pieces.

    region is (west, east, south, north) in east-positive degrees; what is "shore",
    "river:<levels>" or "border:<levels>".
    """
    w, e, s, n = region
    reg = "-R%.5f/%.5f/%.5f/%.5f" % (w, e, s, n)
    args = ["coast", reg, "-D" + res, "-M"]
    if what == "shore":
        args += ["-W", "-A%g" % area_km2]
    elif what.startswith("river:"):
        for lv in what[6:].split(","):
            args.append("-I" + lv)
    elif what.startswith("border:"):
        for lv in what[7:].split(","):
            args.append("-N" + lv)
    else:
        raise ValueError(what)
    return [(_level(h), p) for h, p in _segments(_gmt(args))]


# ---------------------------------------------------------------------------------------------
# DCW countries and states


def _dcw_dir():
    for d in DCW_DIR_CANDIDATES:
        if os.path.exists(os.path.join(d, "dcw-countries.txt")):
            return d
    raise SystemExit("gmt-dcw not found")


def dcw_names():
    """Returns ({code: (continent, name)}, {"CC.SS": name}) from the DCW tables."""
    d = _dcw_dir()
    countries = {}
    with open(os.path.join(d, "dcw-countries.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cont, code, name = line.rstrip("\n").split(" ", 2)
            countries[code] = (cont, name)
    states = {}
    with open(os.path.join(d, "dcw-states.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cc, sc, name = line.rstrip("\n").split(" ", 2)
            states[cc + "." + sc] = name
    return countries, states


def _unwrap(pts, ref):
    out = []
    for lon, lat in pts:
        while lon - ref > 180:
            lon -= 360
        while lon - ref < -180:
            lon += 360
        out.append((lon, lat))
    return out


def shape_cache_file():
    """Where the DCW summaries are kept between runs; tied to the installed DCW file."""
    nc = os.path.join(_dcw_dir(), "dcw-gmt.nc")
    st = os.stat(nc)
    return os.path.join(tempfile.gettempdir(), "vexo-mapbuilder-dcw-%d-%d.json" % (st.st_size, int(st.st_mtime)))


def dcw_shapes(codes, cache_file):
    """Summaries of DCW polygons: area, centre (inside the largest polygon), main extent.

    The summary of each code holds the label point, the extent of the polygons that carry at
    least 2 % of the area (so far islands do not stretch a country's map), the total area in
    square degrees (scaled by the cosine of latitude) and a coarse list of rings for land tests.
    """
    cache = {}
    if os.path.exists(cache_file):
        with open(cache_file) as f:
            cache = json.load(f)
    changed = False
    for code in codes:
        if code in cache:
            continue
        changed = True
        segs = _segments(_gmt(["coast", "-E" + code, "-M"]))
        rings = []
        for _, pts in segs:
            if len(pts) < 4:
                continue
            step = max(1, len(pts) // 400)
            coarse = pts[::step]
            ref = coarse[0][0]
            coarse = _unwrap(coarse, ref)
            lat0 = sum(p[1] for p in coarse) / len(coarse)
            c = math.cos(math.radians(lat0))
            area = ring_area([(x * c, y) for x, y in coarse])
            rings.append((area, coarse))
        if not rings:
            cache[code] = None
            continue
        rings.sort(key=lambda r: -r[0])
        big = rings[0][1]
        ref = sum(p[0] for p in big) / len(big)
        rings = [(a, _unwrap(r, ref)) for a, r in rings]
        total = sum(a for a, _ in rings)
        main = [r for a, r in rings if a >= 0.02 * rings[0][0]]
        xs = [p[0] for r in main for p in r]
        ys = [p[1] for r in main for p in r]
        cx, cy = ring_centroid(rings[0][1])
        if not point_in_ring(cx, cy, rings[0][1]):
            # a bent shape: take the middle of the widest inside run on the centroid's latitude
            best = None
            r = rings[0][1]
            crossings = []
            for (x1, y1), (x2, y2) in zip(r, r[1:] + r[:1]):
                if (y1 > cy) != (y2 > cy):
                    crossings.append(x1 + (cy - y1) * (x2 - x1) / (y2 - y1))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                if best is None or b - a > best[1] - best[0]:
                    best = (a, b)
            if best:
                cx = (best[0] + best[1]) / 2
        shift = ((cx + 180) % 360 - 180) - cx  # a whole number of turns
        keep = [[(round(x + shift, 3), round(y, 3)) for x, y in r[:: max(1, len(r) // 120)]] for a, r in rings[:12]]
        cache[code] = {
            "centre": [cx + shift, cy],
            "extent": [min(xs) + shift, max(xs) + shift, min(ys), max(ys)],
            "area": total,
            "rings": keep,
        }
    if changed:
        with open(cache_file, "w") as f:
            json.dump(cache, f)
    return cache


# ---------------------------------------------------------------------------------------------
# Cities


def _iso6709(s):
    """Parses tzdata's +DDMM[SS]+DDDMM[SS] coordinate pairs."""
    m = re.match(r"([+-]\d+)([+-]\d+)$", s)
    out = []
    for part, dw in ((m.group(1), 2), (m.group(2), 3)):
        sign = -1 if part[0] == "-" else 1
        digits = part[1:]
        deg = int(digits[:dw])
        mins = int(digits[dw:dw + 2])
        secs = int(digits[dw + 2:dw + 4]) if len(digits) > dw + 2 else 0
        out.append(sign * (deg + mins / 60 + secs / 3600))
    return out[0], out[1]


def tz_cities():
    """Cities of the tzdata zone table: (name, country code, lat, lon east-positive)."""
    out = []
    with open(TZ_ZONE_TAB, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            a = line.rstrip("\n").split("\t")
            if len(a) < 3:
                continue
            lat, lon = _iso6709(a[1])
            name = a[2].split("/")[-1].replace("_", " ")
            out.append((ascii_text(name), a[0], lat, lon))
    return out


def _ini_sections(path):
    """Reads weather-util's gzipped ini-like tables into {section: {key: value}}."""
    out = {}
    cur = None
    with gzip.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line[0] == "#":
                continue
            if line[0] == "[":
                cur = {}
                out[line[1:-1]] = cur
            elif cur is not None and " = " in line:
                k, v = line.split(" = ", 1)
                cur[k] = v
    return out


_PLACE_KINDS = {
    "city": 3.0,
    "town": 2.0,
    "village": 1.5,
    "borough": 1.5,
    "CDP": 1.0,
    "municipality": 2.0,
    "city and borough": 3.0,
    "consolidated government": 3.0,
    "metropolitan government": 3.0,
    "unified government": 3.0,
    "urban county": 3.0,
}


def _radpair(v):
    m = re.match(r"\(([-\d.e]+), ([-\d.e]+)\)", v)
    if not m:
        return None
    return math.degrees(float(m.group(1))), math.degrees(float(m.group(2)))


def us_places(st, tz):
    """US Census gazetteer places with a size score: [(name, state, lat, lon, score)].

    The gazetteer gives no population, so the score is made of what the sources do tell:
    the number of ZIP code areas within 12 km (how built-up the surroundings are), the
    weather stations and airports named after the place, a tzdata zone named after it, and a
    little for the kind of place (city before town before census-designated place).
    """
    places = []
    for sec, kv in _ini_sections(os.path.join(WEATHER_DIR, "places.gz")).items():
        desc = kv.get("description", "")
        cen = kv.get("centroid")
        if not sec.startswith("fips") or len(sec) != 11 or not cen:
            continue
        m = re.match(r"(.*), ([A-Z]{2})$", desc)
        if not m:
            continue
        body, st_code = m.group(1), m.group(2)
        kind = None
        for k in sorted(_PLACE_KINDS, key=len, reverse=True):
            if body.endswith(" " + k) or body.endswith(" " + k + " (balance)"):
                kind = k
                break
        if kind is None:
            continue
        name = body[: body.rfind(" " + kind)]
        name = re.sub(r"\s*\(.*\)$", "", name)
        name = name.split("-")[0] if kind.endswith("government") else name
        p = _radpair(cen)
        if not p:
            continue
        places.append([ascii_text(name), st_code, p[0], p[1], _PLACE_KINDS[kind]])

    def grid_of(items, la, lo):
        g = {}
        for i, it in enumerate(items):
            g.setdefault((int(math.floor(it[la] * 5)), int(math.floor(it[lo] * 5))), []).append(i)
        return g

    def near(g, items, la, lo, lat, lon, radius):
        c = math.cos(math.radians(lat))
        gy, gx = int(math.floor(lat * 5)), int(math.floor(lon * 5))
        reach = int(radius * 5 / max(c, 0.2)) + 1
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                for i in g.get((gy + dy, gx + dx), ()):
                    if math.hypot(items[i][la] - lat, (items[i][lo] - lon) * c) < radius:
                        yield i

    zips = zcta_points()
    zg = grid_of(zips, 1, 2)
    for pl in places:
        pl[4] += 3 * math.sqrt(sum(1 for _ in near(zg, zips, 1, 2, pl[2], pl[3], 0.11)))
    pg = grid_of(places, 2, 3)
    for desc, lat, lon in st.values():
        if "United States" not in desc:
            continue
        first = desc.split(",")[0]
        for i in near(pg, places, 2, 3, lat, lon, 0.4):
            n = places[i][0]
            if first.startswith(n) and (len(first) == len(n) or not first[len(n)].isalpha()):
                places[i][4] += 8
    for name, cc, lat, lon in tz:
        if cc != "US":
            continue
        for i in near(pg, places, 2, 3, lat, lon, 0.3):
            if places[i][0] == name:
                places[i][4] += 8
    return [tuple(p) for p in places]


def zcta_points():
    """ZIP code tabulation areas: [(zip, lat, lon)]."""
    out = []
    for sec, kv in _ini_sections(os.path.join(WEATHER_DIR, "zctas.gz")).items():
        p = _radpair(kv.get("centroid", ""))
        if p and re.match(r"\d{5}$", sec):
            out.append((sec, p[0], p[1]))
    return out


def stations():
    """Weather stations: {icao: (description, lat, lon)} for those with a location."""
    out = {}
    for sec, kv in _ini_sections(os.path.join(WEATHER_DIR, "stations.gz")).items():
        p = _radpair(kv.get("location", ""))
        if p:
            out[sec.upper()] = (kv.get("description", ""), p[0], p[1])
    return out


def airports(st):
    """Airports with an IATA code and a located station: [(IATA, icao, lat, lon, city)]."""
    out = []
    for sec, kv in _ini_sections(os.path.join(WEATHER_DIR, "airports.gz")).items():
        icao = kv.get("station", "").upper()
        if icao in st and re.match(r"[a-z]{3}$", sec):
            desc, lat, lon = st[icao]
            parts = [p.strip() for p in desc.split(",")]
            city = parts[1] if len(parts) == 4 else (parts[0].split(" / ")[0] if len(parts) == 2 else "")
            out.append((sec.upper(), icao, lat, lon, ascii_text(city)))
    return out
