#!/usr/bin/env python3
"""Writes data/demo/CAPTURE.TXT: a recorded feed of monitor lines for the demo station.

The traffic is made up for this project around Baltimore, Maryland (the demo area of the
shipped maps). Every call uses a Q prefix, which is never issued to a station, so none of them
can be a real call. The feed has fixed and moving stations, positions with and without time
stamps, objects and items, Mic-E frames of each variant, weather stations, status texts,
messages, acknowledgements and bulletins, telemetry, grid-square reports, NMEA in frames,
digipeated and direct frames, and a few malformed lines.

Run from the top of the tree:  python3 tools/demo/make_capture.py
"""

import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "demo", "CAPTURE.TXT")


def lat_text(lat):
    hemi = "N" if lat >= 0 else "S"
    lat = abs(lat)
    d = int(lat)
    m = (lat - d) * 60
    return "%02d%05.2f%s" % (d, m, hemi)


def lon_text(lon_east):
    hemi = "E" if lon_east >= 0 else "W"
    lon = abs(lon_east)
    d = int(lon)
    m = (lon - d) * 60
    return "%03d%05.2f%s" % (d, m, hemi)


def pos(lat, lon_east, table="/", symbol="-"):
    return lat_text(lat) + table + lon_text(lon_east) + symbol


def mic_e(variant, lat, lon_east, speed_knots, course, symbol, table="/", code=1, tail=""):
    """Destination and information field of a Mic-E frame as the decoder reads them.

    Destination characters: latitude digits DDMMmm, a letter (digit + 32) where a bit is 0;
    d1..d3 carry the message code (digit = 1), d4 a letter for north, d5 a letter for a
    longitude offset of 100, d6 a letter for west.
    """
    la = abs(lat)
    d = int(la)
    mm = round((la - d) * 6000)
    digits = "%02d%04d" % (d, mm)
    lo = abs(lon_east)
    lon_deg = int(lo)
    lon_min_total = round((lo - lon_deg) * 6000)
    lon_min, lon_hund = divmod(lon_min_total, 100)
    offset = lon_deg >= 100
    as_digit = [
        bool(code & 4), bool(code & 2), bool(code & 1),
        lat < 0,          # digit: south
        not offset,       # digit: offset 0
        lon_east >= 0,    # digit: east
    ]
    dest = "".join(c if dig else chr(ord(c) + 32) for c, dig in zip(digits, as_digit))

    def ch(v):
        return chr(v + 28)

    deg = lon_deg - 100 if offset else lon_deg
    # Minutes below 10 go as 60..69, and a course of 400..799 stands for 0..399, so that no
    # byte of the field is a control character.
    minutes = lon_min + 60 if lon_min < 10 else lon_min
    speed_tens, speed_units = divmod(int(speed_knots), 10)
    sp = ch(speed_tens + 80) if speed_tens < 4 else ch(speed_tens)
    hundreds = course // 100 + 4
    info = (variant + ch(deg) + ch(minutes) + ch(max(lon_hund, 4)) + sp
            + ch(10 * speed_units + hundreds) + ch(max(course % 100, 4)) + symbol)
    if variant in ("`", "'"):
        info += table
    return dest, info + tail


def track(start, end, steps):
    for i in range(steps):
        f = i / (steps - 1)
        yield start[0] + (end[0] - start[0]) * f, start[1] + (end[1] - start[1]) * f


def bearing(a, b):
    dy = b[0] - a[0]
    dx = (b[1] - a[1]) * math.cos(math.radians(a[0]))
    return int(round(math.degrees(math.atan2(dx, dy)))) % 360


