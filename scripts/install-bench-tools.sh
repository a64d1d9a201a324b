#!/usr/bin/env bash
# Installs the Debian packages that some measurements need and the build does not: the peer engine
# (godot3-server, for bench/peers/run.sh) and a virtual X server (xvfb, for bench/window-memory.sh).
# Called by those scripts only, never by the build or the tests. Usage: install-bench-tools.sh PACKAGE...
set -euo pipefail

known=(godot3-server xvfb)
missing=()
for p in "$@"; do
  [[ " ${known[*]} " == *" $p "* ]] || { echo "install-bench-tools.sh: unknown package '$p' (known: ${known[*]})" >&2; exit 2; }
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
