#!/usr/bin/env bash
# Resident memory of the game in a real window (a virtual X server, installed here when missing), with
# the autoplay bot playing level 1 from a fresh data folder. Prints VmRSS and VmHWM after SECONDS, and
# where the resident pages lie: the game's heap and anonymous memory, the game's code, and the
# software OpenGL driver's code (Mesa's llvmpipe, which a phone's GPU driver replaces).
# Usage: bench/window-memory.sh [SECONDS] [extra game options...]   (default 15 s; build first: make build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
seconds="${1:-15}"
shift || true
[ -x "$build/gallop" ] || { echo "no $build/gallop: build first (make build)" >&2; exit 1; }
"$root/scripts/install-bench-tools.sh" xvfb

data="$(mktemp -d)"
# Xvfb picks a free display number itself and writes it to the descriptor it is given.
exec 3> "$data/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$data/display" ] && break; sleep 0.1; done
[ -s "$data/display" ] || { echo "the virtual X server did not start" >&2; exit 1; }
display=":$(head -1 "$data/display")"

DISPLAY="$display" SDL_AUDIODRIVER=dummy "$build/gallop" --data-dir "$data" --autoplay win "$@" \
  >"$data/log.txt" 2>&1 &
game=$!
sleep "$seconds"
kill -0 "$game" 2>/dev/null || { echo "the game stopped early:" >&2; tail -5 "$data/log.txt" >&2; exit 1; }
grep -E "VmRSS|VmHWM" "/proc/$game/status"
# Shared library pages split among the processes that map them (other programs may map Mesa too).
sed -n "s/^Pss:/Pss:  /p" "/proc/$game/smaps_rollup"
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { name = $6; if (name == "") name = "[anon]" }
  /^Rss:/ {
    if (name ~ /libLLVM|dri\//) part = "software GL driver (Mesa llvmpipe, LLVM)"
    else if (name == "[heap]" || name == "[anon]") part = "heap and anonymous memory"
    else if (name ~ /gallop$/) part = "the game'"'"'s code"
    else part = "other libraries and files"
    kb[part] += $2
  }
  END { for (p in kb) printf "  %7.1f MB  %s\n", kb[p] / 1024, p }' "/proc/$game/smaps" | sort -rn
