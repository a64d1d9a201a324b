#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libpugixml-dev nlohmann-json3-dev libgmp-dev libsqlite3-dev
  libstb-dev libcurl4-openssl-dev libcli11-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libimgui-dev
  libgl1-mesa-dri libegl-mesa0 fonts-wqy-microhei fonts-dejavu-core
  python3 pngquant
)

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
