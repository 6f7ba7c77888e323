#!/usr/bin/env bash
# Links Wine's own fonts (Debian's fonts-wine: Marlett, which draws the caption buttons,
# Tahoma and the system bitmap fonts) into a Wine prefix's Fonts folder:
#
#   link-wine-fonts.sh PREFIX
#
# Debian's Wine 8 reads them from there only, and its wineboot puts none there: without
# them every window's caption buttons are drawn as the letters "0 1 r". Fonts the prefix
# already has are left alone.
set -euo pipefail
source=/usr/share/wine/fonts
fonts=$1/drive_c/windows/Fonts
[[ -d $source && -d $fonts ]] || exit 0
for font in "$source"/*; do
    [[ -e $fonts/$(basename -- "$font") ]] || ln -s -- "$font" "$fonts/"
done
