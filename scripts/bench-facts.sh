#!/usr/bin/env bash
# Times the native file facts against the system's tools on the same data, in the same run,
# warm cache:
# - DigestFile's SHA-256 and MD5 of a 1 GiB file against `openssl dgst -sha256` and `md5sum`
#   (throughput; goal: at least 0.9 of the tool's), with the digest's peak memory beside a
#   1 MiB file's;
# - SumFolderSize of a tree of 100,000 files against `du --apparent-size -s -b` (time;
#   goal: at most 1.2 times du's), and the two totals (du's less the folders' own sizes).
# Each figure is the median of REPS runs, the program and the tool alternating, so that both
# meet the machine in the same state. The file and the tree are made once (scripts/bench-lib.sh:
# in build/linux, or in DATA_FOLDER).
#   scripts/bench-facts.sh [REPS] [DATA_FOLDER]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-5}
[[ -n ${2:-} ]] && export TARNIX_BENCH_TREE_BASE=$2
. scripts/bench-lib.sh

cmake --preset linux >/dev/null
cmake --build --preset linux --target facts_bench >/dev/null
bench=$PWD/build/linux/bench/facts_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk -v r="$reps" 'NR == int((r + 1) / 2)'; }

big=$(random_gib_file)
cat "$big" >/dev/null   # warm
size=$(stat -c %s "$big")

printf '%-28s %10s %10s %7s   %s\n' "1 GiB file" "ours_MB/s" "tool_MB/s" ratio "peak memory"
for pair in "sha256:openssl dgst -sha256" "md5:md5sum"; do
  kind=${pair%%:*}
  tool=${pair#*:}
  : >"$work/ours"; : >"$work/tool"; : >"$work/peak"
  for _ in $(seq "$reps"); do
    read -r s _ peak < <("$bench" digest "$kind" "$big")
    echo "$s" >>"$work/ours"
    echo "$peak" >>"$work/peak"
    # shellcheck disable=SC2086
    seconds $tool "$big" >>"$work/tool"
  done
  ours=$(median <"$work/ours")
  theirs=$(median <"$work/tool")
  peak=$(median <"$work/peak")
  awk -v k="$kind" -v t="$tool" -v o="$ours" -v th="$theirs" -v b="$size" -v p="$peak" 'BEGIN {
    printf "%-28s %10.0f %10.0f %7.2f   %d KiB (goal: ratio >= 0.90 against %s)\n",
           "DigestFile " k, b / o / 1e6, b / th / 1e6, th / o, p, t }'
  ratio=$(awk -v o="$ours" -v th="$theirs" 'BEGIN { printf "%.2f", th / o }')
  bench_result native "DigestFile $kind of 1 GiB: throughput against ${tool%% *}'s" "$ratio" ">= 0.90" \
    "$(met 'r >= 0.9' r="$ratio")"
done

# Memory does not grow with the file: the same digests of a 1 MiB file.
head -c 1M "$big" >"$work/small.bin"
read -r _ _ small_peak < <("$bench" digest sha256 "$work/small.bin")
echo "peak memory of the same digest of a 1 MiB file: $small_peak KiB"

# 100 folders of 1,000 files each, 0 to 4,095 bytes, two levels deep.
tree=$(size_tree)
du --apparent-size -s -b "$tree" >/dev/null   # warm
: >"$work/ours"; : >"$work/tool"
for _ in $(seq "$reps"); do
  read -r s files total < <("$bench" folder "$tree")
  echo "$s" >>"$work/ours"
  seconds du --apparent-size -s -b "$tree" >>"$work/tool"
done
ours=$(median <"$work/ours")
theirs=$(median <"$work/tool")
du_total=$(du --apparent-size -s -b "$tree" | cut -f1)
folders=$(find "$tree" -type d -printf '%s\n' | awk '{ s += $1 } END { print s }')
printf '\n%-28s %10s %10s %7s\n' "tree of $files files" ours_ms du_ms ratio
awk -v o="$ours" -v t="$theirs" 'BEGIN {
  printf "%-28s %10.1f %10.1f %7.2f   (goal: ratio <= 1.20)\n", "SumFolderSize", o * 1000, t * 1000, o / t }'
ratio=$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "%.2f", o / t }')
bench_result native "SumFolderSize of 100,000 files: time against du --apparent-size -s -b" "$ratio" "<= 1.20" \
  "$(met 'r <= 1.2' r="$ratio")"
echo "totals: SumFolderSize $total, du $du_total less the folders' own $folders = $((du_total - folders))"
