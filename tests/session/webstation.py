"""What the web checks share: a headless station with its web server, HTTP requests to it, and
PNG pictures read back into pixels (python3's own modules only)."""

import http.client
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import time
import zlib

SKIP = 77
# A station heard on port 1 once the station runs.
FED_CALL = "Q3AB-9"
FED_LINE = FED_CALL + ">VEXO,WIDE2-1:!4903.50N/07201.75W-Web test /A=001234"


class Station:
    """vexo --headless --web on a port of its own choice, fed one station line."""

    def __init__(self, vexo, session, scratch, web="127.0.0.1:0", token=None, feed=True,
                 script=True):
        self.scratch = scratch
        station = os.path.join(scratch, "station")
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(station)
        shutil.copy(os.path.join(session, "..", "support", "CFIGtov2.VXO"),
                    os.path.join(station, "CFIGtov2.VXO"))
        if token is not None:
            with open(os.path.join(station, "WEB.CFG"), "w") as f:
                f.write("# the web server\ntoken=%s\n" % token)
        script_path = os.path.join(scratch, "run.vxs")
        with open(script_path, "w") as f:
            f.write("keys \\r\\r\\r\nwait 1\n")
            if feed:
                f.write("feed 1 %s\nwait 1\n" % FED_LINE)
            # The checks stop the station long before this.
            f.write("wait 600\n")
        self.station = station
        self.err = open(os.path.join(scratch, "vexo.err"), "w+")
        args = [vexo, "--headless", "--port1", "loop", "--dir", station, "--web", web]
        # Without a script the station runs as a service does, until it is stopped.
        if script:
            args += ["--script", script_path]
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=self.err)
        self.port = None
        deadline = time.time() + 20
        while time.time() < deadline and self.port is None:
            self.err.seek(0)
            for line in self.err.read().splitlines():
                if "web server on http://" in line:
                    self.port = int(line.rstrip("/").rsplit(":", 1)[1])
            if self.proc.poll() is not None:
                break
            time.sleep(0.1)
        if self.port is None:
            self.stop()
            self.err.seek(0)
            raise RuntimeError("the station's web server did not start: " + self.err.read())

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def request(self, method, path, body=None, headers=None, timeout=10):
        """(status, headers, body) of one request on a connection of its own."""
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            c.request(method, path, body=body, headers=headers or {})
            r = c.getresponse()
            return r.status, dict(r.getheaders()), r.read()
        finally:
            c.close()

    def get(self, path, **kw):
        return self.request("GET", path, **kw)


class Checks:
    def __init__(self):
        self.failed = 0

    def check(self, ok, what):
        if not ok:
            print("FAIL " + what)
            self.failed = 1
        return ok


def until(seconds, probe, step=0.2):
    """The first true value of probe() within the time, else its last value."""
    deadline = time.time() + seconds
    value = probe()
    while not value and time.time() < deadline:
        time.sleep(step)
        value = probe()
    return value


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB(A) or a palette PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"PLTE":
            palette = [tuple(chunk[i:i + 3]) for i in range(0, len(chunk), 3)]
        elif kind == b"IDAT":
            idat += chunk
    if interlace:
        raise ValueError("interlaced PNG")
    channels = {2: 3, 6: 4, 3: 1, 0: 1}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        kind, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if colour == 3:
            per = 8 // depth
            row = []
            for x in range(width):
                byte = line[x // per]
                shift = 8 - depth * (x % per + 1)
                row.append(palette[(byte >> shift) & ((1 << depth) - 1)])
        elif colour == 0:
            row = [(v, v, v) for v in line[:width]]
        else:
            row = [tuple(line[x * channels:x * channels + 3]) for x in range(width)]
        rows.append(row)
    return width, height, rows


def difference(a, b):
    """The share of pixels that differ between two pictures of the same size."""
    (_, _, ra), (_, _, rb) = a, b
    total = differ = 0
    for row_a, row_b in zip(ra, rb):
        for pa, pb in zip(row_a, row_b):
            total += 1
            differ += any(abs(x - y) > 24 for x, y in zip(pa, pb))
    return differ / max(total, 1)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def main(run):
    """Run the checks of `run(vexo, session, scratch, checks)`; exit with their verdict."""
    vexo, session, scratch = sys.argv[1:4]
    checks = Checks()
    code = run(vexo, session, scratch, checks)
    sys.exit(code if code is not None else checks.failed)
