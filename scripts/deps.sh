#!/usr/bin/env bash
# Installs the Debian packages VEXO builds and tests with, when any is missing.
# Usage: scripts/deps.sh run|test
set -euo pipefail

# libmicrohttpd is the web server's HTTP library (--web).
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev libmicrohttpd-dev)
if [ "${1:-run}" = test ]; then
  # python3 reads PNG snapshots in a session check; gpsd and its clients are the GPS daemon
  # the gpsd: port is tested against, direwolf the soundcard TNC the KISS adapter is tested
  # against (both run without devices); chromium and its driver the browser the web page is
  # tested in (headless)
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev python3 gpsd
             gpsd-clients direwolf chromium chromium-driver)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
