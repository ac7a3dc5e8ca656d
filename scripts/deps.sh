#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and tools need (only those missing).
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-dev
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei
      libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libsodium-dev
      libgtest-dev libgmock-dev libbenchmark-dev time
      librime-dev librime-bin librime-data rime-data-luna-pinyin
      fonts-noto-color-emoji libmp3lame-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
