#!/usr/bin/env bash
# Installs what is missing, builds Tarnix and starts it: on Linux the native program (Qt),
# with --wine the Windows program (Tarnix.exe) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

no_display() {
  cat >&2 <<TEXT
Tarnix is built ($1), but there is no display to show its window.
Run this from a desktop session (DISPLAY set), or with a virtual display:
  xvfb-run -a scripts/start.sh $2
TEXT
  exit 1
}

scripts/install-deps.sh

if [ "${1:-}" != --wine ]; then
  cmake --preset linux >/dev/null && cmake --build --preset linux --target tarnix
  [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || no_display build/linux/tarnix ""
  echo "Starting the native program; scripts/start.sh --wine starts the Windows program under Wine."
  exec build/linux/tarnix
fi

. scripts/wine-env.sh
cmake --preset win32 >/dev/null && cmake --build --preset win32
[ "$TARNIX_PRESET" = win32 ] || { cmake --preset win64 >/dev/null && cmake --build --preset win64 --target Tarnix; }
[ -n "${DISPLAY:-}" ] || no_display build/win32/Tarnix.exe --wine
[ "$TARNIX_PRESET" = win32 ] || echo "This kernel cannot run 32-bit programs: starting the 64-bit build of the same program."
export WINEDEBUG=${WINEDEBUG:--all}
# The prefix exists once wineboot has run; then it gets Wine's fonts (caption buttons).
"$TARNIX_WINE" wineboot >/dev/null 2>&1 || true
scripts/link-wine-fonts.sh "${WINEPREFIX:-$HOME/.wine}"
exec "$TARNIX_WINE" "build/$TARNIX_PRESET/Tarnix.exe"
