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
