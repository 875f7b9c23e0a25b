"""The small data files that go with the maps.

- SYSTEM/CAPGRID.dat: quarter-degree search-grid areas over the contiguous USA,
- SYSTEM/DXcalls.dat: amateur call-sign prefixes at the middle of their countries,
- POS/*.POS: position overlays for the Baltimore-Washington area.
"""

import math
import os

import geometry

# ITU prefix blocks as amateurs use them, with the DCW code of the country (or state) whose
# label point places them. Our own table; the prefixes are the international allocations.
PREFIXES = """
KL7 US.AK; KH6 US.HI; KP4 PR; KP2 VI; KH2 GU; KH8 AS; KH0 MP;
VO1 CA.NL; VO2 CA.NL; VE1 CA.NS; VE2 CA.QC; VE3 CA.ON; VE4 CA.MB; VE5 CA.SK; VE6 CA.AB;
VE7 CA.BC; VE8 CA.NT; VE9 CA.NB; VY0 CA.NU; VY1 CA.YT; VY2 CA.PE;
XE MX; TG GT; YS SV; HR HN; YN NI; TI CR; HP PA; V3 BZ; CO CU; HH HT; HI DO; 6Y JM; C6 BS;
8P BB; 9Y TT; J3 GD; J6 LC; J7 DM; J8 VC; V2 AG; V4 KN; VP2E AI; VP2M MS; VP2V VG; VP5 TC;
VP9 BM; ZF KY; P4 AW; PJ2 CW; PJ4 BQ; PJ7 SX; FG GP; FM MQ; FS MF; FJ BL; FP PM; OX GL;
LU AR; PY BR; CE CL; CX UY; ZP PY; CP BO; OA PE; HC EC; HK CO; YV VE; 8R GY; PZ SR; FY GF;
VP8 FK; VP8S GS;
G GB; EI IE; F FR; DL DE; ON BE; PA NL; LX LU; HB9 CH; HB0 LI; OE AT; I IT; EA ES; CT PT;
C3 AD; 3A MC; T7 SM; HV VA; 9H MT; SV GR; TA TR; 5B CY; LZ BG; YO RO; HA HU; OK CZ; OM SK;
SP PL; LY LT; YL LV; ES EE; OH FI; OH0 AX; SM SE; LA NO; JW SJ; OZ DK; TF IS; OY FO; UR UA;
EW BY; ER MD; S5 SI; 9A HR; E7 BA; YU RS; 4O ME; Z3 MK; ZA AL; Z6 XK; GJ JE; GU GG;
GD IM;
JA JP; HL KR; P5 KP; BY CN; BV TW; VR2 CN.HK; XX9 CN.MO; JT MN; VU IN; AP PK; S2 BD; 4S LK;
9N NP; A5 BT; 8Q MV; XZ MM; HS TH; XV VN; XW LA; XU KH; 9M MY; 9V SG; YB ID; DU PH; V8 BN;
4W TL; UN KZ; EX KG; EY TJ; EZ TM; UK UZ; YA AF; EP IR; YI IQ; YK SY; OD LB; 4X IL; JY JO;
HZ SA; A4 OM; A6 AE; A7 QA; A9 BH; 9K KW; 7O YE; 4L GE; EK AM; 4J AZ; E4 PS;
ZS ZA; V5 NA; A2 BW; 7P LS; 3DA SZ; C9 MZ; Z2 ZW; 9J ZM; 7Q MW; 5H TZ; 5Z KE; 5X UG; 9X RW;
9U BI; 9Q CD; TN CG; TR GA; TJ CM; TL CF; TT TD; 5N NG; TY BJ; 5V TG; 9G GH; TU CI; EL LR;
9L SL; 3X GN; J5 GW; 6W SN; C5 GM; 5T MR; TZ ML; XT BF; 5U NE; D4 CV; 7X DZ; CN MA; 3V TN;
5A LY; SU EG; ST SD; Z8 SS; ET ET; E3 ER; J2 DJ; 6O SO; 5R MG; 3B8 MU; S7 SC; D6 KM; FR RE;
FH YT; D2 AO; 3C GQ; S9 ST; ZD7 SH; S0 EH;
VK1 AU.ACT; VK2 AU.NSW; VK3 AU.VIC; VK4 AU.QLD; VK5 AU.SA; VK6 AU.WA; VK7 AU.TAS; VK8 AU.NT;
ZL NZ; P2 PG; H4 SB; YJ VU; FK NC; 3D2 FJ; A3 TO; 5W WS; T2 TV; T3 KI; V7 MH; V6 FM; T8 PW;
C2 NR; FO PF; E5 CK; ZK3 TK; E6 NU; VP6 PN; FW WF; VK9N NF; VK9C CC; VK9X CX; KC4 AQ
"""

# US call districts: the digit in a US call tells the district of the station's address.
US_DISTRICTS = [
    ("W1", "ME NH VT MA RI CT"),
    ("W2", "NY NJ"),
    ("W3", "PA DE MD DC"),
    ("W4", "VA NC SC GA FL AL TN KY"),
    ("W5", "NM TX OK AR LA MS"),
    ("W6", "CA"),
    ("W7", "WA OR ID MT WY NV UT AZ"),
    ("W8", "MI OH WV"),
    ("W9", "IL IN WI"),
    ("W0", "ND SD NE KS MN IA MO CO"),
]

# Russia's prefixes by region: UA for European Russia, UA9 and UA0 for the Asian part
# (lat, lon west-positive; the country's own label point lies in Siberia).
RUSSIA = [("UA", 55.75, -37.6), ("UA9", 57.0, -73.0), ("UA0", 62.0, -125.0)]

DEMO = (39.2, 76.7)  # Baltimore-Washington: the area the POS files cover


