#!/usr/bin/env bash
# Installs the Debian packages that some measurements need and the build does not: the peer engine
# (godot3-server, for bench/peers/run.sh) and a virtual X server (xvfb, for bench/window-memory.sh).
# Called by those scripts only, never by the build or the tests. Usage: install-bench-tools.sh PACKAGE...
set -euo pipefail

known=(godot3-server xvfb)
for p in "$@"; do
  [[ " ${known[*]} " == *" $p "* ]] || { echo "install-bench-tools.sh: unknown package '$p' (known: ${known[*]})" >&2; exit 2; }
done
"$(dirname "$0")/apt-install-missing.sh" "$@"
