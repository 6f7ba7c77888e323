#!/usr/bin/env bash
# Runs every benchmark of the file facts and of the sorted and listed drops, natively and
# under Wine, one after another, then prints one table: each figure, its goal, whether it is
# met, and the machine's load (1-minute average) when it was measured. The scripts' own output
# goes to the screen and to build/linux/bench-all.log.
#   scripts/bench-facts.sh             DigestFile against openssl and md5sum; SumFolderSize against du
#   scripts/bench-native-facts-drop.sh sizes and times, 1,000 files hashed, 1 GiB hashed, in the window
#   scripts/bench-wine-facts.sh        the same drops and a folder's size in Tarnix.exe under Wine
#   scripts/bench-answer.sh            the window's answers and the peak memory during a 4 GiB hash
#   scripts/bench-walk.sh              the walk against find and sorted against unsorted, both programs
#   scripts/bench-native-listed-drop.sh  listed and sorted drops' times and peaks in the window
#   scripts/bench-big-drop.sh          drops of 100,000 and 1,000,000 lines: time, answers, checks
# Benchmarks share the machine's cores with whatever else runs: it first waits, up to
# --wait=SECONDS (default 900), for a 1-minute load under 1, and says what the load was.
# --quick: fewer repetitions and no drop of a million lines (minutes instead of most of an hour).
#   scripts/bench-all.sh [--quick] [--wait=SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
quick=0 wait=900
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    --wait=*) wait=${arg#--wait=} ;;
    *) echo "usage: $0 [--quick] [--wait=SECONDS]" >&2; exit 2 ;;
  esac
done
load() { cut -d' ' -f1 /proc/loadavg; }

mkdir -p build/linux
log=$PWD/build/linux/bench-all.log
export TARNIX_BENCH_RESULTS=$PWD/build/linux/bench-all.results
: >"$TARNIX_BENCH_RESULTS"
: >"$log"

waited=0
while awk -v l="$(load)" 'BEGIN { exit !(l >= 1) }' && ((waited < wait)); do
  ((waited == 0)) && echo "Waiting up to $wait s for a load under 1 (now $(load))."
  sleep 30
  waited=$((waited + 30))
done
echo "Starting at $(date '+%F %T'), load $(load) ($(cut -d' ' -f1-3 /proc/loadavg) over 1, 5, 15 minutes), after waiting ${waited} s."

if ((quick)); then
  runs=(
    "bench-facts.sh 3"
    "bench-native-facts-drop.sh 3"
    "bench-wine-facts.sh 1"
    "bench-answer.sh 1"
    "bench-walk.sh 3"
    "bench-native-listed-drop.sh 1 100000"
    "bench-big-drop.sh 100000"
  )
else
  runs=(
    "bench-facts.sh 5"
    "bench-native-facts-drop.sh 5"
    "bench-wine-facts.sh 3"
    "bench-answer.sh 3"
    "bench-walk.sh 7"
    "bench-native-listed-drop.sh 3 100000 1000000"
    "bench-big-drop.sh 100000 1000000"
  )
fi
failed=()
for run in "${runs[@]}"; do
  printf '\n== scripts/%s (load %s)\n' "$run" "$(load)" | tee -a "$log"
  # shellcheck disable=SC2086
  bash scripts/$run 2>&1 | tee -a "$log"
  ((PIPESTATUS[0] == 0)) || failed+=("$run")
done

printf '\n== Every goal, load %s at the end\n' "$(load)"
{
  printf 'program\tfigure\tmeasured\tgoal\tmet\tload\n'
  cat "$TARNIX_BENCH_RESULTS"
} | column -t -s $'\t'
if ((${#failed[@]})); then
  printf 'These did not finish: %s (see %s)\n' "${failed[*]}" "$log"
  exit 1
fi
