#!/usr/bin/env bash
# Makes what the drop tests need that only the Unix side can make: files and folders without
# permissions, symbolic links (Wine shows a link to a folder as a reparse point), sparse
# files that take no disk; run-under-wine.sh runs it (TARNIX_E2E_FILES_SCRIPT) into a fresh
# folder of each run, so the tests may change what they find.
#
#   make-unix-files.sh FOLDER
set -euo pipefail
out=$1
mkdir -p -- "$out"
cd -- "$out"

# Unreadable: a file of mode 000, and a folder of mode 000 with a file inside.
mkdir -p facts/locked
printf 'secret\n' >facts/unreadable.txt
printf 'inside\n' >facts/locked/inside.txt
chmod 000 facts/unreadable.txt facts/locked

# Long work: sparse files of zeros, read at the speed of memory. The smaller one is hashed to
# the end; its digest is what sha256sum says here.
mkdir -p long
truncate -s 4G long/big.bin
truncate -s 512M long/medium.bin
sha256sum long/medium.bin | cut -d' ' -f1 >long/medium.sha256

# A tree to list: nested folders, an empty one, a folder and files of the same stem, a link
# to an ancestor (a loop if entered), a folder without permissions. The test hides
# hidden.txt itself (Wine keeps the attribute in an extended attribute).
t=tree
mkdir -p "$t/empty" "$t/img" "$t/sub/deeper" "$t/locked"
for f in a2.txt A3.txt a10.txt b.txt .dotfile hidden.txt img/10.png img/2.png 'img b.txt' img.txt \
         sub/y.txt sub/deeper/z.txt locked/secret.txt; do
    printf '%s\n' "$f" >"$t/$f"
done
ln -s .. "$t/sub/back"
chmod 000 "$t/locked"

# Large enough that a walk lasts well past the progress window's half second, even on a fast
# machine: 20,000 files in 10,100 folders (each folder costs the walk more than a file).
/usr/bin/python3 - big <<'PY'
import os, sys
for f in range(100):
    for g in range(100):
        folder = os.path.join(sys.argv[1], "folder %d" % f, "sub %d" % g)
        os.makedirs(folder)
        for n in range(2):
            open(os.path.join(folder, "file %d" % n), "w").close()
PY
