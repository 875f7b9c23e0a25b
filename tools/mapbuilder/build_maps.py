#!/usr/bin/env python3
"""Builds VEXO's delivered map data from Debian's geographic packages.

    python3 tools/mapbuilder/build_maps.py

writes data/MAPLISTS/MAPLIST.*, data/MAPS/*.MAP, data/MAPS/VEXOMAPS.TXT,
data/SYSTEM/CAPGRID.dat, data/SYSTEM/DXcalls.dat and data/POS/*.POS from scratch.
It needs the packages gmt gmt-gshhg-low gmt-gshhg-high gmt-dcw tzdata weather-util-data
(gmt-common brings the full-resolution coast data used for the metro maps).

Each map is a square in "map miles" around its centre: it is chosen for a view whose
range plus the distance of the view centre (60 per degree of latitude, 45 x cos(latitude)
per degree of longitude) stays below the map's range. Its data cover that square with a
little margin, are joined where the coast data cut them at bin edges, and are simplified
with Douglas-Peucker to the 3000 point records a map slot holds.
"""

import argparse
import bisect
import math
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import extras  # noqa: E402
import geometry  # noqa: E402
import mapfile  # noqa: E402
import sources  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")

MAX_RECORDS = 3000
MAX_LABELS = 199
MAX_LIST = 167  # the program warns about a full list from 168 entries on
OTHER_RECORDS = 1000  # budget of the maps only the other continents' lists use
OTHER_LABELS = 70
OTHER_LIST = MAX_LIST  # entries of the other continents' lists
OTHER_METROS = 8
WATER = 3
BORDER = 6
MARGIN = 1.06  # data reach beyond the map's square: the screen shows 1.05 x range


# ---------------------------------------------------------------------------------------------
# Names


COUNTRY_SHORT = {
    "United States": "USA",
    "United Kingdom": "UK",
    "Russian Federation": "Russia",
    "Democratic Republic of the Congo": "DR Congo",
    "Central African Republic": "C.Afr.Rep.",
    "Republic of Korea": "S. Korea",
    "Democratic People's Republic of Korea": "N. Korea",
    "Lao People's Democratic Republic": "Laos",
    "United Arab Emirates": "UAE",
    "Bosnia and Herzegovina": "Bosnia",
    "Czech Republic": "Czechia",
    "Brunei Darussalam": "Brunei",
    "Papua New Guinea": "Papua N.G.",
    "Dominican Republic": "Dominican R.",
    "Trinidad and Tobago": "Trinidad",
    "Falkland Islands (Malvinas)": "Falklands",
    "Holy See (Vatican City State)": "Vatican",
    "Saint Helena, Ascension and Tristan da Cunha": "St Helena",
    "Côte d'Ivoire": "Ivory Coast",
    "Sao Tome and Principe": "Sao Tome",
    "Svalbard and Jan Mayen": "Svalbard",
    "Iran, Islamic Republic of": "Iran",
    "Syrian Arab Republic": "Syria",
    "Viet Nam": "Vietnam",
    "Tanzania, United Republic of": "Tanzania",
    "Moldova, Republic of": "Moldova",
    "Bolivia, Plurinational State of": "Bolivia",
    "Venezuela, Bolivarian Republic of": "Venezuela",
    "Micronesia, Federated States of": "Micronesia",
    "Taiwan, Province of China": "Taiwan",
    "Heard Island and McDonald Islands": "Heard I.",
    "South Georgia and the South Sandwich Islands": "S. Georgia",
    "British Indian Ocean Territory": "Chagos Is.",
    "United States Minor Outlying Islands": "US Minor Is.",
    "French Southern Territories": "Kerguelen",
    "Bonaire, Sint Eustatius and Saba": "Bonaire",
    "Saint Vincent and the Grenadines": "St Vincent",
    "Northern Mariana Islands": "N. Marianas",
    "District of Columbia": "D.C.",
    "Australian Capital Territory": "A.C.T.",
    "Newfoundland and Labrador": "Newfoundland",
    "Ciudad Autónoma de Buenos Aires": "Buenos Aires",
    "Andaman and Nicobar Islands": "Andaman Is.",
    "Dadra and Nagar Haveli": "Dadra",
    "Saint Pierre and Miquelon": "St Pierre",
    "Northwest Territories": "NW Terr.",
    "British Columbia": "Brit.Col.",
    "French Polynesia": "Fr.Polynesia",
    "Prince Edward Island": "P.E.I.",
    "Turks and Caicos": "Turks Caicos",
    "Wallis and Futuna": "Wallis",
    "Cocos (Keeling) Islands": "Cocos Is.",
    "Antigua and Barbuda": "Antigua",
    "Saint Kitts and Nevis": "St Kitts",
    "Saint Martin (French part)": "St Martin",
    "British Virgin Islands": "Brit.Virgin",
}

