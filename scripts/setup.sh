#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the program needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-image-formats-plugins
  libqt6svg6 qt6-qpa-plugins
  libgl-dev
  libmodbus-dev
  qtkeychain-qt6-dev
  zlib1g-dev libjpeg-dev libgif-dev libxlsxwriter-dev
  googletest libgtest-dev libgmock-dev
  fontconfig fonts-liberation
  socat xvfb xauth xdotool x11-apps netpbm
  openssl poppler-utils unzip xdg-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
