#!/usr/bin/env bash
# Checks the shipped executable: a 32-bit GUI program for Windows 7 SP1 and later (its PE
# header, its manifest, and DLLs that every Windows 7 has), hardened as far as the toolchain
# allows, without debug information, with its manual and the manual's picture beside it.
set -euo pipefail
exe=$1
fail() { echo "check-exe: $*" >&2; exit 1; }

file "$exe" | grep -q 'PE32 executable (GUI) Intel 80386' || fail "$exe is not a 32-bit Windows GUI program: $(file -b "$exe")"
headers=$(i686-w64-mingw32-objdump -p "$exe")

# Windows 7 (6.1) is the oldest system the header names: Windows does not start a program
# whose header names a newer one.
for field in MajorOSystemVersion=6 MinorOSystemVersion=1 MajorSubsystemVersion=6 MinorSubsystemVersion=1; do
  got=$(awk -v name="${field%=*}" '$1 == name {print $2}' <<<"$headers")
  [ "$got" = "${field#*=}" ] || fail "$exe's ${field%=*} is '$got', not ${field#*=} (Windows 7)"
done

# Only DLLs of the system that every Windows 7 SP1 has.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|shlwapi|comdlg32|comctl32|ole32|oleaut32|bcrypt|version|uxtheme|msvcrt)\.dll$'
while read -r dll; do
  echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dlls" || fail "$exe needs a DLL that Windows 7 does not ship: $dll"
done < <(awk '/DLL Name:/ {print $3}' <<<"$headers")
# Functions of later systems that the program or its toolchain's libraries could reach for:
# imported by name, they would keep the program from starting on Windows 7. The program looks
# the per-monitor DPI ones up at run time instead.
newer='^(GetDpiForWindow|GetDpiForSystem|GetSystemMetricsForDpi|AdjustWindowRectExForDpi|SystemParametersInfoForDpi|SetDialogDpiChangeBehavior|SetThreadDpiAwarenessContext|GetDpiForMonitor|GetSystemTimePreciseAsFileTime|CreateFile2|GetCurrentThreadStackLimits|SetThreadDescription|WaitOnAddress|WakeByAddressSingle|WakeByAddressAll)$'
imported=$(awk '/DLL Name:/ {dll = 1; next} dll && NF == 3 && $1 ~ /^[0-9a-f]+$/ {print $3}' <<<"$headers")
found=$(grep -E "$newer" <<<"$imported" || true)
[ -z "$found" ] || fail "$exe imports functions Windows 7 lacks: $(echo $found)"

# The manifest: the systems it names, exactly Windows 7, 8, 8.1 and 10 (and 11, which has
# 10's), and DPI awareness per monitor (v2) where Windows has it, for the screen elsewhere.
expected_os='{1f676c76-80e1-4239-95bb-83d0f6d0da78} {35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'
os=$(grep -ao '<supportedOS Id="{[0-9a-fA-F-]*}"/>' "$exe" | grep -o '{[^}]*}' | tr 'A-F' 'a-f' | sort | tr '\n' ' ')
[ "$os" = "$expected_os " ] || fail "$exe's manifest names the systems '$os', not Windows 7, 8, 8.1 and 10: '$expected_os'"
grep -aq '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' "$exe" ||
  fail "$exe's manifest lacks dpiAware true (the screen's DPI on Windows 7 to 10 1511)"
grep -aq '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, System</dpiAwareness>' "$exe" ||
  fail "$exe's manifest lacks dpiAwareness PerMonitorV2, System"

# Hardening: ASLR (a relocatable image that keeps its relocations), DEP, and no structured
# exception handlers (declared in the header, and none registered by the code, which would
# write the thread's handler chain at %fs:0).
for flag in DYNAMIC_BASE NX_COMPAT NO_SEH; do
  grep -Eq "^[[:space:]]+$flag\$" <<<"$headers" || fail "$exe's header lacks $flag"
done
! grep -q 'relocations stripped' <<<"$headers" || fail "$exe has no relocations: ASLR cannot move it"
relocations=$(awk '/Base Relocation Directory/ {print $3}' <<<"$headers")
[ -n "$relocations" ] && [ "$((16#$relocations))" -gt 0 ] || fail "$exe has an empty relocation table"
if i686-w64-mingw32-objdump -d "$exe" | grep -Eq ',%fs:0x0$'; then
  fail "$exe registers a structured exception handler but its header says it has none (NO_SEH)"
fi

debug=$(i686-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
[ -z "$debug" ] || fail "$exe carries debug information: $debug"
for file in Tarnix.html tarnix-window.png; do
  [ -f "$(dirname "$exe")/$file" ] || fail "$file is not beside $exe"
done
echo "check-exe: $exe is a static 32-bit GUI program for Windows 7 SP1 and later (system DLLs only, ASLR, DEP, no SEH handlers) without debug information; manual present"
