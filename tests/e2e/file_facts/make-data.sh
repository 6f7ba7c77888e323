#!/usr/bin/env bash
# Makes the files whose digests the Win32 file facts test checks, and writes what the
# system's tools say of each (md5sum, sha1sum, sha256sum, sha512sum, Python's zlib.crc32)
# to expected.txt, one file a line: name, size and the five digests, separated by tabs; and
# a small tree with a symbolic link to a folder (linked/).
#
#   make-data.sh FOLDER
set -euo pipefail
out=$1
rm -rf -- "$out"
mkdir -p -- "$out/files"
cd -- "$out/files"
: >empty
printf abc >abc
printf 'The quick brown fox jumps over the lazy dog\n' >text
# Around the back end's 256 KiB read: one buffer, one byte more, several.
head -c 262144 /dev/urandom >one-buffer
head -c 262145 /dev/urandom >buffer-and-one
head -c 786425 /dev/urandom >several-buffers
head -c 1000003 /dev/zero >zeros
printf 'x' >'caf'$'\xc3\xa9'' '$'\xce\xa9''.bin'
for f in *; do
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$f" "$(stat -c %s -- "$f")" \
        "$(md5sum -- "$f" | cut -d' ' -f1)" "$(sha1sum -- "$f" | cut -d' ' -f1)" \
        "$(sha256sum -- "$f" | cut -d' ' -f1)" "$(sha512sum -- "$f" | cut -d' ' -f1)" \
        "$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$f")"
done >../expected.txt.new
mv ../expected.txt.new ../expected.txt
# A tree with a link to a folder made on the Unix side, which Wine shows on drive Z: as a
# reparse point.
mkdir -p ../linked/sub
head -c 10 /dev/zero >../linked/a.txt
head -c 1000 /dev/zero >../linked/sub/b.bin
ln -s sub ../linked/link-to-sub
