#!/usr/bin/env bash
# Installs what the web build needs and builds its SDL libraries once.
#
# Debian's emscripten cannot fetch its own SDL ports, so SDL2, SDL2_image, SDL2_ttf and
# freetype are built here from Debian's source packages, fetched through a private apt
# configuration (the system's own sources are never touched). The static libraries go to a
# cache outside the clone, keyed by the packages' versions, and are reused when present:
#   ${QUORBEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorbel-web}/<versions>/
# The last line printed is that folder. Also installs the browser and the npm packages
# that the browser tests drive it with (under tests/web/).
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install packages" >&2; exit 1; }
  sudo=(sudo)
fi

need=(emscripten chromium nlohmann-json3-dev cmake ninja-build dpkg-dev brotli gzip python3 python3-fonttools fonts-dejavu-core librsvg2-bin)
# node and npm may come from elsewhere than Debian's packages; only their commands matter.
command -v npm >/dev/null || need+=(nodejs npm)
missing=()
for pkg in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  echo "Installing the browser tests' npm packages into tests/web/node_modules" >&2
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >&2)
fi

# The source packages, in the versions the binary archive offers.
sources=(libsdl2 libsdl2-image libsdl2-ttf freetype)
binaries=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev)
versions=()
for bin in "${binaries[@]}"; do
  v=$(apt-cache policy "$bin" | awk '/Candidate:/ {print $2}')
  [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "error: apt knows no version of $bin" >&2; exit 1; }
  versions+=("$v")
done
key=$(for i in "${!sources[@]}"; do printf '%s_%s-' "${sources[$i]}" "${versions[$i]}"; done)
key="${key%-}"
key="${key//[^A-Za-z0-9._+-]/_}"
emcc_version=$(emcc --version 2>/dev/null | head -1 | grep -o '[0-9][0-9.]*' | head -1 || true)
key="emcc${emcc_version}-${key}"
cache_root="${QUORBEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorbel-web}"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "Building the SDL libraries for the web once, into $prefix" >&2
start=$(date +%s)
work="$cache_root/work-$$"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src" "$prefix"
[ -n "${QUORBEL_WEB_KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT

# A private apt whose sources are the deb-src twins of the system's own (the same archive,
# suites and keys), so that the source versions match the binary ones.
mkdir -p "$work/apt/sources.d"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f"
done >"$work/apt/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.d/$(basename "$f")"
done
cat >"$work/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "$work/apt/sources.d";
Dir::State::Lists "$work/apt/lists";
Dir::Cache "$work/apt/cache";
Acquire::Languages "none";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$work/apt/apt.conf"
apt-get update -qq -o Debug::NoLocking=1 >&2
(cd "$work/src" && for i in "${!sources[@]}"; do
  apt-get source -qq --download-only -o Debug::NoLocking=1 "${sources[$i]}=${versions[$i]}" >&2
done)
unset APT_CONFIG
(cd "$work/src" && for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >&2; done)
dir_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

jobs=${JOBS:-$(nproc)}
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -G Ninja)
build() {
  local name=$1 src=$2
  shift 2
  echo "== $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; exit 1; }
}

build freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
build sdl2_image "$(dir_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
echo "built in $(($(date +%s) - start)) s with $jobs jobs" >"$prefix/build-time.txt"
touch "$prefix/.complete"
cat "$prefix/build-time.txt" >&2
echo "$prefix"
