#!/bin/sh
# Fuzzes for a bounded time (default 30 s), shared by the targets: the core (name splitting
# and template expansion) and the drop's URL list. Builds the sanitize preset's fuzz targets if
# needed, starts each from its committed seeds and keeps what it learns in a scratch copy, so
# the committed corpora only change by hand.
# Usage: scripts/run-fuzz.sh [seconds] [extra libFuzzer flags...]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
[ $# -gt 0 ] && shift

cd "$root"
if [ ! -f build/sanitize/build.ninja ]; then
  cmake --preset sanitize
fi
cmake --build --preset sanitize --target core_fuzz urilist_fuzz -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz-artifacts

# target, committed seeds, share of the time; a crash leaves its input in build/fuzz-artifacts/
# and fails this script.
# (libFuzzer reads 0 s as no limit: each gets one at least.)
half=$((seconds / 2))
[ "$half" -ge 1 ] || half=1
for run in "core_fuzz tests/fuzz/corpus $((seconds > half ? seconds - half : 1))" "urilist_fuzz tests/fuzz/urilist_corpus $half"; do
  set -- $run "$@"
  target=$1 seeds=$2 time=$3
  shift 3
  mkdir -p "$work/$target"
  cp "$seeds"/* "$work/$target/"
  build/sanitize/tests/fuzz/"$target" \
    -max_total_time="$time" \
    -artifact_prefix=build/fuzz-artifacts/"$target"- \
    -print_final_stats=1 \
    "$@" "$work/$target"
done
