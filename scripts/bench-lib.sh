# shellcheck shell=bash
# Sourced by the benchmark scripts: the data they share (made once, kept in build/linux or
# under TARNIX_BENCH_TREE_BASE), medians, the native program on a private X display, the
# Windows benchmarks under Wine, and one line per goal for scripts/bench-all.sh's table.

bench_base=${TARNIX_BENCH_TREE_BASE:-$PWD/build/linux}

# Seconds a command takes, its output thrown away.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", (e - s) / 1e9 }'
}

# The median line of a file of numbers (or of lines sorted by their first number).
median_of() { sort -n "$1" | awk '{ l[NR] = $0 } END { print l[int((NR + 1) / 2)] }'; }

# "yes" when awk finds the condition true of the figures given as name=value.
met() {
  local condition=$1
  shift
  local vars=()
  for v in "$@"; do vars+=(-v "$v"); done
  awk "${vars[@]}" "BEGIN { print ($condition) ? \"yes\" : \"no\" }"
}

# One goal's outcome: printed, and added to TARNIX_BENCH_RESULTS (tab-separated) when set.
#   bench_result PROGRAM FIGURE MEASURED GOAL MET
# MET: yes, no, or a word saying why it cannot be judged here.
bench_result() {
  printf 'result: %s | %s | %s | %s | %s\n' "$@"
  if [[ -n ${TARNIX_BENCH_RESULTS:-} ]]; then
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" "$(cut -d' ' -f1 /proc/loadavg)" >>"$TARNIX_BENCH_RESULTS"
  fi
}

# A file of 1 GiB of random bytes, made once.
random_gib_file() {
  local file=$bench_base/bench-random-1GiB.bin
  if [[ ! -f $file ]]; then
    head -c 1G /dev/urandom >"$file.part" && mv "$file.part" "$file"
  fi
  echo "$file"
}

# Sparse files of 1 and 4 GiB: long hashes that take no disk.
sparse_file() {
  local file=$bench_base/bench-sparse-$1GiB.bin
  [[ -f $file ]] || truncate -s "$1G" "$file"
  echo "$file"
}

# A tree of 100,000 files of 0 to 4,095 bytes in 100 folders two levels deep, made once.
size_tree() {
  local tree=$bench_base/bench-size-tree
  if [[ ! -d $tree ]]; then
    python3 - "$tree.part" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(1)
for a in range(10):
    for b in range(10):
        folder = os.path.join(root, str(a), str(b))
        os.makedirs(folder)
        for i in range(1000):
            with open(os.path.join(folder, "file%04d.dat" % i), "wb") as f:
                f.write(b"x" * random.randrange(4096))
PY
    mv "$tree.part" "$tree"
  fi
  echo "$tree"
}

# A Unix path as Wine sees it through drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs a command on a private X display with a window manager (the native end-to-end tests'
# desktop), without the accessibility bridge, which the program does not need and which
# would add its own work to every change of a box.
with_desktop() {
  TARNIX_LINUX_E2E_TIME_LIMIT=${TARNIX_LINUX_E2E_TIME_LIMIT:-3600} \
    bash tests/linux/run-under-x.sh env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM=xcb "$@"
}

# Builds the Windows program and its long-work benchmark for the build scripts/wine-env.sh
# picks (the shipped 32-bit one where 32-bit processes run).
build_wine_bench() {
  # shellcheck source=wine-env.sh
  . scripts/wine-env.sh
  cmake --preset "$TARNIX_PRESET" >/dev/null
  cmake --build --preset "$TARNIX_PRESET" --target Tarnix long_drop_bench >/dev/null
  wine_bench=$PWD/build/$TARNIX_PRESET/bench/wine/long_drop_bench.exe
  wine_tarnix=$PWD/build/$TARNIX_PRESET/Tarnix.exe
}

# Runs the long-work benchmark under Wine (its arguments after --tarnix), prints what it
# printed, and keeps its last line of figures in wine_figures.
run_wine_bench() {
  local out
  # A Windows program ends its lines with CR LF.
  out=$(TARNIX_E2E_TIME_LIMIT=${TARNIX_E2E_TIME_LIMIT:-3600} \
    TARNIX_E2E_ARTIFACTS=${TARNIX_E2E_ARTIFACTS:-$PWD/build/$TARNIX_PRESET/bench-artifacts} \
    bash tests/e2e/run-under-wine.sh "$wine_bench" "--tarnix=$wine_tarnix" "$@" | tr -d '\r') || {
    echo "$out"
    return 1
  }
  echo "$out" | grep -v '^figures ' | grep -v '^run-under-wine:' || true
  wine_figures=$(echo "$out" | grep '^figures ' | tail -n 1)
}

# One figure of wine_figures (or of the line given).
figure() { tr ' ' '\n' <<<"${2:-$wine_figures}" | awk -F= -v k="$1" '$1 == k { print $2 }'; }

# 1234567 as 1,234,567.
grouped() { echo "$1" | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/' -e 'ta'; }

# Builds the native drop benchmark (the real dialog over the Qt back end); its path in $native.
build_native_bench() {
  cmake --preset linux >/dev/null
  cmake --build --preset linux --target drop_bench_native >/dev/null
  # shellcheck disable=SC2034 # for the script that sources this
  native=$PWD/build/linux/bench/native/drop_bench_native
}

# A scratch folder in $work, removed when the script ends.
make_work_folder() {
  work=$(mktemp -d)
  # shellcheck disable=SC2064 # the folder's name is fixed now
  trap "rm -rf '$work'" EXIT
}
