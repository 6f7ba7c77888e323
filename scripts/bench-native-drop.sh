#!/usr/bin/env bash
# Builds the native drop benchmark and times drops into the native window (the real dialog over
# the Qt back end) until the output box has painted the text, each against its floor measured
# in the same run:
# - drops of 1,000, 10,000 and 100,000 names into an empty box, against a bare QPlainTextEdit
#   like the output box, in the same font, given the same text;
# - a drop of 10 names onto lists of 10,000 and 100,000 lines the box already holds, against
#   the same bare box holding the list, appending the same lines, plus the whole output put on
#   the clipboard (the list was on it before).
# Each time is the median of REPS fresh processes, each timing several runs (more for the short
# ones) and giving their median. Each peak is the median of REPS more processes, one run each,
# in which the allocator hands large freed blocks straight back to the system (otherwise it
# keeps some, to be taken again for free, and a peak depends on what ran before). Prints the
# times, the ratio to the floor, the time per 1,000 names (flat when linear), and the peak
# memory against the output's size, the floor's peak, and the drop's peak above the floor's in
# outputs.
#   scripts/bench-native-drop.sh [REPS]        (default 7; QT_QPA_PLATFORM defaults to offscreen)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-7}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake --preset linux >/dev/null
cmake --build --preset linux --target drop_bench_native >/dev/null
bench=build/linux/bench/native/drop_bench_native

# Runs per process: more for the short ones; fewer where every run first gives the box a list
# of 100,000 lines again.
runs_for() {
  local names=$1 list=$2 runs
  runs=$((1000000 / names))
  ((runs > 15)) && runs=15
  ((list > 10000)) && runs=7
  ((runs < 3)) && runs=3
  echo "$runs"
}

# The median line ("ms bytes peak") of what one mode printed, one line per process.
median() {
  sort -n "$1" | awk -v r="$reps" 'NR == int((r + 1) / 2)'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%8s %8s %9s %9s %6s %9s %9s %8s %8s %10s\n' names onto drop_ms floor_ms ratio ms_per_1k output_MB peak/out floor/out over_floor
goal_time=yes goal_memory=yes
for row in "1000 0" "10000 0" "100000 0" "10 10000" "10 100000"; do
  read -r n list <<<"$row"
  # Drop and floor alternate, so that both meet the same machine when its speed drifts.
  : >"$work/drop"; : >"$work/floor"; : >"$work/dropmem"; : >"$work/floormem"
  for _ in $(seq "$reps"); do
    "$bench" drop "$n" "$(runs_for "$n" "$list")" "$list" 2>/dev/null >>"$work/drop"
    "$bench" floor "$n" "$(runs_for "$n" "$list")" "$list" 2>/dev/null >>"$work/floor"
    TARNIX_BENCH_MEMORY=1 "$bench" drop "$n" 1 "$list" 2>/dev/null | awk '{ print $3, $2 }' >>"$work/dropmem"
    TARNIX_BENCH_MEMORY=1 "$bench" floor "$n" 1 "$list" 2>/dev/null | awk '{ print $3, $2 }' >>"$work/floormem"
  done
  read -r drop bytes _ <<<"$(median "$work/drop")"
  read -r floor _ _ <<<"$(median "$work/floor")"
  read -r peak _ <<<"$(median "$work/dropmem")"
  read -r fpeak _ <<<"$(median "$work/floormem")"
  line=$(awk -v n="$n" -v l="$list" -v d="$drop" -v f="$floor" -v b="$bytes" -v p="$peak" -v fp="$fpeak" 'BEGIN {
    perk = l > 0 ? "-" : sprintf("%.3f", d * 1000 / n)  # onto a list: not a time per name
    printf "%8d %8d %9.2f %9.2f %6.2f %9s %9.2f %8.2f %8.2f %10.2f", n, l, d, f, d / f, perk, b / 1e6, p / b, fp / b, (p - fp) / b }')
  echo "$line"
  read -r _ _ _ _ ratio _ _ _ _ over <<<"$line"
  limit=$([ "$list" -gt 0 ] && echo 1.5 || echo 1.2)
  awk -v r="$ratio" -v m="$limit" 'BEGIN { exit !(r > m) }' && goal_time=no
  [ "$n" -ge 10000 ] || [ "$list" -gt 0 ] || continue
  awk -v o="$over" 'BEGIN { exit !(o > 2.5) }' && goal_memory=no
done
echo "Goals: ratio within 1.2 into an empty box and within 1.5 onto a list: $goal_time;" \
     "peak within the floor's plus 2.5 outputs at 10,000 and 100,000 names and onto both lists: $goal_memory."
