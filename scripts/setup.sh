#!/usr/bin/env bash
# Installs every Debian package the lab needs to build, run and test.
# Safe to run again: packages already present are left alone and apt is
# only asked for what is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config git
  # window, GL, images, text, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri fonts-wqy-microhei
  # physics and geometry
  libchipmunk-dev libpolyclipping-dev
  # data, network, crypto
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libcurl4-openssl-dev libssl-dev openssl
  # tests and benchmarks
  libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
  # asset tools (build time)
  librsvg2-bin sox libsox-fmt-mp3 lame imagemagick libpng-dev libfreetype-dev
  # fuzzing (scripts/fuzz only)
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
