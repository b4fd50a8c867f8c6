#!/usr/bin/env bash
# Sets up a Debian 12 machine for Cardora, builds it and then plays or tests it.
#   ./setup.sh play [cardora options]   install what is missing, build a release, start the game
#   ./setup.sh test                     install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev nettle-dev rapidjson-dev libsimdjson-dev libcairo2-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Cardora needs some Debian packages first. Run this once, then run this script again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

build() { # build DIR [cmake options]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

mode=${1:-play}
[ $# -gt 0 ] && shift
install_missing
case "$mode" in
  play)
    build build/release -DCMAKE_BUILD_TYPE=Release -DCARDORA_BUILD_TESTS=OFF -DCARDORA_BUILD_BENCH=OFF
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "There is no display here: play in a virtual one with 'xvfb-run build/release/app/cardora'," \
           "or headless with 'build/release/app/cardora script'."
      exit 1
    fi
    exec build/release/app/cardora "$@"
    ;;
  test)
    # Release, as players get it, with warnings as errors; the sanitizer build in CI is Debug.
    build build/test -DCMAKE_BUILD_TYPE=Release -DCARDORA_WERROR=ON
    # Tests labelled "long" (the thousand-kill durability run) are for `ctest -L long` by hand.
    ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" --timeout 600 -LE long
    ;;
  *)
    echo "usage: ./setup.sh play [cardora options] | ./setup.sh test" >&2
    exit 2
    ;;
esac
