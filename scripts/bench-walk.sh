#!/usr/bin/env bash
# Times listing and sorting a dropped folder on one tree of 100,000 files in 1,000 folders, made
# here (one folder in twenty holds a name beyond ASCII):
# - natively (bench/walk_bench.cpp, Google Benchmark): `find DIR -type f` on the tree, the walk,
#   the walk plus the drop's own sort, the walk plus a sort of all its names as whole paths, a
#   sort of 100,000 shuffled paths and the ranking of 100,000 names, each the median of 7
#   repetitions in the same run, warm; then the ratios, and the memory of 1,000,000 listed
#   names and of their sorts;
# - the Windows program's walk under Wine (bench/wine_walk), against the same system calls
#   listing the same tree unsorted in the same process, the fairest floor under Wine (`find`
#   runs outside Wine, so its time above is no floor for a Windows program), medians of RUNS.
#   scripts/bench-walk.sh [RUNS]        (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
. scripts/bench-lib.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnix-walk-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

cmake --preset linux >/dev/null
cmake --build --preset linux --target walk_bench >/dev/null
echo "== native"
TARNIX_BENCH_TREE=$work/tree build/linux/bench/walk_bench --benchmark_color=false | tee "$work/native"
ratio=$(awk -F': ' '/^walk \/ find:/ { split($2, r, " "); print r[1] }' "$work/native")
bench_result native "Walk of 100,000 files in 1,000 folders: time against find -type f" "$ratio" "<= 1.20" \
  "$(met 'r <= 1.2' r="$ratio")"
ratio=$(awk -F': ' "/^walk \\+ drop's sort \\/ walk:/ { split(\$2, r, \" \"); print r[1] }" "$work/native")
bench_result native "The same walk sorted by name: time against unsorted" "$ratio" "<= 1.10" \
  "$(met 'r <= 1.1' r="$ratio")"

# shellcheck source=wine-env.sh
. scripts/wine-env.sh
cmake --preset "$TARNIX_PRESET" >/dev/null
cmake --build --preset "$TARNIX_PRESET" --target walk_bench_win32 >/dev/null
echo "== $TARNIX_PRESET under Wine"
TARNIX_E2E_TIME_LIMIT=1800 TARNIX_E2E_ARTIFACTS=$PWD/build/$TARNIX_PRESET/bench-artifacts \
  bash tests/e2e/run-under-wine.sh \
    "build/$TARNIX_PRESET/bench/wine_walk/walk_bench_win32.exe" "Z:${work//\//\\}\\tree" "$runs" | tr -d '\r' | tee "$work/wine"
ratio=$(awk '/^walk  / { print $NF }' "$work/wine")
bench_result Wine "Walk of 100,000 files: time against the same system calls listing unsorted" "$ratio" "<= 1.20" \
  "$(met 'r <= 1.2' r="$ratio")"
ratio=$(awk "/^walk \\+ drop's sort/ { print \$NF }" "$work/wine")
bench_result Wine "The same walk sorted by name: time against unsorted" "$ratio" "<= 1.10" "$(met 'r <= 1.1' r="$ratio")"
