#!/usr/bin/env bash
# Times and weighs drops of a folder whose files are listed into the native window (the real
# dialog over the Qt back end, "List files inside dropped folders" on), against the same
# names dropped one by one with both options off, and against the floor: a bare
# QPlainTextEdit like the output box given the same text. The tree holds N empty files in
# folders of 1,000, made once (build/linux/bench-tree-N, or TARNIX_BENCH_TREE).
# - "plain": the N names dropped as names, today's drop;
# - "sorted names": the same with "Sort each drop by name" on;
# - "listed": the tree's folder dropped alone, the walk listing the N names;
# - "sorted": the same with "Sort each drop by name" on too.
# Each time is the median of REPS fresh processes (each the median of a few runs); each peak
# the median of REPS more, one run each, freed large blocks going straight back to the system.
# Prints the times, each drop's time against the plain drop's, and the peaks in outputs: the
# drop's peak, and its peak above the floor's. Goal: a listed drop's peak within the floor's
# plus 2.5 outputs (as for plain drops); sorting within 1.1 of the same drop unsorted.
#   scripts/bench-native-listed-drop.sh [REPS] [N...]   (default 3; 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-3}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000 1000000)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
. scripts/bench-lib.sh

build_native_bench
bench=$native

make_work_folder
median() { sort -n "$1" | awk -v r="$reps" 'NR == int((r + 1) / 2)'; }

printf '%8s %-13s %9s %7s %9s %8s %10s\n' names drop ms vs_plain output_MB peak/out over_floor
goal=yes
for n in "${sizes[@]}"; do
  export TARNIX_BENCH_TREE=$bench_base/bench-tree-$n
  "$bench" tree "$n"
  runs=3
  ((n >= 1000000)) && runs=1
  for mode in floor drop sorteddrop listed sortedlisted; do
    : >"$work/$mode.time"; : >"$work/$mode.mem"
  done
  for _ in $(seq "$reps"); do
    for mode in floor drop sorteddrop listed sortedlisted; do
      "$bench" "$mode" "$n" "$runs" 2>/dev/null >>"$work/$mode.time"
      TARNIX_BENCH_MEMORY=1 "$bench" "$mode" "$n" 1 2>/dev/null | awk '{ print $3, $2 }' >>"$work/$mode.mem"
    done
  done
  read -r plain_ms _ _ <<<"$(median "$work/drop.time")"
  read -r listed_ms _ _ <<<"$(median "$work/listed.time")"
  read -r floor_peak _ <<<"$(median "$work/floor.mem")"
  for mode in drop sorteddrop listed sortedlisted; do
    read -r ms bytes _ <<<"$(median "$work/$mode.time")"
    read -r peak _ <<<"$(median "$work/$mode.mem")"
    case $mode in
      drop) label=plain ;;
      sorteddrop) label=sorted ;;
      listed) label=listed ;;
      sortedlisted) label=listed+sorted ;;
    esac
    awk -v n="$n" -v l="$label" -v ms="$ms" -v p="$plain_ms" -v b="$bytes" -v pk="$peak" -v fp="$floor_peak" 'BEGIN {
      printf "%8d %-13s %9.1f %7.2f %9.2f %8.2f %10.2f\n", n, l, ms, ms / p, b / 1e6, pk / b, (pk - fp) / b }'
    local_n=$(grouped "$n")
    if [[ $mode == *listed ]]; then
      awk -v pk="$peak" -v fp="$floor_peak" -v b="$bytes" 'BEGIN { exit !((pk - fp) / b > 2.5) }' && goal=no
      over=$(awk -v pk="$peak" -v fp="$floor_peak" -v b="$bytes" 'BEGIN { printf "%.2f", (pk - fp) / b }')
      bench_result native "$local_n names $label: peak above the bare box's, in outputs" "$over" "<= 2.50" \
        "$(met 'o <= 2.5' o="$over")"
    fi
    if [[ $mode == sortedlisted ]]; then
      awk -v s="$ms" -v l="$listed_ms" 'BEGIN { exit !(s / l > 1.1) }' && goal=no
      ratio=$(awk -v s="$ms" -v l="$listed_ms" 'BEGIN { printf "%.2f", s / l }')
      bench_result native "$local_n names listed and sorted: time against listed unsorted" "$ratio" "<= 1.10" \
        "$(met 'r <= 1.1' r="$ratio")"
    fi
    if [[ $mode == sorteddrop ]]; then
      # Names dropped one by one come in no order: sorting them costs a sort of whole paths,
      # which a listed folder (already in order) does not. Shown, not judged.
      ratio=$(awk -v s="$ms" -v l="$plain_ms" 'BEGIN { printf "%.2f", s / l }')
      bench_result native "$local_n names dropped one by one and sorted: time against unsorted" "$ratio" \
        "none set (a sort of whole paths)" "-"
    fi
  done
done
echo "Goals: listed drops' peaks within the floor's plus 2.5 outputs, listed drops sorted within 1.1 of unsorted: $goal."
