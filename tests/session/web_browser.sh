#!/bin/bash
# The station's page in headless Chromium (see web_browser.py).
set -u
vexo="$1" session="$2" scratch="$3"
exec python3 "$session/web_browser.py" "$vexo" "$session" "$scratch"
