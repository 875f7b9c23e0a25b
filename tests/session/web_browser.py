"""A real browser on the station's page: headless Chromium, driven through chromedriver's
WebDriver interface, loads the page from a headless station, shows the station's screen (its
screenshot against the station's own snapshot), and drives it with a key; the GeoJSON holds the
station that was fed. Skipped when Chromium is not installed (scripts/deps.sh test installs
it); CHROMIUM and CHROMEDRIVER name other binaries."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import webstation as ws


class Driver:
    """The few WebDriver commands the check needs."""

    def __init__(self, chromedriver, chromium, scratch):
        self.port = ws.free_port()
        self.log = open(os.path.join(scratch, "chromedriver.log"), "w")
        self.proc = subprocess.Popen([chromedriver, "--port=%d" % self.port],
                                     stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.profile = tempfile.mkdtemp(prefix="vexo-chromium-")
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + self.profile, "--window-size=1280,960",
                "--force-device-scale-factor=1"]
        # Chromium's sandbox cannot run as root; everyone else keeps it.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        if not ws.until(20, self.ready):
            raise RuntimeError("chromedriver did not start")
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium, "args": args}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]

    def ready(self):
        try:
            return self.call("GET", "/status").get("ready")
        except OSError:
            return False

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data,
                                         method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as r:
            return json.loads(r.read()).get("value")

    def command(self, method, what, body=None):
        return self.call(method, "/session/%s%s" % (self.session, what), body)

    def script(self, text):
        return self.command("POST", "/execute/sync", {"script": text, "args": []})

    def screenshot(self):
        return base64.b64decode(self.command("GET", "/screenshot"))

    def key(self, key):
        self.command("POST", "/actions", {"actions": [{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})

    def click(self, x, y):
        self.command("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}]})

    def quit(self):
        try:
            self.command("DELETE", "")
        except OSError:
            pass
        self.proc.terminate()
        self.proc.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)


def shown_screen(driver, rect):
    """The station's screen as the browser shows it, sampled back to 640 pixels a row at the
    middle of each of the page's pixels."""
    width, height, rows = ws.read_png(driver.screenshot())
    left, top, w, h, page_height = rect
    out = []
    for y in range(page_height):
        sy = min(height - 1, int(top + (y + 0.5) * h / page_height))
        row = rows[sy]
        out.append([row[min(width - 1, int(left + (x + 0.5) * w / 640))] for x in range(640)])
    return 640, page_height, out


def matches_station(driver, station, rect):
    """The share of pixels where the browser and the station's snapshot differ, at its least
    over a few looks (the clock on the screen may tick between the two pictures)."""
    best = 1.0
    for _ in range(4):
        shown = shown_screen(driver, rect)
        _, _, png = station.get("/screen.png")
        best = min(best, ws.difference(shown, ws.read_png(png)))
        if best < 0.01:
            break
        time.sleep(0.5)
    return best


def run(vexo, session, scratch, checks):
    chromium = os.environ.get("CHROMIUM") or shutil.which("chromium")
    chromedriver = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver")
    if not chromium or not chromedriver:
        print("SKIPPED: chromium and chromedriver are not installed "
              "(scripts/deps.sh test installs them)")
        return ws.SKIP

    station = ws.Station(vexo, session, scratch)
    driver = None
    try:
        # The fed station, in GeoJSON.
        def fed():
            _, _, body = station.get("/stations.geojson")
            features = json.loads(body)["features"]
            return [f for f in features if f["properties"]["call"] == ws.FED_CALL]
        found = ws.until(15, fed)
        if checks.check(found, "the fed station is not in /stations.geojson"):
            lon, lat = found[0]["geometry"]["coordinates"]
            checks.check(abs(lat - 49.0583) < 1e-3 and abs(lon + 72.0292) < 1e-3,
                         "the fed station stands at %s, %s" % (lat, lon))
            checks.check(found[0]["properties"]["altitude_ft"] == 1234, "altitude")

        status, headers, png = station.get("/screen.png")
        checks.check(status == 200 and headers.get("Content-Type") == "image/png",
                     "/screen.png answers %d" % status)
        width, height, _ = ws.read_png(png)
        checks.check((width, height) == (640, 350), "/screen.png is %dx%d" % (width, height))

        driver = Driver(chromedriver, chromium, scratch)
        driver.command("POST", "/url", {"url": "http://127.0.0.1:%d/" % station.port})
        loaded = ws.until(20, lambda: driver.script(
            "return document.getElementById('screen').naturalWidth === 640"))
        if not checks.check(loaded, "the page shows no screen"):
            return None
        rect = driver.script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "const k = window.devicePixelRatio;"
            "return [r.left * k, r.top * k, r.width * k, r.height * k,"
            "        document.getElementById('screen').naturalHeight];")
        # The page keeps the window's 4:3 shape.
        checks.check(abs(rect[2] / rect[3] - 4 / 3) < 0.01, "the screen is not 4:3: %s" % rect)
        share = matches_station(driver, station, rect)
        checks.check(share < 0.01, "the browser shows another screen (%.1f%% differ)" % (100 * share))

        # A key typed into the page reaches the station: P shows the position list.
        _, _, before = station.get("/screen.png")
        before = ws.read_png(before)
        driver.key("P")
        changed = ws.until(10, lambda: ws.difference(
            before, ws.read_png(station.get("/screen.png")[2])) > 0.05)
        checks.check(changed, "the key P typed in the browser did not change the station's page")
        # ... and the page follows.
        share = ws.until(10, lambda: matches_station(driver, station, rect) < 0.01)
        checks.check(share, "the browser did not follow the station's new page")

        # A click on a row of the list picks it, as the window's pointer does: Enter on that
        # row then offers what can be done with the station.
        _, _, before = station.get("/screen.png")
        before = ws.read_png(before)
        left, top, w, h, page_height = rect
        row_y = 6 * 14 + 7  # the middle of text row 7, the fed station's
        driver.click((left + 100 * w / 640) / 1, (top + row_y * h / page_height) / 1)
        changed = ws.until(10, lambda: ws.difference(
            before, ws.read_png(station.get("/screen.png")[2])) > 0.01)
        checks.check(changed, "a click on the page did not reach the station")
        with open(os.path.join(scratch, "shot.png"), "wb") as f:
            f.write(driver.screenshot())
    finally:
        if driver:
            driver.quit()
        station.stop()
    return None


if __name__ == "__main__":
    ws.main(run)
