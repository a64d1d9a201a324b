#!/usr/bin/env bash
# Installs the Debian packages the web build and its browser test need (emscripten, Chromium, the
# tools that turn SQLite's sources into its amalgamation); does nothing when all are present.
set -euo pipefail

packages=(emscripten node-acorn chromium tcl dpkg-dev python3 xz-utils bzip2 gzip brotli)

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
