#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Only packages that are missing are installed; with everything present it does nothing.
set -euo pipefail

need=(
  cmake ninja-build g++ pkg-config python3
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${QUORBEL_WITH_FUZZ:-0}" = 1 ]; then
  need+=(clang libclang-rt-14-dev)
fi
# The first-paint probe (bench/first_paint_probe.c) and the window measurements of
# docs/performance.md: optional, nothing else needs them.
if [ "${QUORBEL_WITH_PROBE:-0}" = 1 ]; then
  need+=(libx11-dev libxdamage-dev xvfb xdotool valgrind)
fi
if [ "${QUORBEL_WITH_SDL:-1}" = 1 ]; then
  need+=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev
         fonts-dejavu-core)
fi

missing=()
for pkg in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
