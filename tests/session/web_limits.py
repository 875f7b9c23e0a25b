"""The web server's bounds: the token (none, a wrong one, the right one; on the loopback and on
every address), a refusal to listen everywhere without one, oversized requests, a client that
reads nothing, the number of clients, and nothing of the station directory served."""

import os
import shutil
import socket
import subprocess
import time

import webstation as ws

TOKEN = "s3cret-Token_42"


def raw_socket(station):
    s = socket.create_connection(("127.0.0.1", station.port), timeout=5)
    return s


def served(station):
    try:
        return station.get("/status.json", timeout=3)[0] == 200
    except OSError:
        return False


def loopback_checks(vexo, session, scratch, checks):
    station = ws.Station(vexo, session, scratch, token=TOKEN)
    try:
        # Reading on the loopback needs no token; keys and clicks do once one is set.
        status, _, body = station.get("/status.json")
        checks.check(status == 200 and b'"ports"' in body, "loopback /status.json: %d" % status)
        for headers, want in (({}, 401), ({"Authorization": "Bearer wrong"}, 401),
                              ({"Authorization": "Bearer " + TOKEN[:-1]}, 401),
                              ({"Authorization": "Bearer " + TOKEN}, 204),
                              ({"Cookie": "vexo_token=" + TOKEN}, 204)):
            status = station.request("POST", "/key", body="P", headers=headers)[0]
            checks.check(status == want, "key with %s: %d, not %d" % (headers, status, want))
        status = station.request("POST", "/click", body="10 10 1")[0]
        checks.check(status == 401, "a click without the token: %d" % status)
        # The page opened with the token keeps it in a cookie and leaves the address bar clean.
        status, headers, _ = station.get("/?token=" + TOKEN)
        checks.check(status == 303 and headers.get("Location") == "/" and
                     "HttpOnly" in headers.get("Set-Cookie", ""), "the page with its token")
        checks.check(station.get("/?token=nope")[0] == 401, "the page with a wrong token")
        # Keys only from the station's own page, never from another site.
        status = station.request("POST", "/key", body="P", headers={
            "Authorization": "Bearer " + TOKEN, "Origin": "http://elsewhere.example"})[0]
        checks.check(status == 403, "a key from another site: %d" % status)
        status = station.get("/status.json", headers={"Host": "elsewhere.example"})[0]
        checks.check(status == 403, "a loopback server asked by another name: %d" % status)

        ws.until(15, lambda: station.get("/tracks/%s.gpx" % ws.FED_CALL)[0] == 200)
        # Nothing of the station directory, and only calls in /tracks/.
        for path, want in (("/CFIGtov2.VXO", 404), ("/WEB.CFG", 404), ("/../WEB.CFG", 404),
                           ("/tracks/..%2FWEB.CFG.gpx", 400), ("/tracks/Q3AB-9%00.gpx", 404),
                           ("/tracks/NOSUCH.gpx", 404), ("/tracks/" + ws.FED_CALL + ".gpx", 200)):
            status, _, body = station.get(path)
            checks.check(status == want and TOKEN.encode() not in body,
                         "%s: %d, not %d" % (path, status, want))

        # Oversized: a body, a header, a request line.
        status = station.request("POST", "/key", body="P" * 5000,
                                 headers={"Authorization": "Bearer " + TOKEN})[0]
        checks.check(status == 413, "an oversized body: %d" % status)
        try:
            status = station.get("/status.json", headers={"X-Filler": "x" * 40000})[0]
        except OSError:
            status = 0  # closed without an answer is a refusal too
        checks.check(status in (0, 413, 431), "an oversized header: %d" % status)
        try:
            status = station.get("/" + "a" * 40000)[0]
        except OSError:
            status = 0
        checks.check(status in (0, 413, 414, 431), "an oversized request line: %d" % status)
        checks.check(served(station), "the server stopped answering after oversized requests")

        # A client that asks for pictures and reads nothing costs only its own connection:
        # the others are served, and the station runs on (its uptime grows).
        stalled = raw_socket(station)
        stalled.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        request = b"GET /screen.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        stalled.settimeout(0.2)
        sent = 0
        try:
            for _ in range(2000):
                stalled.sendall(request)
                sent += 1
        except OSError:
            pass
        up_before = int(station.get("/status.json")[2].split(b'"uptime_s":')[1].split(b",")[0])
        start = time.time()
        ok = all(served(station) for _ in range(5))
        checks.check(ok and time.time() - start < 5,
                     "others wait while a client reads nothing (%d requests sent)" % sent)
        time.sleep(1.5)
        up_after = int(station.get("/status.json")[2].split(b'"uptime_s":')[1].split(b",")[0])
        checks.check(up_after > up_before, "the station stood still behind a stalled client")
        stalled.close()

        # Eight clients at most: a ninth is turned away, and served again once one has gone.
        idle = [raw_socket(station) for _ in range(8)]
        time.sleep(0.3)
        checks.check(not served(station), "a ninth client was served")
        for s in idle:
            s.close()
        checks.check(ws.until(5, lambda: served(station)), "not served once the eight had gone")
    finally:
        station.stop()


def everywhere_checks(vexo, session, scratch, checks):
    # Without a token the station does not listen on every address, and says why.
    station_dir = os.path.join(scratch, "station")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(station_dir)
    run = subprocess.run([vexo, "--headless", "--dir", station_dir, "--port1", "NONE", "--web",
                          "0.0.0.0:%d" % ws.free_port()], stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, timeout=30)
    checks.check(run.returncode != 0 and "WEB.CFG" in run.stderr and "token" in run.stderr,
                 "--web 0.0.0.0 without a token: %d %r" % (run.returncode, run.stderr))
    # With one, every request needs it (asked here over the loopback only).
    station = ws.Station(vexo, session, scratch, web="0.0.0.0:0", token=TOKEN, feed=False)
    try:
        for headers, want in (({}, 401), ({"Authorization": "Bearer x" + TOKEN}, 401),
                              ({"Authorization": "Bearer " + TOKEN}, 200)):
            for path in ("/status.json", "/screen.png", "/"):
                status = station.get(path, headers=headers)[0]
                checks.check(status == want, "%s with %s: %d" % (path, headers, status))
        # The token is never told.
        station.err.seek(0)
        checks.check(TOKEN not in station.err.read(), "the token was shown on the terminal")
    finally:
        station.stop()


def run(vexo, session, scratch, checks):
    loopback_checks(vexo, session, scratch, checks)
    everywhere_checks(vexo, session, scratch + "-all", checks)


if __name__ == "__main__":
    ws.main(run)
