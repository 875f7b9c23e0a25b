# What the session checks share: sourced by tests/session/*.sh after they have run vexo.
# `fail` ends up 1 when any check failed; each script ends with `exit $fail`.
fail=0

# expect FILE ROW TEXT: row ROW (1-based) of FILE holds TEXT
expect() {
  local line
  line=$(sed -n "$2p" "$1")
  if [[ "$line" != *"$3"* ]]; then
    echo "FAIL $1 row $2: wanted '$3', got '$line'"
    fail=1
  fi
}

# has FILE TEXT: TEXT somewhere in FILE
has() {
  if ! grep -qF -- "$2" "$1"; then
    echo "FAIL $1: no line with '$2'"
    fail=1
  fi
}

# fresh_station [CONFIG]: an empty scratch directory to run in, with station/ holding CONFIG
# as its configuration file (a station without one would ask the new-user questions).
fresh_station() {
  rm -rf "$scratch" && mkdir -p "$scratch/station" && cd "$scratch" || exit 1
  if [ -n "${1:-}" ]; then cp "$1" station/CFIGtov2.VXO || exit 1; fi
}

# await_port FILE PID: waits (at most 30 s) until the peer PID has written the port it listens
# on to FILE, then prints the port; fails the session when the peer ends or never gets there.
await_port() {
  for _ in $(seq 300); do
    [ -s "$1" ] && { cat "$1"; return 0; }
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$1" ] && { cat "$1"; return 0; }
  echo "FAIL the peer for $1 did not start listening" >&2
  return 1
}
