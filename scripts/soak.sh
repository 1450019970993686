#!/usr/bin/env bash
# Lets the greedy player play for a while and samples the process's resident memory, to
# show that it stays flat. Prints one line per sample: seconds, VmRSS in kB.
#
#   scripts/soak.sh [SECONDS (600)] [EVERY (10)] [QUORBEL (build/quorbel)] [DATA_DIR]
set -euo pipefail
seconds=${1:-600}
every=${2:-10}
quorbel=${3:-build/quorbel}
data=${4:-$(mktemp -d /dev/shm/quorbel-soak.XXXXXX)}

"$quorbel" --seed 3 --data-dir "$data" autoplay 100000 >/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
start=$(date +%s)
echo "seconds rss_kb"
while :; do
    now=$(($(date +%s) - start))
    kill -0 "$pid" 2>/dev/null || { echo "the autoplayer ended early" >&2; exit 1; }
    echo "$now $(rss)"
    [ "$now" -ge "$seconds" ] && break
    sleep "$every"
done
