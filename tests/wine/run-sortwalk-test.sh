#!/usr/bin/env bash
# Makes the trees the Windows walk test reads and runs the test program under Wine on them
# (../e2e/run-under-wine.sh), then removes them:
#
#   run-sortwalk-test.sh PROGRAM.exe [ARGUMENTS...]
#
# The trees hold what only the Unix side can make: symbolic links (a loop to the tree itself,
# one to a parent, one to a file, one to nowhere), which Wine shows as reparse points, and a
# folder without permissions. Run as root, the program runs without the capabilities that
# override file modes (dropped from the bounding set too, or root's next program would get
# them back), so that the folder really cannot be read.
set -u
program=$1
shift
here=$(dirname -- "$(realpath -- "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnix-sortwalk.XXXXXX") || exit 2
trap 'chmod -R u+rwx -- "$work"; rm -rf -- "$work"' EXIT

t=$work/tree
mkdir -p "$t/empty" "$t/img" "$t/sub/deeper" "$t/locked"
for f in v18.txt v1A.txt .hidden img/10.png img/2.png img.txt sub/Z.txt sub/deeper/a.txt locked/secret.txt; do
    echo x >"$t/$f"
done
ln -s v18.txt "$t/link-to-file"
ln -s nowhere "$t/broken"
ln -s . "$t/loop"
ln -s .. "$t/sub/back"
chmod 000 "$t/locked"

# Deeper than MAX_PATH: ten levels of 50 characters.
d=$work/deep
for _ in $(seq 10); do d=$d/$(printf 'd%.0s' $(seq 50)); done
mkdir -p "$d" && echo x >"$d/bottom.txt"

# Large enough that a cancel lands in the middle: 20,000 files in 100 folders.
/usr/bin/python3 - "$work/big" <<'PY'
import os, sys
for f in range(100):
    folder = os.path.join(sys.argv[1], "folder %d" % f)
    os.makedirs(folder)
    for n in range(200):
        open(os.path.join(folder, "file %d" % n), "w").close()
PY

windows() { echo "Z:${1//\//\\}"; }
args=(--tree="$(windows "$t")" --deep="$(windows "$work/deep")" --big="$(windows "$work/big")")
if [[ $(id -u) == 0 ]]; then
    setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search \
        bash "$here/../e2e/run-under-wine.sh" "$program" "$@" "${args[@]}" --expect-unreadable
else
    bash "$here/../e2e/run-under-wine.sh" "$program" "$@" "${args[@]}" --expect-unreadable
fi
