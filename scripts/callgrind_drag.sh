#!/usr/bin/env bash
# The instructions a drag costs a window, counted by callgrind (repeatable on a busy
# machine, unlike times): the program starts under valgrind, settles, the button is held
# # at 270,840, the counters are zeroed, and the pointer moves 200 times over the 200
# points above it, 10 a second ("still": the same 20 s with the pointer still); the
# counts are then dumped to OUTFILE.1.
#
#   scripts/callgrind_drag.sh TITLE drag|still OUTFILE -- COMMAND...
#
# Needs DISPLAY (Xvfb), xdotool and valgrind. Reads with
#   grep ^summary: OUTFILE.1; callgrind_annotate --inclusive=yes OUTFILE.1
set -euo pipefail
name=$1 mode=$2 out=$3; shift 4
valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1 &
pid=$!
win=$(timeout 120 xdotool search --sync --onlyvisible --name "^${name}\$" | head -n1)
sleep 25   # start-up under valgrind, the scene settled
xdotool mousemove --window "$win" 270 840 mousedown 1
sleep 3
callgrind_control -z $pid >/dev/null
total=200
for ((i = 0; i < total; i++)); do
  if [[ $mode == drag ]]; then xdotool mousemove --window "$win" $((270 + (i % 7) * 8)) $((740 - (i % 20) * 10)); fi
  sleep 0.1
done
callgrind_control -d $pid >/dev/null
sleep 1
xdotool mouseup 1
kill $pid; wait $pid 2>/dev/null || true