WORD_SHORT = [
    ("North ", "N. "),
    ("South ", "S. "),
    ("West ", "W. "),
    ("East ", "E. "),
    ("Northern ", "N. "),
    ("Southern ", "S. "),
    ("Western ", "W. "),
    ("Eastern ", "E. "),
    ("Saint ", "St "),
    ("St. ", "St "),
    ("Sainte ", "Ste "),
    ("Fort ", "Ft "),
    ("Mount ", "Mt "),
    ("Islands", "Is."),
    ("Island", "I."),
    (" and ", " & "),
    ("Heights", "Hts"),
    ("Beach", "Bch"),
    ("Springs", "Spgs"),
    ("Village", "Vlg"),
    ("Township", "Twp"),
    ("Republic", "Rep."),
    ("Territory", "Terr."),
    ("Junction", "Jct"),
    ("Center", "Ctr"),
    ("Pradesh", "Pr."),
]


def short_name(name, width=12):
    """A label text of at most width characters: known short forms, then abbreviations."""
    bare = re.sub(r"\s*\(.*\)", "", name)
    name = COUNTRY_SHORT.get(name) or COUNTRY_SHORT.get(bare) or bare
    name = sources.ascii_text(name)
    if name.upper() == name and len(name) > 3:
        name = name.title()
    for a, b in WORD_SHORT:
        if len(name) <= width:
            break
        name = name.replace(a, b)
    if len(name) > width:
        name = name.replace(" ", "")
    name = name[:width].strip()
    if name[:1] in "$#*":
        name = name[1:]
    return name


def file_stem(text, width=8):
    s = re.sub(r"[^A-Z0-9]", "", sources.ascii_text(text).upper())
    return s[:width] or "MAP"


# ---------------------------------------------------------------------------------------------
# Map geometry


class MapSpec:
    def __init__(self, name, lat, lon_w, rng, desc, kind, fmt=None):
        self.name = name  # file name without extension, at most 8 characters
        self.lat = lat
        self.lon_w = lon_w
        self.range = float(int(math.ceil(rng)))
        self.desc = sources.ascii_text(desc)
        self.kind = kind
        self.fmt = fmt or ("Compressed" if kind == "metro" else "LineFormat")
        self.budget = MAX_RECORDS
        self.max_labels = MAX_LABELS

    @property
    def file_name(self):
        return self.name + ".MAP"

    def key(self):
        return (round(self.lat, 3), round(self.lon_w, 3), self.range)


def map_frame(entry):
    """Extent (east-positive region), reference point and scale of a map."""
    r = entry.range
    hh = MARGIN * r / 60
    south = max(-90.0, entry.lat - hh)
    north = min(90.0, entry.lat + hh)
    phi = min(75.0, abs(entry.lat) + 0.5 * r / 60)
    hw = min(180.0, MARGIN * r / (45 * math.cos(math.radians(phi))))
    scale = min(mapfile.Y_MAX / (north - south), (mapfile.X_MAX - 2) / (2 * hw))
    scale = math.floor(scale) if scale >= 10 else math.floor(scale * 10) / 10
    ref_lat = math.ceil(north * 1e5) / 1e5
    ref_lon_w = math.ceil((entry.lon_w + hw + 1 / scale) * 1e5) / 1e5
    centre_e = -entry.lon_w
    region = (centre_e - hw, centre_e + hw, south, north)
    return region, ref_lat, ref_lon_w, scale


def feature_plan(r):
    """Which coast data a map of range r draws on, with the weight of each kind and level.

    The weights order what the simplification drops first when the budget is tight. Shore
    weights are scaled further by the size of each feature (see feature_weight), so that the
    coasts and water bodies that give the area its shape come first, then national borders,
    then state lines, then rivers and the small islands and lakes.
    """
    if r >= 4000:
        res = "c"
    elif r >= 400:
        res = "l"
    elif r >= 100:
        res = "i"
    elif r >= 40:
        res = "h"
    else:
        res = "f"
    area = (0.03 * r) ** 2
    plan = [("shore", WATER, {1: 1.0, 2: 1.0, 3: 0.6, 4: 0.5, 5: 1.0, 6: 1.0})]
    if r >= 4000:
        pass
    elif r >= 1000:
        plan.append(("river:1", WATER, {0: 0.35, 1: 0.35}))
    elif r >= 300:
        plan.append(("river:1,2", WATER, {0: 0.35, 1: 0.35, 2: 0.3}))
    elif r >= 80:
        plan.append(("river:r", WATER, {0: 0.35, 1: 0.35, 2: 0.35, 3: 0.3, 4: 0.25}))
    else:
        plan.append(("river:a", WATER, {lv: (0.35 if lv < 5 else 0.2) for lv in range(11)}))
    plan.append(("border:1", BORDER, {1: 0.6}))
    if r <= 2500:
        plan.append(("border:2", BORDER, {2: 0.4}))
    return res, area, plan


