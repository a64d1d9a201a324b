#!/usr/bin/env bash
# The engine against a peer, Godot 3 (Debian's godot3-server, installed here when missing), on the
# same two stress cases and the same CPU core: 10,000 trigger boxes crossed by a body at 10 m/s, and
# 10,000 per-frame behaviours. Prints each side's mean frame time and the ratio.
# Usage: bench/peers/run.sh [CORE]   (default core 2; the build must be there: make build)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD:-$root/build}"
core="${1:-2}"

for b in bench_physics_scene bench_core; do
  [ -x "$build/$b" ] || { echo "no $build/$b: build first (make build)" >&2; exit 1; }
done
"$root/scripts/install-bench-tools.sh" godot3-server

# Mean microseconds a frame of one of our benchmarks, the median of three runs, from its JSON report.
ours() {
  taskset -c "$core" "$build/$1" --benchmark_filter="$2" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
b = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"][0]
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
print("%.3f" % (b["real_time"] * scale))'
}

# Mean microseconds of a frame of one of the Godot scenes.
peer() {
  LANG=C.UTF-8 taskset -c "$core" godot3-server --fixed-fps 60 --path "$here/godot/$1" 2>/dev/null |
    sed -n 's/^peer_result frame_us=\([0-9.]*\).*/\1/p'
}

report() {
  python3 -c '
import sys
name, ours, peer = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
print("%-34s %12.1f %12.1f %10.1fx" % (name, ours, peer, peer / ours))' "$@"
}

echo "core $core; mean frame time in microseconds"
printf "%-34s %12s %12s %11s\n" "case" "this engine" "Godot 3" "peer/ours"
report "10,000 trigger boxes, body 10 m/s" "$(ours bench_physics_scene 'SceneGates/10000/')" "$(peer trigger_gates)"
report "10,000 per-frame behaviours" "$(ours bench_core 'TurningBehaviours/10000')" "$(peer turning_behaviours)"
