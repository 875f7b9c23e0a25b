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
port=$((29470 + RANDOM % 500))
gpsfake -q -P "$port" -c 0.25 "$session/gpsd_drive.nmea" >gpsfake.log 2>&1 &
feeder=$!
trap 'kill "$feeder" 2>/dev/null; wait "$feeder" 2>/dev/null' EXIT
# gpsd listens once gpsfake has started it.
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 "$feeder" 2>/dev/null || break
  sleep 0.2
done
if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "SKIPPED: gpsd did not start here:"
  cat gpsfake.log
  exit 77
fi
"$vexo" --headless --port1 loop --port2 "gpsd:127.0.0.1:$port" \
  --dir "$scratch/station" --script "$session/gps_gpsd.vxs" || { echo "vexo failed"; exit 1; }

has posits_first.txt "N/01131.00E"
has posits_first.txt "/VEXO/good"
# The own station has moved north along the drive between the two looks.
first=$(grep -o '480[78]\.[0-9][0-9]N/01131.00E' posits_first.txt | head -1)
later=$(grep -o '480[78]\.[0-9][0-9]N/01131.00E' posits_later.txt | head -1)
if [ -z "$first" ] || [ -z "$later" ] || [ "$first" = "$later" ]; then
  echo "FAIL: the own station did not follow the drive ('$first', then '$later')"
  fail=1
fi
exit $fail