MAIN_FEATURE = 1 / 20  # x range: the size (miles across) from which a shore is a main feature


def feature_weight(pts, xscale, miles_per_unit, r):
    """Size factor of a shore line: the square root of its size over a main feature's.

    The size is the diagonal of the line's box on screen, in miles. A coast or lake of the main
    size gets 1, larger ones up to 2 (so the outline of a continent keeps more detail than a
    lake), smaller ones less, down to 0.15 for an islet; national borders weigh 0.8, so the
    main water outlines keep their shape before the borders and the small features go first.
    """
    xs = [x * xscale for x, _ in pts]
    ys = [y for _, y in pts]
    size = math.hypot(max(xs) - min(xs), max(ys) - min(ys)) * miles_per_unit
    return min(2.0, max(0.15, math.sqrt(size / (MAIN_FEATURE * r))))


_dump_cache = {}


def map_lines(entry, budget):
    """The simplified lines of a map in map units: [(code, [(X, Y), ...])]."""
    region, ref_lat, ref_lon_w, scale = map_frame(entry)
    res, area, plan = feature_plan(entry.range)
    centre_e = -entry.lon_w
    whole = region[1] - region[0] >= 359.99
    gmt_region = (-180.0, 180.0, region[2], region[3]) if whole else region
    xscale = 1.3714286 * math.cos(math.radians(min(80.0, abs(entry.lat))))
    d_min = region[0] - centre_e
    d_max = region[1] - centre_e
    lines = []
    for what, code, weights in plan:
        first = len(lines)
        pieces = sources.coast_dump(gmt_region, res, what, area)
        by_level = {}
        for level, pts in pieces:
            if level in weights:
                by_level.setdefault(level, []).append(pts)
        for level, group in by_level.items():
            on_grid = []
            for chain in geometry.join_pieces(group):
                runs = [[]]
                last_d = None
                for lon, lat in chain:
                    d = (lon - centre_e + 180.0) % 360.0 - 180.0
                    if last_d is not None and abs(d - last_d) > 180:
                        runs.append([])  # the line wraps round the back of the map: cut it
                    last_d = d
                    runs[-1].append((d, lat))
                for run in runs:
                    for piece in geometry.clip_polyline(run, d_min, d_max, region[2], region[3]):
                        q = []
                        for d, lat in piece:
                            x = int(round((ref_lon_w + centre_e + d) * scale))
                            y = int(round((ref_lat - lat) * scale))
                            x = min(max(x, 1), mapfile.X_MAX)
                            y = min(max(y, 0), mapfile.Y_MAX)
                            if not q or q[-1] != (x, y):
                                q.append((x, y))
                        if len(q) >= 2:
                            on_grid.append(q)
            # pieces that meet only once on the map's grid (cut at the source's bin edges or at
            # the map's edge) are joined again: each line saved is a pen-up record saved
            for q in geometry.join_pieces(on_grid, eps=0.5):
                w = weights[level]
                if what == "shore":
                    w *= feature_weight(q, xscale, 60.0 / scale, entry.range)
                lines.append(geometry.Line(code, q, w, xscale))
        if what != "shore":
            geometry.share_network_rank(lines[first:])
    chunk = mapfile.LINE_CHUNK if entry.fmt == "LineFormat" else None
    _, kept = geometry.fit_budget(lines, budget - 1, chunk)
    out = []
    for code, pts in kept:
        for piece in geometry.split_chunks(pts, chunk):
            out.append((code, piece))
    return (ref_lat, ref_lon_w, scale), out


# ---------------------------------------------------------------------------------------------
# Labels


class Gazetteer:
    """All label candidates: (priority, text, lat, lon east-positive, kind, extra)."""

    def __init__(self, shapes, countries, states, us, world_cities, ports):
        self.items = []
        self.state_area = {}
        for code, sh in shapes.items():
            if not sh:
                continue
            a = max(sh["area"], 1e-6)
            lon, lat = sh["centre"]
            if "." in code:
                cc = code.split(".")[0]
                name = states.get(code, code)
                self.items.append((800 + 10 * math.log10(a + 1), short_name(name), lat, lon, "state", code))
                self.state_area[code] = a
            else:
                name = countries.get(code, ("", code))[1]
                self.items.append((1000 + 10 * math.log10(a + 1), short_name(name), lat, lon, "country", code))
        for name, st, lat, lon, score in us:
            self.items.append((score, short_name(name), lat, lon, "city", "US"))
        for name, cc, lat, lon, score in world_cities:
            self.items.append((score, short_name(name), lat, lon, "city", cc))
        for iata, icao, lat, lon, city in ports:
            self.items.append((5, "$^B" + iata, lat, lon, "airport", icao))
        self.items.sort(key=lambda it: (it[2], it[3]))
        self.lats = [it[2] for it in self.items]

    def within(self, s, n):
        i = bisect.bisect_left(self.lats, s)
        j = bisect.bisect_right(self.lats, n)
        return self.items[i:j]


