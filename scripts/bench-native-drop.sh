#!/usr/bin/env bash
# Builds the native drop benchmark and times drops of 1,000, 10,000 and 100,000 names into the
# native window (the real dialog over the Qt back end) until the output box has painted the
# text, against the floor measured in the same run: a bare QPlainTextEdit like the output box,
# in the same font, given the same text. Each figure is the median of REPS fresh processes,
# each timing several runs (more for the small sizes, whose times are short) and giving
# their median. Prints the times, the ratio to the floor, the time per 1,000 names (linear
# when it stays flat) and the drop's peak memory against the output's size.
#   scripts/bench-native-drop.sh [REPS]        (default 7; QT_QPA_PLATFORM defaults to offscreen)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-7}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake --preset linux >/dev/null
cmake --build --preset linux --target drop_bench_native >/dev/null
bench=build/linux/bench/native/drop_bench_native

# Runs per process: more for the small sizes, whose times are short.
runs_for() {
  local runs=$((1000000 / $1))
  ((runs > 15)) && runs=15
  ((runs < 3)) && runs=3
  echo "$runs"
}

# The median line ("ms bytes peak") of what one mode printed, one line per process.
median() {
  sort -n "$1" | awk -v r="$reps" 'NR == int((r + 1) / 2)'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%8s %10s %10s %7s %10s %10s %9s %10s\n' names drop_ms floor_ms ratio ms_per_1k output_MB peak/out floor_p/o
for n in 1000 10000 100000; do
  # Drop and floor alternate, so that both meet the same machine when its speed drifts.
  : >"$work/drop"; : >"$work/floor"
  for _ in $(seq "$reps"); do
    "$bench" drop "$n" "$(runs_for "$n")" 2>/dev/null >>"$work/drop"
    "$bench" floor "$n" "$(runs_for "$n")" 2>/dev/null >>"$work/floor"
  done
  read -r drop bytes peak <<<"$(median "$work/drop")"
  read -r floor _ fpeak <<<"$(median "$work/floor")"
  awk -v n="$n" -v d="$drop" -v f="$floor" -v b="$bytes" -v p="$peak" -v fp="$fpeak" 'BEGIN {
    printf "%8d %10.1f %10.1f %7.2f %10.3f %10.2f %9.2f %10.2f\n", n, d, f, d / f, d * 1000 / n, b / 1e6, p / b, fp / b }'
done
echo "Goal: ratio within 1.2 at every size, ms_per_1k flat (linear), peak/out below 4."
