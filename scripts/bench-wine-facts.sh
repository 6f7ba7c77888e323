#!/usr/bin/env bash
# Times drops that show file facts in the Windows program under Wine (bench/wine/long_drop_bench,
# the real Tarnix.exe of the build scripts/wine-env.sh picks), each against its floor in the
# same run, warm cache:
# - 100,000 names with "%[size] %[modified] %f\r\n" against the same drop with "%f\r\n" plus one
#   GetFileAttributesExW of each name in a plain loop (goal: at most 1.5), and against the bare
#   edit given the same text plus that loop (Wine's edit takes longer lines more slowly);
# - %[sha256] and %[md5] of one 1 GiB file against `openssl dgst -sha256` and `md5sum` on the same
#   file, and 1,000 files of 1 MiB with %[sha256] against openssl over the same files in one
#   process. Their goals (0.9 of the tools' throughput; 1.5 times openssl's speed from hashing
#   side by side) are for Windows' own CNG, which Wine replaces with code of its own (a fraction
#   of openssl's speed here), so under Wine they are printed, not judged. What is the program's
#   own is judged instead, against the bare CNG calls in the same Wine: the drop's throughput
#   against theirs (goal: at least 0.9), and 1,000 files hashed side by side against the same
#   calls one file after another (goal: at least 1.5 times their speed on 2 cores);
# - %[size] of a folder of 100,000 files against a bare FindFirstFileExW walk summing the sizes
#   in the same Wine (goal: at most 1.2), du's time beside it (du runs outside Wine: no floor).
# Each figure is the median of REPS runs, drop and floor alternating. The data is made once
# (scripts/bench-lib.sh).
#   scripts/bench-wine-facts.sh [REPS]        (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-3}
. scripts/bench-lib.sh

build_native_bench
build_wine_bench
make_work_folder
echo "== $TARNIX_PRESET Tarnix.exe under Wine"

tree=$bench_base/bench-tree-100000
TARNIX_BENCH_TREE=$tree "$native" tree 100000
run_wine_bench facts "$(windows_path "$tree")" 100000 "$reps"
ratio=$(figure ratio)
bench_result Wine "100,000 names with %[size] %[modified] %f: time against %f plus a status loop" \
  "$(printf %.2f "$ratio")" "<= 1.50" "$(met 'r <= 1.5' r="$ratio")"
# Wine's edit control takes longer lines more slowly: the same drop against the bare edit given
# the same text, plus the status loop.
same=$(figure same_text_ratio)
bench_result Wine "100,000 names with %[size] %[modified] %f: time against the bare edit given the same text plus a status loop" \
  "$(printf %.2f "$same")" "<= 1.50" "$(met 'r <= 1.5' r="$same")"

# The median of REPS timings of a tool, in milliseconds.
tool_ms() {
  : >"$work/tool"
  for _ in $(seq "$reps"); do seconds "$@" | awk '{ print $1 * 1000 }' >>"$work/tool"; done
  median_of "$work/tool"
}

big=$(random_gib_file)
cat "$big" >/dev/null  # warm
for pair in 'sha256:openssl dgst -sha256' 'md5:md5sum'; do
  kind=${pair%%:*}
  tool=${pair#*:}
  run_wine_bench digest "$kind" "$(windows_path "$big")" "$reps"
  # shellcheck disable=SC2086
  theirs=$(tool_ms $tool "$big")
  drop=$(figure drop_ms)
  awk -v d="$drop" -v t="$theirs" -v n="${tool%% *}" 'BEGIN {
    printf "  %s outside Wine: %.0f ms (%.0f MB/s): the drop has %.2f of its throughput\n", n, t, 1073.741824e3 / t,
           t / d }'
  bench_result Wine "%[$kind] of a 1 GiB file: throughput against ${tool%% *}'s" \
    "$(awk -v d="$drop" -v t="$theirs" 'BEGIN { printf "%.2f", t / d }')" ">= 0.90 (Windows' CNG)" \
    "not judged: Wine's CNG"
  bench_result Wine "%[$kind] of a 1 GiB file: throughput against the bare CNG calls" \
    "$(printf %.2f "$(figure of_cng)")" ">= 0.90" "$(met 'r >= 0.9' r="$(figure of_cng)")"
done

tree=$bench_base/bench-tree-1000x1MiB
TARNIX_BENCH_TREE=$tree "$native" tree 1000 1048576
find "$tree" -type f | sort >"$work/files"
xargs openssl dgst -sha256 <"$work/files" >/dev/null  # warm
run_wine_bench digests "$(windows_path "$tree")" 1000 "$reps"
theirs=$(tool_ms sh -c "xargs openssl dgst -sha256 <'$work/files'")
drop=$(figure drop_ms)
awk -v d="$drop" -v t="$theirs" 'BEGIN {
  printf "  openssl dgst -sha256 over the same files outside Wine: %.0f ms: the drop has %.2f times its speed\n", t,
         t / d }'
bench_result Wine "1,000 files of 1 MiB with %[sha256]: speed against openssl dgst -sha256 over them" \
  "$(awk -v d="$drop" -v t="$theirs" 'BEGIN { printf "%.2f", t / d }')" ">= 1.50 (Windows' CNG)" \
  "not judged: Wine's CNG"
bench_result Wine "1,000 files of 1 MiB with %[sha256]: speed against the bare CNG calls one file after another" \
  "$(printf %.2f "$(figure times_cng)")" ">= 1.50 on 2 cores" "$(met 'r >= 1.5' r="$(figure times_cng)")"

tree=$(size_tree)
run_wine_bench foldersize "$(windows_path "$tree")" "$reps"
theirs=$(tool_ms du --apparent-size -s -b "$tree")
echo "  du --apparent-size -s -b outside Wine: $theirs ms"
bench_result Wine "%[size] of a folder of 100,000 files: time against a bare walk summing the sizes" \
  "$(printf %.2f "$(figure ratio)")" "<= 1.20" "$(met 'r <= 1.2' r="$(figure ratio)")"