def choose_labels(entry, gaz):
    """Places up to 199 labels so that they do not overlap at the ranges where they show.

    A label is drawn while the view range is at most its largest range. Candidates go in
    order of importance; each gets the largest range (of the map's range and its halvings)
    at which its text box clears every label already visible there.
    """
    r = entry.range
    lat_c = entry.lat
    c_e = -entry.lon_w
    cosl = math.cos(math.radians(min(80.0, abs(lat_c))))
    s, n = lat_c - r / 60, lat_c + r / 60
    cands = []
    for it in gaz.within(s, n):
        prio, text, lat, lon, kind, extra = it
        d = (lon - c_e + 180.0) % 360.0 - 180.0
        if abs(d) * 45 * math.cos(math.radians(min(80.0, abs(lat)))) > r:
            continue
        if kind == "country" and r < 250:
            continue
        if kind == "state":
            if not (60 <= r <= 2500):
                continue
            if r >= 1200 and extra.startswith("US."):
                text = extra[3:]
            if r < 400:
                # on state-sized maps the big cities go first, then the state names
                prio = 38 + math.log10(gaz.state_area.get(extra, 0) + 1)
        if kind == "airport" and r > 40:
            continue
        if kind == "city" and r >= 1000 and prio < 30:
            continue
        cands.append((prio, text, lat, lon, d, kind))
    cands.sort(key=lambda c: -c[0])
    cands = cands[:900]
    top = 2 ** math.ceil(math.log2(r))
    tiers = [top / 2 ** k for k in range(6) if top / 2 ** k >= 0.25]
    placed = []  # (tier, text, lat, lon_w, box at unit scale)
    seen = set()
    for prio, text, lat, lon, d, kind in cands:
        if len(placed) >= entry.max_labels:
            break
        if (text, round(lat, 1), round(d, 1)) in seen:
            continue
        # box in pixels per (10000 / range): x right, y down
        shown = text[3:] if text[0] in "$#" else text
        if text[0] == "#":
            shown = text[4:]
        ux = d * 1.3714286 * cosl * 10000
        uy = (lat_c - lat) * 10000
        w = 8 * len(shown) + 4
        for tier in tiers:
            x = ux / tier
            y = uy / tier
            box = (x - w, y - 13, x + 3, y + 3)
            if kind == "airport":
                box = (x - w, y - 13, x + 11, y + 9)
            clash = False
            for t2, _, _, _, b2f in placed:
                if t2 < tier:
                    continue
                b2 = b2f(tier)
                if box[0] < b2[2] and b2[0] < box[2] and box[1] < b2[3] and b2[1] < box[3]:
                    clash = True
                    break
            if not clash:
                def boxf(t, ux=ux, uy=uy, w=w, air=(kind == "airport")):
                    x = ux / t
                    y = uy / t
                    return (x - w, y - 13, x + (11 if air else 3), y + (9 if air else 3))

                placed.append((tier, text, lat, -lon, boxf))
                seen.add((text, round(lat, 1), round(d, 1)))
                break
    return [(text, lat, lon_w, tier) for tier, text, lat, lon_w, _ in placed]


# ---------------------------------------------------------------------------------------------
# Coverage: choosing tile maps so that every view of a given range finds a map


def land_samples(shapes, codes, step, lon_filter=None):
    """Grid points on the land of the given DCW codes (coarse rings)."""
    pts = []
    for code in codes:
        sh = shapes.get(code)
        if not sh:
            continue
        for ring in sh["rings"]:
            if len(ring) < 3:
                continue
            xs = [p[0] for p in ring]
            ys = [p[1] for p in ring]
            y = math.ceil(min(ys) / step) * step
            while y <= max(ys):
                x = math.ceil(min(xs) / step) * step
                while x <= max(xs):
                    if geometry.point_in_ring(x, y, ring):
                        lon = (x + 180) % 360 - 180
                        if lon_filter is None or lon_filter(lon):
                            pts.append((y, lon))
                    x += step
                y += step
            # an island smaller than the grid still needs its maps
            lon = (ring[0][0] + 180) % 360 - 180
            if lon_filter is None or lon_filter(lon):
                pts.append((ring[0][1], lon))
    return sorted(set((round(a, 3), round(b, 3)) for a, b in pts))


def covers(clat, clon, rng, view, plat, plon):
    # no wrapping at the date line: the program compares longitudes as plain numbers
    d = plon - clon
    return (abs(plat - clat) * 60 + view < rng
            and abs(d) * 45 * math.cos(math.radians(plat)) + view < rng)


