#!/usr/bin/env bash
# First paint as the X server sees it (bench/first_paint_probe.c, the DAMAGE extension):
# the game with a warm data folder, the game on an empty one (a first start), and the
# bare SDL2 program with the same renderer and sound, alternating, RUNS of each.
#
#   scripts/first_paint.sh [RUNS]        (default 10; needs DISPLAY, e.g. Xvfb)
#
# Prints each run and the medians. Builds the probe into build/ when it is missing
# (libx11-dev and libxdamage-dev: QUORBEL_WITH_PROBE=1 scripts/setup.sh).
set -euo pipefail
runs=${1:-10}
cd "$(dirname "$0")/.."
probe=build/first_paint_probe
if [[ ! -x $probe || bench/first_paint_probe.c -nt $probe ]]; then
  cc -O2 -Wall -Wextra -o "$probe" bench/first_paint_probe.c -lXdamage -lX11
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE=${SDL_DISKAUDIOFILE:-/dev/null}
warm=$(mktemp -d) fresh=$(mktemp -d)
trap 'rm -rf "$warm" "$fresh"' EXIT
build/quorbel --data-dir "$warm" --frames 400 >/dev/null 2>&1 # fills the caches
ms() { "$probe" "$@" 2>/dev/null | awk '{print $3}'; }
declare -a w f r
for ((i = 0; i < runs; i++)); do
  r+=("$(ms build/sdl_reference --renderer software --audio --stay 5)")
  w+=("$(ms build/quorbel --data-dir "$warm")")
  rm -rf "$fresh" && mkdir -p "$fresh"
  f+=("$(ms build/quorbel --data-dir "$fresh")")
  echo "run $i: reference ${r[-1]} ms, warm ${w[-1]} ms, first start ${f[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
mr=$(median "${r[@]}") mw=$(median "${w[@]}") mf=$(median "${f[@]}")
echo "medians: reference $mr ms, warm $mw ms ($(echo "scale=2; $mw / $mr" | bc)), first start $mf ms ($(echo "scale=2; $mf / $mr" | bc))"
