#!/bin/bash
# A station as a service (see service_run.py).
set -u
vexo="$1" session="$2" scratch="$3"
exec python3 "$session/service_run.py" "$vexo" "$session" "$scratch"
