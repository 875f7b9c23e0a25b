#!/bin/bash
# The batch decoder: one tab-separated line per input (tag, source, decoded position), the
# position list with --stations, the same output on every run, and the errors.
set -u
vexo="$1" session="$2" scratch="$3"
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
source "$session/checks.bash"

# A position (with a CR LF end), the same again, a status, noise, a DE line, an object, a move.
printf '%s\r\n' 'Q3AAA>VEXO,WIDE:!3921.18N/07637.98W-Home' > in.txt
cat >> in.txt <<'LINES'
Q3AAA>VEXO,WIDE:!3921.18N/07637.98W-Home
Q3BBB>VEXO:>Monitoring
noise on the channel
VEXO DE Q3DEQ 9!3918.00'07637.00(-DE station
Q3EOC>VEXO:;NET      *221200z3918.00N/07639.00WnNet control
Q3AAA>VEXO,WIDE:!3922.18N/07637.98W-Home
LINES
"$vexo" --decode in.txt > out.txt || { echo "FAIL --decode exit status"; fail=1; }
tab=$'\t'
[[ $(wc -l < out.txt) == 7 ]] || { echo "FAIL one line per input: $(wc -l < out.txt)"; fail=1; }
expect out.txt 1 "New:${tab}Q3AAA${tab}Q3AAA     !011700z3921.18N/07637.98W-Home"
expect out.txt 2 "Pos:${tab}Q3AAA${tab}Q3AAA     !011700z3921.18N/07637.98W-Home"
expect out.txt 3 "New:${tab}Q3BBB${tab}"
expect out.txt 4 "No>:${tab}${tab}"
expect out.txt 5 "New:${tab}Q3DEQ-9${tab}Q3DEQ-9   !011700z3918.00N/07637.00W-DE station"
expect out.txt 6 "Add:${tab}Q3EOC${tab}NET       *221200z3918.00N/07639.00WnNet control"
expect out.txt 7 "Pos:${tab}Q3AAA${tab}Q3AAA     !011700z3922.18N/07637.98W-Home"
# Nothing after the last field: a line without a position ends with its tab.
[[ $(sed -n 3p out.txt) == "New:${tab}Q3BBB${tab}" ]] || { echo "FAIL trailing blanks kept"; fail=1; }

# Lines are read in blocks: many lines across the blocks' ends, a line longer than a block and
# a last line without its line end each come out once and whole.
{
  for i in $(seq 3000); do echo "Q3AAA>VEXO,WIDE:!3921.18N/07637.98W-Home"; done
  printf 'Q3BBB>VEXO:>%0100000d\n' 0
  printf 'Q3CCC>VEXO:>Last words'
} > blocks.txt
"$vexo" --decode blocks.txt > blocks_out.txt
[[ $(wc -l < blocks_out.txt) == 3002 ]] || { echo "FAIL blocks: $(wc -l < blocks_out.txt)"; fail=1; }
[[ $(grep -c "^Pos:${tab}Q3AAA${tab}Q3AAA     !" blocks_out.txt) == 2999 ]] ||
  { echo "FAIL blocks: a position line was cut"; fail=1; }
expect blocks_out.txt 3001 "Long${tab}Q3BBB${tab}"
expect blocks_out.txt 3002 "New:${tab}Q3CCC${tab}"

# Standard input, a given start time, and the same output on every run.
"$vexo" --decode - --sim-clock 2026-12-22T08:30:00 < in.txt > stdin1.txt
"$vexo" --sim-clock 2026-12-22T08:30:00 --decode < in.txt > stdin2.txt
cmp -s stdin1.txt stdin2.txt || { echo "FAIL two runs differ"; fail=1; }
expect stdin1.txt 1 "Q3AAA     !221330z3921.18N"

# The position list at the end: each station once with the port it was heard on, the latest
# position (a new station has no own row, and no empty line stands for it).
"$vexo" --decode --stations < in.txt > stations.txt
[[ $(wc -l < stations.txt) == 3 ]] || { echo "FAIL stations: $(wc -l < stations.txt) rows"; fail=1; }
expect stations.txt 1 "Q3AAA    1!011700z3922.18N/07637.98W-Home"
expect stations.txt 2 "Q3DEQ-9  1!011700z3918.00N"
expect stations.txt 3 "NET      1*221200z3918.00N"
if grep -q "3921.18N" stations.txt; then echo "FAIL stations: the old position stayed"; fail=1; fi

# A given station directory is used and kept; one whose parent is not there is not made.
"$vexo" --decode in.txt --dir "$scratch/station" > /dev/null && [[ -d "$scratch/station" ]] ||
  { echo "FAIL --dir"; fail=1; }
"$vexo" --decode in.txt --dir "$scratch/nowhere/station" > /dev/null 2> err.txt
[[ $? == 2 && ! -e "$scratch/nowhere" ]] || { echo "FAIL --dir with a missing parent"; fail=1; }
has err.txt "no directory $scratch/nowhere"

# Errors: a missing file, --stations alone.
"$vexo" --decode missing.txt > /dev/null 2> err.txt
[[ $? == 2 ]] || { echo "FAIL missing file: exit status"; fail=1; }
has err.txt "cannot read missing.txt"
"$vexo" --stations > /dev/null 2> err.txt
[[ $? == 2 ]] || { echo "FAIL --stations alone: exit status"; fail=1; }
exit $fail
