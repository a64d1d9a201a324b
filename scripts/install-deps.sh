#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libpugixml-dev nlohmann-json3-dev libgmp-dev libsqlite3-dev
  libstb-dev libcurl4-openssl-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libfreetype-dev libimgui-dev
  libgl1-mesa-dri libegl-mesa0 fonts-wqy-microhei fonts-dejavu-core
  python3 pngquant
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