def cover_tiles(samples, rng, view, existing=()):
    """Greedy set cover: tile centres of range rng that let every sample be viewed at view.

    Samples already covered by the existing maps (lat, lon east, range) are left out.
    """
    todo = [p for p in samples if not any(covers(a, b, r, view, p[0], p[1]) for a, b, r in existing)]
    tiles = []
    span = (rng - view) / 60
    while todo:
        lats = [p[0] for p in todo]
        best = None
        # candidates: the uncovered samples themselves, shifted towards their neighbours
        cand = todo[:: max(1, len(todo) // 400)]
        for clat, clon in cand:
            for dlat in (-span * 0.6, 0, span * 0.6):
                for dlon in (-1, 0, 1):
                    a = max(-85, min(85, clat + dlat))
                    b = clon + dlon * span * 60 / (45 * max(0.2, math.cos(math.radians(a))))
                    b = (b + 180) % 360 - 180
                    i = bisect.bisect_left(lats, a - span)
                    j = bisect.bisect_right(lats, a + span)
                    cnt = sum(1 for p in todo[i:j] if covers(a, b, rng, view, p[0], p[1]))
                    if best is None or cnt > best[0]:
                        best = (cnt, a, b)
        _, a, b = best
        tiles.append((a, b))
        todo = [p for p in todo if not covers(a, b, rng, view, p[0], p[1])]
    return tiles


# ---------------------------------------------------------------------------------------------
# The catalogue of maps


CONTINENTS = [
    # name, lat, lon west-positive, range, description
    ("NAMERICA", 45.0, 100.0, 2400, "North America"),
    ("SAMERICA", -21.0, 60.0, 2100, "South America"),
    ("EUROPE", 53.0, -12.0, 1300, "Europe"),
    ("AFRICA", 2.0, -17.0, 2250, "Africa"),
    ("ASIA", 40.0, -95.0, 2700, "Asia"),
    ("OCEANIA", -24.0, -150.0, 1650, "Australia and Oceania"),
]

US_METROS = [
    # stem, title, lat, lon west-positive, ranges
    ("BALTIM", "Baltimore", 39.29, 76.61, (32, 16)),
    ("WASHDC", "Washington", 38.90, 77.03, (32, 16)),
    ("ANNAPO", "Annapolis", 38.98, 76.49, (16,)),
    ("FREDER", "Frederick", 39.41, 77.41, (16,)),
    ("NEWYRK", "New York", 40.73, 73.99, (32, 16)),
    ("BOSTON", "Boston", 42.36, 71.06, (32, 16)),
    ("PHILAD", "Philadelphia", 39.95, 75.16, (32, 16)),
    ("CHICAG", "Chicago", 41.88, 87.63, (32, 16)),
    ("ATLANT", "Atlanta", 33.75, 84.39, (32, 16)),
    ("MIAMI", "Miami", 25.77, 80.19, (32, 16)),
    ("HOUSTN", "Houston", 29.76, 95.37, (32, 16)),
    ("DALLAS", "Dallas", 32.78, 96.80, (32, 16)),
    ("DENVER", "Denver", 39.74, 104.99, (32, 16)),
    ("PHOENX", "Phoenix", 33.45, 112.07, (32, 16)),
    ("LOSANG", "Los Angeles", 34.05, 118.24, (32, 16)),
    ("SANFRA", "San Francisco", 37.77, 122.42, (32, 16)),
    ("SEATTL", "Seattle", 47.61, 122.33, (32, 16)),
]

LISTS = [
    # code, continents of DCW codes, title, default view, extra DCW states, metros, budget
    ("USA", None, "North America: the USA in depth", (39.0, 96.0, 1024)),
    ("NAM", ["NA"], "North America outside the USA: Canada, Mexico, Central America", (50.0, 95.0, 2048)),
    ("EUR", ["EU"], "Europe", (50.0, -10.0, 1024)),
    ("ASI", ["AS"], "Asia", (35.0, -90.0, 2048)),
    ("AFR", ["AF"], "Africa", (2.0, -17.0, 2048)),
    ("SAM", ["SA"], "South America", (-20.0, 60.0, 2048)),
    ("OCE", ["OC"], "Australia and Oceania", (-25.0, -140.0, 2048)),
]

# Cities of the other lists with maps of 32 miles (tzdata zone cities, by their names).
METROS = {
    "NAM": ["Toronto", "Mexico City", "Vancouver", "Havana", "Panama", "Winnipeg", "Edmonton", "Halifax"],
    "EUR": ["London", "Paris", "Berlin", "Madrid", "Rome", "Moscow", "Kyiv", "Vienna"],
    "ASI": ["Tokyo", "Shanghai", "Hong Kong", "Singapore", "Kolkata", "Dubai", "Seoul", "Jakarta"],
    "AFR": ["Cairo", "Lagos", "Johannesburg", "Nairobi", "Casablanca", "Kinshasa", "Algiers", "Abidjan"],
    "SAM": ["Sao Paulo", "Buenos Aires", "Lima", "Bogota", "Santiago", "Caracas", "Montevideo", "La Paz"],
    "OCE": ["Sydney", "Melbourne", "Brisbane", "Perth", "Adelaide", "Auckland", "Port Moresby", "Noumea"],
}

STATE_COUNTRIES = {"NAM": ["CA"], "ASI": ["CN", "IN"], "SAM": ["BR", "AR"], "OCE": ["AU"]}


class Catalogue:
    def __init__(self, shapes, countries, states, gaz):
        self.shapes = shapes
        self.countries = countries
        self.states = states
        self.gaz = gaz
        self.by_name = {}
        self.by_key = {}
        self.limits = (MAX_RECORDS, MAX_LABELS)

    def add(self, stem, lat, lon_w, rng, desc, kind, fmt=None):
        """Registers a map once for all lists; the same area gets the same file."""
        entry = MapSpec(stem, lat, lon_w, rng, desc, kind, fmt)
        if entry.key() in self.by_key:
            return self.by_key[entry.key()]
        entry.budget, entry.max_labels = self.limits
        name = stem[:8]
        k = 2
        while name in self.by_name:
            name = stem[: 8 - len(str(k))] + str(k)
            k += 1
        entry.name = name
        self.by_name[name] = entry
        self.by_key[entry.key()] = entry
        return entry

    def city_names(self, lat, lon_e, radius_deg, only=None):
        """Names of the cities near a point, largest first (only: a country code to keep)."""
        found = []
        for it in self.gaz.within(lat - radius_deg, lat + radius_deg):
            if it[4] != "city" or (only and it[5] != only):
                continue
            d = (it[3] - lon_e + 180) % 360 - 180
            if abs(d) * math.cos(math.radians(lat)) > radius_deg:
                continue
            found.append(it)
        found.sort(key=lambda it: -it[0])
        return [it[1] for it in found]

    def extent_map(self, code, margin, kind, stem=None, title=None):
        sh = self.shapes.get(code)
        if not sh:
            return None
        w, e, s, n = sh["extent"]
        lat = (s + n) / 2
        lon_e = (w + e) / 2
        half = max((n - s) / 2 * 60, (e - w) / 2 * 45 * math.cos(math.radians(lat)))
        name = title or (self.states.get(code) if "." in code else self.countries[code][1])
        return (stem or file_stem(short_name(name)), lat, -((lon_e + 180) % 360 - 180), half, name, kind)

    def tiles(self, samples, rng, view, existing, label):
        """Region maps of range rng so that every sample can be viewed at view.

        Only maps at least as detailed as the tiles count as covering already.
        """
        existing = [e for e in existing if e[2] <= rng]
        out = []
        suffix = {1024: "1K", 512: "512", 256: "256"}[rng]
        for a, b in cover_tiles(samples, rng, view, existing):
            names = self.city_names(a, b, rng / 240, "US") if label == "US" else []
            names += self.city_names(a, b, rng / 240) + self.city_names(a, b, rng / 120)
            city = label
            for nm in names:
                if file_stem(nm, 8 - len(suffix)) + suffix not in self.by_name:
                    city = nm
                    break
            stem = file_stem(city, 8 - len(suffix)) + suffix
            out.append(self.add(stem, a, -b, rng, "%s region, around %s" % (label, city), "region"))
        return out

    def common(self):
        out = [self.add("WORLD", 0.0, 0.0, 8192, "The world", "world")]
        for stem, lat, lon, rng, desc in CONTINENTS:
            out.append(self.add(stem, lat, lon, rng, desc, "continent"))
        return out

    def usa(self):
        maps = self.common()
        maps.append(self.add("USA", 39.0, 96.0, 2048, "The United States", "country"))
        maps.append(self.add("HAWAII", 20.6, 157.4, 256, "Hawaii", "state"))
        us_codes = [c for c in self.shapes if c.startswith("US.")]
        conus = [c for c in us_codes if c not in ("US.AK", "US.HI")]
        samples = land_samples(self.shapes, conus, 0.5)
        have = [(m.lat, -m.lon_w, m.range) for m in maps]
        maps += self.tiles(samples, 1024, 512, have, "US")
        have = [(m.lat, -m.lon_w, m.range) for m in maps]
        maps += self.tiles(samples, 512, 256, have, "US")
        for code in sorted(us_codes):
            if code == "US.HI":
                continue
            stem, lat, lon_w, half, name, kind = self.extent_map(code, 66, "state")
            if code == "US.AK":
                lat, lon_w, half = 61.5, 152.0, 700  # the mainland; the Aleutians reach past 180
            maps.append(self.add(stem, lat, lon_w, half + 66, name, "state"))
            if half > 200:
                maps += self.split(code, stem, lat, lon_w, half, name)
        for stem, title, lat, lon, ranges in US_METROS:
            for r in ranges:
                maps.append(self.add(stem + str(r), lat, lon, r, "%s, %d miles" % (title, r), "metro"))
        maps.append(self.add("BALTWA64", 39.1, 76.8, 64, "Baltimore and Washington, 64 miles", "metro"))
        maps.append(self.add("CHESAP64", 38.4, 76.3, 64, "Chesapeake Bay, 64 miles", "metro"))
        maps.append(self.add("HAWAIOAH", 21.45, 157.95, 32, "Oahu, 32 miles", "metro"))
        return maps

    def split(self, code, stem, lat, lon_w, half, name):
        """Quarters (or halves) of a large state, each with the usual margin."""
        sh = self.shapes[code]
        w, e, s, n = sh["extent"]
        if code == "US.AK":
            w, e, s, n = -170.0, -130.0, 54.0, 71.5
        hh = (n - s) / 2 * 60
        hw = (e - w) / 2 * 45 * math.cos(math.radians(lat))
        rows = 2 if hh > 150 else 1
        cols = 2 if hw > 150 else 1
        out = []
        for i in range(rows):
            for j in range(cols):
                ps = s + (n - s) * i / rows
                pn = s + (n - s) * (i + 1) / rows
                pw = w + (e - w) * j / cols
                pe = w + (e - w) * (j + 1) / cols
                plat = (ps + pn) / 2
                plon = (pw + pe) / 2
                ph = max((pn - ps) / 2 * 60, (pe - pw) / 2 * 45 * math.cos(math.radians(plat)))
                tag = ("S" if i == 0 else "N") if rows == 2 else ""
                tag += ("W" if j == 0 else "E") if cols == 2 else ""
                out.append(self.add(stem[: 8 - len(tag)] + tag, plat, -plon, ph + 60,
                                    "%s, %s part" % (name, tag), "part"))
        return out

    def continent(self, code, conts):
        maps = self.common()
        title = dict((c, t) for c, _, t, _ in LISTS)[code]
        codes = [c for c, (ct, _) in self.countries.items() if ct in conts]
        lon_filter = None
        if code == "EUR":
            codes = [c for c in codes if c != "GL"] + ["RU"]
            lon_filter = lambda lon: lon < 62  # noqa: E731
        if code == "NAM":
            codes = [c for c in codes if c != "US"] + ["GL"]
        codes = [c for c in codes if self.shapes.get(c)]
        samples = land_samples(self.shapes, codes, 1.0, lon_filter)
        if code == "ASI":
            samples = [p for p in samples if not (20 < p[1] < 60 and p[0] > 42)]  # European Russia
        maps += self.tiles(samples, 1024, 512, [(m.lat, -m.lon_w, m.range) for m in maps], title)
        nations = []
        for c in codes:
            m = self.extent_map(c, 66, "country")
            if not m:
                continue
            stem, lat, lon_w, half, name, kind = m
            if c == "RU" and code == "EUR":
                lat, lon_w, half, name, stem = 58.0, -42.0, 600, "European Russia", "RUSSIAEU"
            if half > 2000 or half < 40:
                continue  # too big for a country map, or small enough for the region maps
            nations.append((self.shapes[c]["area"], self.add(stem, lat, lon_w, half + 66, name, "country")))
        nations.sort(key=lambda t: -t[0])
        provs = []
        for cc in STATE_COUNTRIES.get(code, []):
            for sc in [s for s in self.states if s.startswith(cc + ".")]:
                m = self.extent_map(sc, 66, "state")
                if m and m[3] >= 100:
                    stem, lat, lon_w, half, name, kind = m
                    provs.append((self.shapes[sc]["area"], self.add(stem, lat, lon_w, half + 66, name, "state")))
        provs.sort(key=lambda t: -t[0])
        have = [(m.lat, -m.lon_w, m.range) for m in maps] + [
            (m.lat, -m.lon_w, m.range) for _, m in nations + provs]
        tiles512 = self.tiles(samples, 512, 256, have, title.split(":")[0])
        metros = []
        for name, cc, lat, lon in self.capital_cities(codes, code)[:OTHER_METROS]:
            metros.append(self.add(file_stem(name, 6) + "32", lat, -lon, 32, "%s, 32 miles" % name, "metro"))
        room = OTHER_LIST - len(maps)
        # coverage first, then the city maps, then countries by size, then provinces
        extra = tiles512 + metros + [m for _, m in nations] + [m for _, m in provs]
        seen = set(id(m) for m in maps)
        for m in extra:
            if room <= 0:
                break
            if id(m) not in seen:
                maps.append(m)
                seen.add(id(m))
                room -= 1
        return maps

    def capital_cities(self, codes, code):
        """The large cities of a list's area that get 32-mile maps, placed by tzdata."""
        out = []
        for name in METROS[code]:
            for it in self.gaz.items:
                if it[4] == "city" and it[1] == name and it[5] not in ("", "US"):
                    out.append((it[1], it[5], it[2], it[3]))
                    break
        return out


# ---------------------------------------------------------------------------------------------


def world_cities(tz, ports):
    """Cities outside the USA with a score: tzdata zone cities first, airport towns after."""
    out = []
    for name, cc, lat, lon in tz:
        if cc == "US":
            continue
        n_ports = sum(1 for p in ports if abs(p[2] - lat) < 0.5 and abs(p[3] - lon) < 0.7)
        out.append((name, cc, lat, lon, 40 + 8 * n_ports))
    taken = [(lat, lon) for _, _, lat, lon, _ in out]
    towns = {}
    for iata, icao, lat, lon, city in ports:
        if not city or icao.startswith("K") or icao.startswith("PH") or icao.startswith("PA"):
            continue
        if any(abs(lat - a) < 0.3 and abs(lon - b) < 0.4 for a, b in taken):
            continue
        key = (city, round(lat), round(lon))
        if key in towns:
            towns[key][4] += 8
        else:
            towns[key] = [city, "", lat, lon, 8]
    out += [tuple(v) for v in towns.values()]
    return out


def build(args):
    sources.check_tools()
    t0 = time.time()
    countries, states = sources.dcw_names()
    codes = list(countries) + [s for s in states if s.split(".")[0] in ("US", "CA", "AU", "BR", "AR", "CN", "IN")]
    shapes = sources.dcw_shapes(codes, sources.shape_cache_file())
    print("DCW shapes: %d (%.0f s)" % (len(shapes), time.time() - t0))
    st = sources.stations()
    tz = sources.tz_cities()
    ports = sources.airports(st)
    us = sources.us_places(st, tz)
    gaz = Gazetteer(shapes, countries, states, us, world_cities(tz, ports), ports)
    print("gazetteer: %d candidates (%.0f s)" % (len(gaz.items), time.time() - t0))

    cat = Catalogue(shapes, countries, states, gaz)
    lists = {}
    for code, conts, title, view in LISTS:
        if args.only and code not in args.only:
            continue
        # the other continents' own maps are lighter, to keep the delivered data small
        cat.limits = (MAX_RECORDS, MAX_LABELS) if code == "USA" else (OTHER_RECORDS, OTHER_LABELS)
        maps = cat.usa() if code == "USA" else cat.continent(code, conts)
        maps = sorted(maps, key=lambda m: -m.range)
        if len(maps) > MAX_LIST:
            raise SystemExit("list %s has %d maps" % (code, len(maps)))
        lists[code] = (title, view, maps)
        print("list %s: %d maps" % (code, len(maps)))

    maps_dir = os.path.join(DATA, "MAPS")
    lists_dir = os.path.join(DATA, "MAPLISTS")
    for d in (maps_dir, lists_dir, os.path.join(DATA, "POS"), os.path.join(DATA, "SYSTEM")):
        os.makedirs(d, exist_ok=True)
    if not args.only:
        for f in os.listdir(maps_dir):
            if f.endswith(".MAP"):
                os.remove(os.path.join(maps_dir, f))
        for f in os.listdir(lists_dir):
            if f.startswith("MAPLIST."):
                os.remove(os.path.join(lists_dir, f))

    done = set()
    for code, (title, view, maps) in lists.items():
        for m in maps:
            if m.name in done:
                continue
            done.add(m.name)
            (ref_lat, ref_lon_w, scale), lines = map_lines(m, m.budget)
            labels = choose_labels(m, gaz)
            n = mapfile.write_map(os.path.join(maps_dir, m.file_name), m.fmt, ref_lat, ref_lon_w, scale,
                                  m.range, lines, labels, m.desc)
            if args.verbose:
                print("  %-12s %-10s R=%5d M=%7.1f %4d records %3d labels" % (
                    m.file_name, m.fmt, m.range, scale, n, len(labels)))
        entries = [(m.file_name, m.lat, m.lon_w, m.range, m.desc) for m in maps]
        mapfile.write_list(os.path.join(lists_dir, "MAPLIST." + code), view, "VEXO map list: " + title, entries, [
            "VEXO map list %s: %s." % (code, title),
            "Made by tools/mapbuilder/build_maps.py; see MAPS/README for the sources.",
            "Entries: file name, centre latitude, centre longitude (west positive), map range",
            "in miles, description. Largest maps first: the last map that covers the view wins.",
        ])
        print("wrote MAPLIST.%s (%.0f s)" % (code, time.time() - t0))

    with open(os.path.join(maps_dir, "VEXOMAPS.TXT"), "w", newline="\n") as f:
        f.write("VEXO map distribution, made by tools/mapbuilder from GSHHG, DCW, tzdata and\n")
        f.write("US Census gazetteer data (see README in this folder).\n\n")
        for code, (title, view, maps) in lists.items():
            f.write("MAPLIST.%s  %3d maps  %s\n" % (code, len(maps), title))
    extras.write_all(DATA, shapes, countries, states, us, st, ports)
    print("done in %.0f s" % (time.time() - t0))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", nargs="*", help="build only these lists (for trying things out)")
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()
    try:
        build(args)
    finally:
        sources.cleanup()


if __name__ == "__main__":
    main()
