#!/bin/bash
# A port name that no channel can open ends the run before any page is drawn, with exit status 2
# and a line saying which port, what was given and what the kinds of port are: from the command
# line and from the configuration file alike.
set -u
vexo="$1" session="$2" scratch="$3"
source "$session/checks.bash"
fresh_station "$session/../support/CFIGtov2.VXO"
printf 'keys \\r\\r\\r\nwait 1\nscreen shown.txt\n' > start.vxs
check() {  # check WANTED OPTIONS...: exit 2 with WANTED on standard error and no page shown
  local wanted="$1"
  shift
  rm -f station/shown.txt
  "$vexo" --headless --sim-clock --dir "$scratch/station" --script start.vxs "$@" 2> err.txt
  local rc=$?
  [[ $rc -eq 2 ]] || { echo "FAIL $*: exit $rc, wanted 2"; fail=1; }
  has err.txt "$wanted"
  has err.txt "A port is one of: COM1: to COM4:"
  [[ -e station/shown.txt ]] && { echo "FAIL $*: a page was shown"; fail=1; }
}
check 'port 1 (the TNC port, from --port1): "COM5:" is no port name' --port1 COM5:
check 'port 1 (the TNC port, from --port1): "sim:bogus" is no simulated TNC' --port1 sim:bogus
check '"tcp:127.0.0.1" is no address (tcp:HOST:PORT)' --port1 tcp:127.0.0.1
check 'port 2 (the second port, from --port2): "bogus:thing" is no port name' --port1 NONE \
  --port2 bogus:thing
# The configured TNC port of the test configuration, changed to one of no kind.
sed -i -e '4s/.*/"COM9:","TNC"/' -e '6s/^0,/-1,/' station/CFIGtov2.VXO
check 'port 1 (the TNC port, from CFIGtov2.VXO): "COM9:" is no port name' --port2 NONE
exit $fail
