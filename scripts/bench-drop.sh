#!/usr/bin/env bash
# Builds the program that Wine runs here (scripts/wine-env.sh: the shipped 32-bit one where
# 32-bit processes run, else the 64-bit one) and the drop benchmark, then runs the benchmark
# under Wine on a private display and prefix: drops of 1,000, 10,000 and 100,000 names into an empty box against
# the time Wine's bare edit control takes for the same text, and drops of 10 names onto lists of
# 10,000 and 100,000 lines against the same edit holding the list while it appends the same
# lines and the whole output goes on the clipboard. Arguments go to the benchmark, e.g.
#   scripts/bench-drop.sh --sizes=1000,10000 --onto=10000 --reps=5
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=wine-env.sh
. scripts/wine-env.sh
cmake --preset "$TARNIX_PRESET" >/dev/null
cmake --build --preset "$TARNIX_PRESET" --target Tarnix drop_bench

# Three drops of 100,000 names (and as many lists of 100,000 lines) and twelve bare edits given
# the same texts take minutes on a busy machine, far beyond the script's default limit.
export TARNIX_E2E_TIME_LIMIT=${TARNIX_E2E_TIME_LIMIT:-1800}
export TARNIX_E2E_ARTIFACTS=${TARNIX_E2E_ARTIFACTS:-$PWD/build/$TARNIX_PRESET/bench-artifacts}
exec bash tests/e2e/run-under-wine.sh "build/$TARNIX_PRESET/bench/wine/drop_bench.exe" \
    --tarnix="$PWD/build/$TARNIX_PRESET/Tarnix.exe" "$@"
