#!/usr/bin/env bash
# Times drops whose template shows file facts into the native window (the real dialog over the
# Qt back end), each against its floor in the same run, warm cache:
# - 100,000 names with "%[size] %[modified] %f\n" against the same drop with "%f\n" plus one
#   status read of each name in a plain loop (goal: at most 1.2);
# - 1,000 files of 1 MiB with "%[sha256] %f\n" against `openssl dgst -sha256` over the same
#   files in one process (goal: at least 1.5 times its speed on 2 cores, from hashing files
#   side by side).
# The trees are made once (build/linux/bench-tree-100000 and bench-tree-1000x1MiB, or under
# TARNIX_BENCH_TREE_BASE). Each figure is the median of REPS processes, the drop and its floor
# alternating, so that both meet the machine in the same state.
#   scripts/bench-native-facts-drop.sh [REPS]        (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake --preset linux >/dev/null
cmake --build --preset linux --target drop_bench_native >/dev/null
bench=$PWD/build/linux/bench/native/drop_bench_native
base=${TARNIX_BENCH_TREE_BASE:-$PWD/build/linux}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n "$1" | awk -v r="$reps" 'NR == int((r + 1) / 2)'; }
goal=yes

# Statuses: the facts drop against the plain drop and a stat loop.
export TARNIX_BENCH_TREE=$base/bench-tree-100000
"$bench" tree 100000
: >"$work/facts"; : >"$work/stat"
for _ in $(seq "$reps"); do
  "$bench" facts 100000 3 2>/dev/null >>"$work/facts"
  "$bench" statdrop 100000 3 2>/dev/null >>"$work/stat"
done
read -r facts _ <<<"$(median "$work/facts")"
read -r floor _ <<<"$(median "$work/stat")"
awk -v d="$facts" -v f="$floor" 'BEGIN {
  printf "100,000 names, %%[size] %%[modified] %%f: %.1f ms; %%f plus a stat loop: %.1f ms; ratio %.2f (goal: at most 1.2)\n", d, f, d / f }'
awk -v d="$facts" -v f="$floor" 'BEGIN { exit !(d / f > 1.2) }' && goal=no

# Contents: the digest drop against openssl over the same files.
export TARNIX_BENCH_TREE=$base/bench-tree-1000x1MiB
"$bench" tree 1000 1048576
find "$TARNIX_BENCH_TREE" -type f | sort >"$work/files"
xargs openssl dgst -sha256 <"$work/files" >/dev/null  # the cache warm for both
: >"$work/digests"; : >"$work/openssl"
for _ in $(seq "$reps"); do
  "$bench" digests 1000 1 2>/dev/null >>"$work/digests"
  start=$(date +%s%N)
  xargs openssl dgst -sha256 <"$work/files" >/dev/null
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f\n", (e - s) / 1e6 }' >>"$work/openssl"
done
read -r drop _ <<<"$(median "$work/digests")"
read -r tool _ <<<"$(median "$work/openssl")"
awk -v d="$drop" -v t="$tool" -v c="$(nproc)" 'BEGIN {
  printf "1,000 files of 1 MiB, %%[sha256]: %.1f ms; openssl dgst -sha256: %.1f ms; %.2f times its speed on %d cores (goal: at least 1.5 on 2)\n", d, t, t / d, c }'
awk -v d="$drop" -v t="$tool" 'BEGIN { exit !(t / d < 1.5) }' && goal=no
echo "Goals met: $goal."
