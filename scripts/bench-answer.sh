#!/usr/bin/env bash
# How long the window's thread leaves a question unanswered while a drop hashes a large file
# ("%[sha256]"), and the process's peak memory meanwhile, for a sparse file of 1 GiB and one of
# 4 GiB (no disk read: the hash alone sets the pace):
# - natively, the real dialog (bench/native/drop_bench_native "file") on a private X display
#   with a window manager: asked every 2 ms by a posted event and, as a window manager asks, by
#   _NET_WM_PING from another X connection; its peak resident memory above its start;
# - under Wine, the real Tarnix.exe (bench/wine/long_drop_bench "answer") asked every 2 ms by
#   WM_NULL through SendMessageTimeoutW from the benchmark's own thread; its peak working set.
# Goals: the longest wait at most 50 ms during the 4 GiB hash (the median of REPS runs' longest;
# the longest of all beside it); the peak independent of the file's size (the 4 GiB file's
# within 1 MiB of the 1 GiB file's).
#   scripts/bench-answer.sh [REPS]        (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-3}
. scripts/bench-lib.sh

build_native_bench
build_wine_bench
make_work_folder
one=$(sparse_file 1)
four=$(sparse_file 4)

# Judges one program's figures: lines "hash_ms longest_ms peak_MiB" in $work/PROGRAM.SIZE.
judge() {
  local program=$1 size longest4 worst peak1 peak4
  printf '%-7s %5s %10s %12s %12s %10s\n' "$program" file hash_ms longest_ms worst_ms peak_MiB
  for size in 1 4; do
    # The median of each column on its own, and the worst wait.
    printf '%-7s %4sG %10.0f %12.1f %12.1f %10.2f\n' "" "$size" \
      "$(cut -d' ' -f1 "$work/$program.$size" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
      "$(cut -d' ' -f2 "$work/$program.$size" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
      "$(cut -d' ' -f2 "$work/$program.$size" | sort -n | tail -n 1)" \
      "$(cut -d' ' -f3 "$work/$program.$size" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" |
      tee "$work/$program.$size.median"
  done
  read -r _ _ longest4 worst peak4 <"$work/$program.4.median"
  read -r _ _ _ _ peak1 <"$work/$program.1.median"
  bench_result "$program" "Longest wait for the window's answer during a 4 GiB hash (median of $reps; worst $worst)" \
    "$longest4 ms" "<= 50 ms" "$(met 'l <= 50' l="$longest4")"
  bench_result "$program" "Peak memory during the hash: 4 GiB file against 1 GiB file" "$peak4 against $peak1 MiB" \
    "independent of the size" "$(met 'a - b <= 1 && b - a <= 1' a="$peak4" b="$peak1")"
}

echo "== native, on a private X display"
# One desktop for all the runs: each line "ms bytes peak posted ping".
# shellcheck disable=SC2016 # expanded by the inner shell
with_desktop bash -c '
  for _ in $(seq "$1"); do
    for file in "$3" "$4"; do
      TARNIX_BENCH_ANSWER=1 TARNIX_BENCH_MEMORY=1 "$2" file "%[sha256]\\n" 1 "$file" 2>/dev/null || exit 1
    done
  done' answer "$reps" "$native" "$one" "$four" | tee "$work/desktop.out"
grep -E '^[0-9]' "$work/desktop.out" >"$work/native.lines"
# The slower of the two questions is the window's answer; the peak in MiB.
awk 'NR % 2 == 1 { l = $4 > $5 ? $4 : $5; print $1, l, $3 / 1048576 > f1 }
     NR % 2 == 0 { l = $4 > $5 ? $4 : $5; print $1, l, $3 / 1048576 > f4 }' \
  f1="$work/native.1" f4="$work/native.4" "$work/native.lines"
judge native

echo "== $TARNIX_PRESET Tarnix.exe under Wine"
: >"$work/Wine.1"; : >"$work/Wine.4"
for _ in $(seq "$reps"); do
  for size in 1 4; do
    file=$([[ $size == 1 ]] && echo "$one" || echo "$four")
    run_wine_bench answer "$(windows_path "$file")"
    echo "$(figure drop_ms) $(figure longest_ms) $(figure peak_mb)" >>"$work/Wine.$size"
  done
done
judge Wine
