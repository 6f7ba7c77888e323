#!/usr/bin/env bash
# Checks the shipped executable: a 32-bit GUI program that needs no DLLs
# beyond the system's own and no debug information, with its manual and the
# manual's picture beside it.
set -euo pipefail
exe=$1
fail() { echo "check-exe: $*" >&2; exit 1; }

file "$exe" | grep -q 'PE32 executable (GUI) Intel 80386' || fail "$exe is not a 32-bit Windows GUI program: $(file -b "$exe")"
# bcrypt.dll: the system's CNG digests, in every Windows since Vista; shlwapi.dll: the shell's
# natural order of names (StrCmpLogicalW), in every Windows since XP.
system_dlls='^(kernel32|user32|gdi32|shell32|shlwapi|comdlg32|ole32|msvcrt|advapi32|comctl32|bcrypt)\.dll$'
while read -r dll; do
  echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dlls" || fail "$exe needs a DLL that Windows does not ship: $dll"
done < <(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}')
debug=$(i686-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
[ -z "$debug" ] || fail "$exe carries debug information: $debug"
for file in Tarnix.html tarnix-window.png; do
  [ -f "$(dirname "$exe")/$file" ] || fail "$file is not beside $exe"
done
echo "check-exe: $exe is a static 32-bit GUI program without debug information; manual present"