def main():
    lines = [
        "# VEXO demo feed: made-up traffic around Baltimore, Maryland. All calls are fictitious",
        "# (Q prefixes are never issued). Format: '+SECONDS ' before a line gives the gap before",
        "# it; each line arrives as a TNC prints it in monitor mode.",
    ]

    def add(gap, line):
        lines.append("+%g %s" % (gap, line))

    # Fixed stations, direct and digipeated, spread over the demo area so that the first map
    # reads like a day on the air: the own station downtown, the others in the towns around.
    # The first lines come once the TNC has been set up at the start (it hears nothing in its
    # command mode).
    add(15, "Q3HOME>VEXO,WIDE:!" + pos(39.5754, -76.9958, "/", "-") + "Home station in Westminster")
    add(3, "Q3DIGI>VEXO:!" + pos(39.3760, -77.1547, "/", "#") + "Digipeater on Parrs Ridge, 147.06")
    add(3, "Q3FAR>VEXO,Q3DIGI*,WIDE:!" + pos(39.6420, -77.7200, "/", "-") + "Hagerstown via the ridge")
    add(3, "Q3HOME>VEXO:>Monitoring 144.39 and the 146.76 repeater")
    add(4, "Q3SHIP>VEXO,Q3DIGI*:=" + pos(39.0100, -76.4000, "/", "s") + "Bay tour boat")
    add(3, "Q3EOC>BEACON:!" + pos(39.2673, -76.7983, "/", "E") + "County emergency operations")
    # Time stamps: zulu day/hour/minute, local day/hour/minute, hour/minute/second.
    add(3, "Q3PARK>VEXO:@221200z" + pos(39.4350, -76.4400, "/", ";") + "Camp at Gunpowder Falls")
    add(3, "Q3SCHL>VEXO:@221200/" + pos(39.2037, -76.8610, "/", "K") + "School club in Columbia")
    add(3, "Q3TWR>VEXO:/120030h" + pos(39.1626, -76.6247, "/", "r") + "Repeater tower, Glen Burnie")
    # Objects and items, and an object killed later.
    add(4, "Q3EOC>VEXO:;HAMFEST  *221200z" + pos(39.4460, -76.6340, "/", "E") + "Hamfest Sat 8am")
    add(3, "Q3EOC>VEXO:)AIDSTN!" + pos(38.9784, -76.4922, "\\", "!") + "First aid at the boat show")
    add(3, "Q3EOC>VEXO:;NET      *221200z" + pos(39.3370, -76.7400, "/", "n") + "Net control here")
    # Weather: a position with weather, a positionless report, raw station data.
    add(4, "Q3WX>VEXO:@221210z" + pos(39.5359, -76.3483, "/", "_")
        + "220/004g009t041r000p012P010h62b10152")
    add(3, "Q3WX2>VEXO:!" + pos(39.0704, -76.5452, "/", "_") + "Weather in Severna Park")
    add(2, "Q3WX2>VEXO:_12221210c180s003g006t038r000p010P010h65b10132")
    add(3, "Q3ULT>VEXO:!" + pos(39.4187, -76.2944, "/", "_") + "Ultimeter on the roof in Edgewood")
    add(2, "Q3ULT>VEXO:$ULTW0031003C01A0FFF80011271600420001042A0230038200040000")
    add(3, "Q3PEET>WX:#1A0B2C0000123")
    # Weather-service sites as objects, so that the sample NWSDATA.TXT has rows to fill.
    add(3, "Q3EOC>VEXO:;KBWI     *221200z" + pos(39.1754, -76.6683, "/", "W")
        + "Airport weather service site")
    add(3, "Q3EOC>VEXO:;KDMH     *221200z" + pos(39.2820, -76.6120, "/", "W")
        + "Harbor weather service site")
    add(3, "Q3EOC>VEXO:;KMTN     *221200z" + pos(39.3260, -76.4140, "/", "W")
        + "Martin State weather service site")
    # Mic-E frames of each variant: new and old, with and without a symbol table.
    dest, info = mic_e("`", 39.2300, -76.7000, 34, 60, ">", "/", code=1,
                       tail="Commuting, comment after the position")
    add(4, "Q3MIC-9>%s,WIDE:%s" % (dest, info))
    dest, info = mic_e("'", 39.4196, -76.7803, 0, 0, "k", "/", code=2)
    add(3, "Q3OLD-7>%s:%s" % (dest, info))
    dest, info = mic_e("\x1d", 39.4126, -76.4636, 12, 245, "j", code=0)
    add(3, "Q3MICB>%s:%s" % (dest, info))
    dest, info = mic_e("\x1c", 39.0993, -76.8483, 5, 90, "v", code=3)
    add(3, "Q3OLDB>%s:%s" % (dest, info))
    dest, info = mic_e("`", 39.2507, -76.5205, 0, 10, "[", "/", code=4, tail="`1A2B")
    add(3, "Q3TLMM>%s:%s" % (dest, info))
    # Messages, an acknowledgement and bulletins, and a message for the demo station itself.
    add(4, "Q3CAR-9>VEXO::Q3HOME   :On my way, ETA 10 minutes{12")
    add(3, "Q3HOME>VEXO::Q3CAR-9  :ack12")
    add(3, "Q3EOC>VEXO::BLN1     :Net tonight 8 pm on the 146.76 repeater")
    add(3, "Q3EOC>VEXO::BLN2     :Hamfest Saturday at the fairgrounds")
    add(3, "Q3SHIP>VEXO:Q3HOME   :old layout message{3")
    # Telemetry with its definitions.
    add(4, "Q3TLM>VEXO::Q3TLM    :PARM.Battery,Temp,Light,Wind,Door,Pwr,Fan,Pump,Alarm")
    add(2, "Q3TLM>VEXO::Q3TLM    :UNIT.volts,deg F,lux,mph,ok,on,on,on,set")
    add(2, "Q3TLM>VEXO::Q3TLM    :EQNS.0,0.1,0,0,1,0,0,1,0,0,1,0,0,1,0")
    add(2, "Q3TLM>VEXO:T#017,132,045,255,073,123,01101001")
    # Grid squares, NMEA in a frame, a DE line.
    add(4, "Q3GRID>VEXO:[FM19MJ] Portable on the grid line")
    add(3, "Q3GRD2>VEXO:[FM19] Square only")
    add(3, "Q3GPS-5>GPS:$GPRMC,121500,A,3905.500,N,07643.000,W,012.5,090.0,221226,011.0,W*6A")
    add(3, "VEXO DE Q3DEQ 9!3930.00'07610.00(-DE format station")
    # Two mobiles with course and speed: a car up the Jones Falls Expressway and I-83 to the
    # north, a van down I-97 to Annapolis.
    north = [(39.2900, -76.6100), (39.3300, -76.6350), (39.3900, -76.6400), (39.4600, -76.6500),
             (39.5300, -76.6700), (39.5900, -76.6650)]
    south = [(39.1700, -76.6200), (39.1200, -76.6150), (39.0600, -76.5950), (39.0000, -76.5500),
             (38.9800, -76.5100)]

    def along(points, steps):
        legs = len(points) - 1
        for i in range(steps):
            t = i / (steps - 1) * legs
            k = min(int(t), legs - 1)
            f = t - k
            a, b = points[k], points[k + 1]
            yield a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f

    car = list(along(north, 12))
    van = list(along(south, 12))
    for i, ((la, lo), (vla, vlo)) in enumerate(zip(car, van)):
        nxt = car[min(i + 1, len(car) - 1)]
        crs = bearing((la, lo), nxt) if i + 1 < len(car) else 0
        add(5, "Q3CAR-9>VEXO,Q3DIGI*,WIDE:=" + pos(la, lo, "/", ">")
            + "%03d/%03d/A=000350 Mobile on I-83" % (crs, 38))
        vnxt = van[min(i + 1, len(van) - 1)]
        vcrs = bearing((vla, vlo), vnxt) if i + 1 < len(van) else 0
        add(2, "Q3VAN-7>VEXO,WIDE:=" + pos(vla, vlo, "/", "v")
            + "%03d/%03d Van on I-97" % (vcrs, 45))
        if i == 5:
            add(2, "Q3HOME>VEXO:>Mobile check-ins welcome")
            add(2, "Q3EOC>VEXO:;HAMFEST  _221200z" + pos(39.4460, -76.6340, "/", "E")
                + "Hamfest moved")
    # Malformed lines: no header, an 11-character source, no colon, a short field, a long line.
    add(3, "garbage from a noisy channel")
    add(2, "Q3TOOLONGXX>VEXO:!" + pos(39.3, -76.6))
    add(2, "Q3HDR>VEXO,WIDE")
    add(2, "Q3SHORT>VEXO:ab")
    add(2, "Q3LONG>VEXO:>" + "x" * 160)
    add(2, "Q3TRUNC>VEXO:!39")
    # Last, a message for the demo station itself: the messages page comes up with it.
    add(20, "Q3HOME>VEXO::Q3DEMO   :Welcome to the demo. Check in on the net tonight?{21")

    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="latin-1", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


if __name__ == "__main__":
    main()
