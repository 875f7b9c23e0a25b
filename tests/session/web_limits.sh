#!/bin/bash
# The bounds of the web server (see web_limits.py).
set -u
vexo="$1" session="$2" scratch="$3"
exec python3 "$session/web_limits.py" "$vexo" "$session" "$scratch"
