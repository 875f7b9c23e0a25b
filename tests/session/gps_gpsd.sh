#!/bin/bash
# Runs gps_gpsd.vxs against a real gpsd (from the gpsd and gpsd-clients packages) that gpsfake
# feeds with a recorded drive, on a port of its own; gpsd is started and stopped here. Skipped
# (exit 77) where gpsd cannot run.
set -u
vexo="$1" session="$2" scratch="$3"
# A fresh station on the delivered test configuration, so that no set-up questions come.
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
if ! command -v gpsfake >/dev/null || ! command -v gpsd >/dev/null; then
  echo "SKIPPED: gpsd and gpsfake are not installed (scripts/deps.sh test installs them)"
  exit 77
fi
# gpsd takes the port it is given, so the port is one the system has just handed out as free;
# should something take it before gpsd listens there, gpsfake ends and another is tried.
start_gpsd() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  # -1: the drive is played once, so the own station only ever moves north.
  gpsfake -1 -q -P "$port" -c 0.25 "$session/gpsd_drive.nmea" >gpsfake.log 2>&1 &
  feeder=$!
  # gpsd listens once gpsfake has started it (at most 30 s).
  for _ in $(seq 300); do
    kill -0 "$feeder" 2>/dev/null || return 1
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
feeder=
trap '[ -n "$feeder" ] && kill "$feeder" 2>/dev/null; wait 2>/dev/null' EXIT
started=
for _ in 1 2 3 4 5; do
  if start_gpsd; then started=1; break; fi
  kill "$feeder" 2>/dev/null; wait "$feeder" 2>/dev/null
done
if [ -z "$started" ]; then
  echo "SKIPPED: gpsd did not start here:"
  cat gpsfake.log
  exit 77
fi
"$vexo" --headless --port1 loop --port2 "gpsd:127.0.0.1:$port" \
  --dir "$scratch/station" --script "$session/gps_gpsd.vxs" || { echo "vexo failed"; exit 1; }

has posits_first.txt "N/01131.00E"
has posits_first.txt "/VEXO/good"
# The own station has moved north along the drive between the two looks.
first=$(grep -o '48[01][0-9]\.[0-9][0-9]N/01131.00E' posits_first.txt | head -1)
later=$(grep -o '48[01][0-9]\.[0-9][0-9]N/01131.00E' posits_later.txt | head -1)
if [ -z "$first" ] || [ -z "$later" ] || [[ ! "${later:0:7}" > "${first:0:7}" ]]; then
  echo "FAIL: the own station did not follow the drive north ('$first', then '$later')"
  fail=1
fi
exit $fail
