#!/usr/bin/env bash
# Checks the Debian package that cpack made, without installing it: its control fields (the
# project's version, dependencies computed from the program's libraries, a terminal
# recommended), its files, Debian's own check (lintian), the program's hardening
# (hardening-check) and the AppStream and desktop entry validators on the files as packaged.
#
#   check-deb.sh PACKAGE.deb VERSION APP_ID
set -euo pipefail
deb=$1 version=$2 app_id=$3
fail() { echo "check-deb: $*" >&2; exit 1; }
[[ -f $deb ]] || fail "$deb is missing: cpack did not make it"
field() { dpkg-deb --field "$deb" "$1"; }

# The file is named as Debian names packages, from the fields it holds.
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "tarnix_${version}_${arch}.deb" ]] || fail "named $(basename "$deb")"
[[ $(field Package) == tarnix ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not the project's $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Recommends) == "x-terminal-emulator | xterm" ]] || fail "Recommends: $(field Recommends)"
# Computed by dpkg-shlibdeps from the libraries the program links, with their versions.
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libxxhash0; do
  [[ ", $depends," =~ ", $library (>= "[^\)]+")," ]] || fail "Depends lacks $library: $depends"
done

expected="./usr/bin/tarnix
./usr/share/applications/$app_id.desktop
./usr/share/doc/tarnix/Tarnix.html
./usr/share/doc/tarnix/changelog.gz
./usr/share/doc/tarnix/copyright
./usr/share/doc/tarnix/tarnix-window-linux.png
./usr/share/doc/tarnix/tarnix-window.png
./usr/share/icons/hicolor/16x16/apps/tarnix.png
./usr/share/icons/hicolor/32x32/apps/tarnix.png
./usr/share/icons/hicolor/48x48/apps/tarnix.png
./usr/share/icons/hicolor/64x64/apps/tarnix.png
./usr/share/man/man1/tarnix.1.gz
./usr/share/metainfo/$app_id.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
[[ $files == "$expected" ]] || fail "files:
$files
expected:
$expected"
# Owned by root, as Debian wants.
[[ -z $(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$2 != "root/root"') ]] || fail "files not owned by root"

# Lintian: no error and no warning. It prints what it finds (and its informational tags,
# listed in the README's packaging notes). --allow-root: the test command runs as root.
lintian --allow-root --display-info --fail-on error,warning "$deb" || fail "lintian found errors or warnings"

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
dpkg-deb -x "$deb" "$work"

# Built with Debian's hardening flags: each of these features found in the packaged program.
# (Control flow protection is not asked: Debian 12's C start files carry no such mark, so no
# program linked with them has it.)
hardening=$(hardening-check --nocfprotection "$work/usr/bin/tarnix") || fail "hardening-check: $hardening"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
  "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$hardening" || fail "hardening-check: $feature is not yes: $hardening"
done
# No section that only a compiler's version fills.
! readelf -S "$work/usr/bin/tarnix" | grep -q '\.comment' || fail "the program keeps its .comment section"
appstreamcli validate --no-net "$work/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate failed"
grep -Eq "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" \
  "$work/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo's release is not $version"
desktop=$(desktop-file-validate "$work/usr/share/applications/$app_id.desktop" 2>&1) &&
  [[ -z $desktop ]] || fail "desktop-file-validate: $desktop"
echo "check-deb: $(basename "$deb") is right"
