#!/usr/bin/env bash
# Drops that yield N lines, a folder of N files dropped with "List files inside dropped folders"
# on, and whether the window stays usable meanwhile:
# - natively, the real dialog (bench/native/drop_bench_native "listed") on a private X display
#   with a window manager: the drop's time, the longest the window's thread leaves a question
#   unanswered (an event posted to it every 2 ms and _NET_WM_PING as a window manager sends it),
#   and then the box and the clipboard compared with the names and the count checked by one more
#   drop with "%c"; beside it the floor, a bare QPlainTextEdit like the output box given the same
#   text, timed and asked alike. (The peak memory of the same drops against the floor's is
#   scripts/bench-native-listed-drop.sh's.)
# - under Wine, the real Tarnix.exe (bench/wine/long_drop_bench "listed"): the same figures, the
#   window asked by WM_NULL every 2 ms, the same checks, the bare edit given the same text as the
#   floor, and the peak working set against the output's size and the bare edit's. Wine's edit
#   takes 50 to 90 us a line: a million lines take minutes there.
# The trees hold N empty files in folders of 1,000, made once (build/linux/bench-tree-N).
# There is no goal for the time; the window's longest wait is held against the 50 ms of the hash.
#   scripts/bench-big-drop.sh [N...]        (default 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000 1000000)
. scripts/bench-lib.sh

build_native_bench
build_wine_bench
make_work_folder
for n in "${sizes[@]}"; do
  TARNIX_BENCH_TREE=$bench_base/bench-tree-$n "$native" tree "$n"
done

echo "== native, on a private X display"
# Each line: "N mode ms bytes peak posted ping [check]".
# shellcheck disable=SC2016 # expanded by the inner shell
with_desktop bash -c '
  native=$1 base=$2
  shift 2
  for n in "$@"; do
    export TARNIX_BENCH_TREE=$base/bench-tree-$n TARNIX_BENCH_ANSWER=1
    echo "$n listed $(TARNIX_BENCH_CHECK=1 "$native" listed "$n" 1 2>/dev/null)"
    echo "$n floor $("$native" floor "$n" 1 2>/dev/null)"
  done' big "$native" "$bench_base" "${sizes[@]}" | tee "$work/desktop.out"
printf '%9s %10s %10s %14s %14s %s\n' names drop_ms box_ms longest_ms box_longest check
for n in "${sizes[@]}"; do
  read -r _ _ ms _ _ posted ping check < <(grep "^$n listed " "$work/desktop.out")
  read -r _ _ box_ms _ _ box_posted box_ping < <(grep "^$n floor " "$work/desktop.out")
  longest=$(awk -v a="$posted" -v b="$ping" 'BEGIN { printf "%.0f", (a > b ? a : b) }')
  box_longest=$(awk -v a="$box_posted" -v b="$box_ping" 'BEGIN { printf "%.0f", (a > b ? a : b) }')
  printf '%9d %10.0f %10.0f %14s %14s %s\n' "$n" "$ms" "$box_ms" "$longest" "$box_longest" "$check"
  label="$(grouped "$n") listed names"
  bench_result native "$label: time (the bare box given the same text: $(printf %.0f "$box_ms") ms)" \
    "$(printf %.0f "$ms") ms" "none set" "-"
  bench_result native "$label: longest wait for the window's answer (the bare box's: $box_longest ms)" \
    "$longest ms" "usable (50 ms, as for hashes)" "$(met 'l <= 50' l="$longest")"
  bench_result native "$label: the box, the clipboard and the count after" "$check" "right" \
    "$([[ $check == checked ]] && echo yes || echo no)"
done

echo "== $TARNIX_PRESET Tarnix.exe under Wine"
for n in "${sizes[@]}"; do
  label="$(grouped "$n") listed names"
  if ! run_wine_bench listed "$(windows_path "$bench_base/bench-tree-$n")" "$n"; then
    bench_result Wine "$label: the box, the clipboard and the count after" "not measured" "right" no
    continue
  fi
  bench_result Wine "$label: time (the bare edit given the same text: $(printf %.0f "$(figure edit_ms)") ms)" \
    "$(printf %.0f "$(figure drop_ms)") ms" "none set" "-"
  bench_result Wine "$label: longest wait for the window's answer" "$(printf %.0f "$(figure longest_ms)") ms" \
    "usable (50 ms, as for hashes)" "$(met 'l <= 50' l="$(figure longest_ms)")"
  bench_result Wine "$label: the box, the clipboard and the count after" checked right yes
  bench_result Wine "$label: peak working set above the bare edit's, in outputs ($(printf %.0f "$(figure peak_mb)") MB; output $(printf %.1f "$(figure output_mb)") MB)" \
    "$(printf %.2f "$(figure over_edit_outputs)")" "none under Wine (2.5 natively)" "-"
done
