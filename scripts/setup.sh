#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing), then configures
# and builds. Usage: scripts/setup.sh [--sanitize]. Prints the build directory last.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev fonts-nanum fonts-dejavu-core
  libsqlite3-dev libsodium-dev nlohmann-json3-dev
  libcpp-httplib-dev libcli11-dev libpq-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev lld python3 clang-format
  xvfb xdotool
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

build=build
# Whole builds compile the libraries in batches of files: far quicker from scratch.
flags=(-DQUORVALE_UNITY=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags+=(-DQUORVALE_SANITIZE=ON -DQUORVALE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
jobs=$(nproc)
# Configure once; later builds re-run CMake by themselves when a CMake file changes.
if [ ! -f "$build/build.ninja" ]; then
  echo "Configuring $build ..." >&2
  mkdir -p "$build"
  cmake -S . -B "$build" -G Ninja "${flags[@]}" > "$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
fi
# Ninja shows its progress while it works and one line when everything is up to date.
cmake --build "$build" -j "$jobs" >&2
echo "$build"
