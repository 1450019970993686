#!/usr/bin/env bash
# Measures a running window as a player's machine sees it: the share of a core it takes,
# how often the kernel switches to its threads (its wake-ups, from the context-switch
# counts of every thread), and its resident memory, over a window of time after it settled.
#
#   scripts/measure.sh [options] -- COMMAND...
#     --name TITLE        the window's title, for the pointer actions (default Quorbel)
#     --click X,Y         a click at window point X,Y once the window is up (repeatable,
#                         in order, 1.5 s apart): how a player reaches a scene
#     --settle SECONDS    waited after the clicks before measuring (default 4)
#     --seconds SECONDS   measured (default 20)
#     --drag X,Y          the button held at X,Y and the pointer moved about 40 times a
#                         second over the 200 points above it while measuring
#     --xserver PID       the X server's share is measured too
#     --breakdown FILE    where the resident memory is at the end, by kind
#                         (scripts/rss_breakdown.py), written to FILE
#
# Needs DISPLAY (Xvfb, say) and xdotool. Prints one line:
#   cpu 0.25 % | wakeups 3.1 /s | rss 21.4 MB | peak 24.0 MB [| xserver 0.10 %]
set -euo pipefail

name=Quorbel clicks=() settle=4 seconds=20 drag="" xserver="" breakdown=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --name) name=$2; shift 2 ;;
    --click) clicks+=("$2"); shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --drag) drag=$2; shift 2 ;;
    --xserver) xserver=$2; shift 2 ;;
    --breakdown) breakdown=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "measure.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ $# -gt 0 ]] || { echo "measure.sh: no command" >&2; exit 2; }

"$@" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${name}\$" | head -n 1)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() {
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}'
}
kb() { awk -v k="$1" '$1 == k":" {print $2}' "/proc/$pid/status"; }

sleep "${MEASURE_FIRST_WAIT:-1}"
for c in "${clicks[@]}"; do
  xdotool mousemove --window "$window" "${c%,*}" "${c#*,}" click 1
  sleep 1.5
done
sleep "$settle"

hz=$(getconf CLK_TCK)
t0=$(ticks "$pid") s0=$(switches) start=$(date +%s.%N)
[[ -n $xserver ]] && x0=$(ticks "$xserver")
if [[ -n $drag ]]; then
  x=${drag%,*} y=${drag#*,}
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  end=$(echo "$start + $seconds" | bc)
  i=0
  while (($(echo "$(date +%s.%N) < $end" | bc))); do
    dy=$(( (i % 20) * 10 ))
    xdotool mousemove --window "$window" "$((x + (i % 7) * 8))" "$((y - 100 - dy))"
    sleep 0.025
    i=$((i + 1))
  done
  xdotool mouseup 1
else
  sleep "$seconds"
fi
t1=$(ticks "$pid") s1=$(switches) stop=$(date +%s.%N)
[[ -n $xserver ]] && x1=$(ticks "$xserver")
rss=$(kb VmRSS) peak=$(kb VmHWM)
[[ -n $breakdown ]] && python3 "$(dirname "$0")/rss_breakdown.py" "$pid" --all >"$breakdown"
wall=$(echo "$stop - $start" | bc -l)
line=$(awk -v t="$((t1 - t0))" -v hz="$hz" -v w="$wall" -v s="$((s1 - s0))" -v r="$rss" -v p="$peak" \
  'BEGIN {printf "cpu %.2f %% | wakeups %.1f /s | rss %.1f MB | peak %.1f MB", 100 * t / hz / w, s / w, r / 1024, p / 1024}')
if [[ -n $xserver ]]; then
  line+=$(awk -v t="$((x1 - x0))" -v hz="$hz" -v w="$wall" 'BEGIN {printf " | xserver %.2f %%", 100 * t / hz / w}')
fi
echo "$line"
