#!/usr/bin/env bash
# Times drops whose template shows file facts into the native window (the real dialog over the
# Qt back end), each against its floor in the same run, warm cache:
# - 100,000 names with "%[size] %[modified] %f\n" against the same drop with "%f\n" plus one
#   status read of each name in a plain loop (goal: at most 1.2);
# - 1,000 files of 1 MiB with "%[sha256] %f\n" against `openssl dgst -sha256` over the same
#   files in one process (goal: at least 1.5 times its speed on 2 cores, from hashing files
#   side by side);
# - one file of 1 GiB with "%[sha256]\n" and "%[md5]\n" against `openssl dgst -sha256` and
#   `md5sum` on the same file (goal: at least 0.9 of their throughput).
# The trees and the file are made once (build/linux/bench-tree-100000, bench-tree-1000x1MiB and
# bench-random-1GiB.bin, or under TARNIX_BENCH_TREE_BASE). Each figure is the median of REPS
# processes, the drop and its floor alternating, so that both meet the machine in the same state.
#   scripts/bench-native-facts-drop.sh [REPS]        (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

. scripts/bench-lib.sh
build_native_bench
bench=$native
base=$bench_base

make_work_folder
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
ratio=$(awk -v d="$facts" -v f="$floor" 'BEGIN { printf "%.2f", d / f }')
bench_result native "100,000 names with %[size] %[modified] %f: time against %f plus a stat loop" "$ratio" \
  "<= 1.20" "$(met 'r <= 1.2' r="$ratio")"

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
ratio=$(awk -v d="$drop" -v t="$tool" 'BEGIN { printf "%.2f", t / d }')
bench_result native "1,000 files of 1 MiB with %[sha256]: speed against openssl dgst -sha256 over them" "$ratio" \
  ">= 1.50 on 2 cores" "$(met 'r >= 1.5' r="$ratio")"

# One large file through the window against the tools.
big=$(random_gib_file)
cat "$big" >/dev/null  # warm
for pair in 'sha256:openssl dgst -sha256' 'md5:md5sum'; do
  kind=${pair%%:*}
  tool=${pair#*:}
  : >"$work/drop"; : >"$work/tool"
  for _ in $(seq "$reps"); do
    "$bench" file "%[$kind]\\n" 1 "$big" 2>/dev/null >>"$work/drop"
    # shellcheck disable=SC2086
    seconds $tool "$big" | awk '{ print $1 * 1000 }' >>"$work/tool"
  done
  read -r drop _ <<<"$(median "$work/drop")"
  read -r theirs _ <<<"$(median "$work/tool")"
  ratio=$(awk -v d="$drop" -v t="$theirs" 'BEGIN { printf "%.2f", t / d }')
  awk -v k="$kind" -v d="$drop" -v t="$theirs" -v n="${tool%% *}" -v r="$ratio" 'BEGIN {
    printf "1 GiB, %%[%s]: %.0f ms (%.0f MB/s); %s: %.0f ms (%.0f MB/s); %s of its throughput (goal: at least 0.9)\n",
           k, d, 1073.741824 / d * 1000, n, t, 1073.741824 / t * 1000, r }'
  [[ $(met 'r >= 0.9' r="$ratio") == yes ]] || goal=no
  bench_result native "%[$kind] of a 1 GiB file dropped: throughput against ${tool%% *}'s" "$ratio" ">= 0.90" \
    "$(met 'r >= 0.9' r="$ratio")"
done
echo "Goals met: $goal."
