"""A station as a service: headless without a script it runs until it is stopped (past the
start-up notes, on its map, its web server answering), and SIGTERM stops it in order: the
backup saved, status 0."""

import json
import os
import signal
import time

import webstation as ws


def uptime(station):
    return json.loads(station.get("/status.json")[2])["uptime_s"]


def run(vexo, session, scratch, checks):
    station = ws.Station(vexo, session, scratch, script=False)
    try:
        first = uptime(station)
        time.sleep(2.5)
        checks.check(station.proc.poll() is None, "the service ended by itself")
        checks.check(uptime(station) >= first + 2, "the service does not run on")
        # The station is on its map, not held by a page of notes that waits for Enter: a key
        # goes to the main loop and P shows the position list.
        _, _, before = station.get("/screen.png")
        station.request("POST", "/key", body="P")
        changed = ws.until(5, lambda: ws.difference(
            ws.read_png(before), ws.read_png(station.get("/screen.png")[2])) > 0.05)
        checks.check(changed, "P did not show the position list")
        backup = os.path.join(station.station, "BAKS", "BACKUP.BK")
        checks.check(not os.path.exists(backup), "a backup before the stop")
        station.proc.send_signal(signal.SIGTERM)
        try:
            code = station.proc.wait(15)
            checks.check(code == 0, "SIGTERM ended the service with %d" % code)
            checks.check(os.path.exists(backup), "the stop saved no backup")
        except Exception:
            checks.check(False, "SIGTERM did not stop the service")
    finally:
        station.stop()


if __name__ == "__main__":
    ws.main(run)