def _fmt(v):
    s = "%.2f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


def write_dxcalls(path, shapes):
    rows = []
    for item in PREFIXES.replace("\n", " ").split(";"):
        item = item.strip()
        if not item:
            continue
        prefix, code = item.split()
        sh = shapes.get(code)
        if not sh:
            continue
        lon, lat = sh["centre"]
        rows.append((prefix, lat, -lon))
    for prefix, states in US_DISTRICTS:
        tot = sx = sy = 0.0
        for s in states.split():
            sh = shapes.get("US." + s)
            if sh:
                a = max(sh["area"], 0.01)
                tot += a
                sx += sh["centre"][0] * a
                sy += sh["centre"][1] * a
        rows.append((prefix, sy / tot, -sx / tot))
    rows += RUSSIA
    with open(path, "w", newline="\n") as f:
        for prefix, lat, lon_w in rows:
            f.write("%s,%s,%s\n" % (prefix, _fmt(lat), _fmt(lon_w)))
        f.write("END,0,0\n")
    return len(rows)


def write_capgrid(path, shapes, us):
    """37 areas of 4 x 8 degrees over the contiguous USA, named after their largest place."""
    conus = [c for c in shapes if c.startswith("US.") and c not in ("US.AK", "US.HI")]
    rings = []
    for code in conus:
        for ring in shapes[code]["rings"]:
            xs = [p[0] for p in ring]
            ys = [p[1] for p in ring]
            rings.append((min(xs), max(xs), min(ys), max(ys), ring))
    cells = []
    for north in (49, 45, 41, 37, 33, 29):
        for west in (125, 117, 109, 101, 93, 85, 77, 69):
            land = 0
            for k in range(16):
                for j in range(8):
                    lat = north - 0.25 - 0.5 * j
                    lon = -(west - 0.25 - 0.5 * k)
                    if any(x0 <= lon <= x1 and y0 <= lat <= y1 and geometry.point_in_ring(lon, lat, r)
                           for x0, x1, y0, y1, r in rings):
                        land += 1
            if land:
                cells.append((land, north, west))
    cells.sort(key=lambda c: -c[0])
    cells = sorted(cells[:37], key=lambda c: (-c[1], -c[2]))
    rows = []
    used = set()
    for land, north, west in cells:
        best = None
        for name, st, lat, lon, score in us:
            if north - 4 < lat <= north and west - 8 < -lon <= west:
                if best is None or score > best[1]:
                    stem = "".join(ch for ch in name.upper() if ch.isalpha())[:6]
                    if stem and stem not in used:
                        best = (stem, score)
        stem = best[0] if best else "A%d%d" % (north, west)
        used.add(stem)
        rows.append("%-6s %5.2f %5.1f %2d %2d" % (stem, north, west, 32, 16))
    with open(path, "w", newline="\n") as f:
        for r in rows:
            assert len(r) == 24, r
            f.write(r + "\n")
    return len(rows)


def lat_lon_string(lat, lon_w, table):
    """DDMM.mmN/DDDMM.mmW with the given table character in the middle."""
    def part(v, width, pos, neg):
        h = pos if v >= 0 else neg
        v = abs(v)
        d = int(v)
        m = round((v - d) * 60, 2)
        if m >= 60:
            d, m = d + 1, 0.0
        return "%0*d%05.2f%s" % (width, d, m, h)

    return part(lat, 2, "N", "S") + table + part(lon_w, 3, "W", "E")


def _near_demo(lat, lon_e, miles):
    dlat = (lat - DEMO[0]) * 69
    dlon = (-lon_e - DEMO[1]) * 69 * math.cos(math.radians(DEMO[0]))
    return math.hypot(dlat, dlon) <= miles


def write_pos(pos_dir, st, ports, us):
    from sources import zcta_points

    files = {}
    zips = [z for z in zcta_points() if _near_demo(z[1], z[2], 25)]
    lines = ["* ZIP code centres within 25 miles of Baltimore-Washington (US Census). Hit Enter"]
    for z, lat, lon in sorted(zips):
        lines.append("%s!%s0ZIP %s" % (z, lat_lon_string(lat, -lon, "\\"), z))
    files["ZIPS.POS"] = lines
    wx = [(k, v) for k, v in st.items() if "United States" in v[0] and _near_demo(v[1], v[2], 120)]
    lines = ["* Weather observation stations within 120 miles of Baltimore. Hit Enter"]
    for icao, (desc, lat, lon) in sorted(wx):
        text = desc.split(",")[0][:30]
        lines.append("%s!%s_%s" % (icao, lat_lon_string(lat, -lon, "/"), text))
    files["NWSPOSNS.POS"] = lines
    lines = ["* Airports with airline codes within 150 miles of Baltimore. Hit Enter"]
    for iata, icao, lat, lon, city in sorted(ports):
        if _near_demo(lat, lon, 150) and icao.startswith("K"):
            desc = st.get(icao, ("",))[0].split(",")[0][:30]
            lines.append("%s!%s^%s" % (iata, lat_lon_string(lat, -lon, "/"), desc))
    files["AIRPORTS.POS"] = lines
    for name, lines in files.items():
        with open(os.path.join(pos_dir, name), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
    return {k: len(v) - 1 for k, v in files.items()}


def write_all(data, shapes, countries, states, us, st, ports):
    n = write_dxcalls(os.path.join(data, "SYSTEM", "DXcalls.dat"), shapes)
    c = write_capgrid(os.path.join(data, "SYSTEM", "CAPGRID.dat"), shapes, us)
    p = write_pos(os.path.join(data, "POS"), st, ports, us)
    print("DXcalls.dat: %d prefixes; CAPGRID.dat: %d areas; POS: %s" % (n, c, p))
