#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tools and its tests need.
# Idempotent: when everything is present it only checks (well under a second).
# On a system without apt-get/dpkg-query (not Debian) it does nothing and says so: install the
# equivalents of the packages below by hand and build with plain cmake (see the README).
set -euo pipefail

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "setup.sh: no apt-get/dpkg-query here, so this is not a Debian system; skipping the package check." >&2
  echo "setup.sh: install the libraries named in tools/setup.sh yourself, then build with cmake (README: Build elsewhere)." >&2
  exit 0
fi

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev
  libbullet-dev librecast-dev libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fontconfig libfontconfig-dev
  xvfb xauth libgl1-mesa-dri libgl1-mesa-dev libegl-mesa0 mesa-utils
  git desktop-file-utils appstream help2man dpkg-dev file clang python3
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Run as root:  apt-get update && $cmd" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
$cmd
