#!/usr/bin/env bash
# Installs the Debian package on this machine as a user does (apt-get install ./file.deb),
# drives the installed program on a private desktop (tests/linux/installed_test.py: its
# window, its desktop entry and icons where the desktop looks, its manual), then purges the
# package and checks that none of its files stay and that the machine's packages are as they
# were. A machine where tarnix is already installed (or known to dpkg at all) is left alone:
# the test is skipped. Needs root; skipped without.
#
#   install-deb.sh PACKAGE.deb APP_ID
#
# Exit codes: 0 passed, 1 failed, 77 skipped.
set -uo pipefail
deb=$(realpath -- "$1") app_id=$2
here=$(dirname -- "$(realpath -- "$0")")
linux_tests=$here/../linux
skip() { echo "install-deb: skipped: $*"; exit 77; }
fail() { echo "install-deb: $*" >&2; exit 1; }

[[ -f $deb ]] || fail "$deb is missing: cpack did not make it"
[[ $(id -u) == 0 ]] || skip "installing a package needs root"
# One install test at a time on this machine (another work tree may run its own).
exec {lock}>/tmp/tarnix-install-test.lock
flock -w 900 "$lock" || fail "another install test held the lock for 15 minutes"

state=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' tarnix 2>/dev/null)
if [[ -n $state && $state != "un "* ]]; then
  skip "tarnix is already known to dpkg ($state): the machine is left as it is"
fi

# The installed packages with their versions and states, to compare afterwards.
packages() { dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | LC_ALL=C sort; }
before=$(packages)
apt_options=(-y -q -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive

installed=0
owned=()
# Purges the package and whatever apt installed along with it, so the machine's packages
# are as they were; runs on every way out once the install began.
restore() {
  [[ $installed == 1 ]] || return 0
  installed=0
  apt-get purge "${apt_options[@]}" tarnix >"$work/purge.log" 2>&1 ||
    { cat -- "$work/purge.log"; echo "install-deb: apt-get purge tarnix failed" >&2; return 1; }
  local added
  added=$(LC_ALL=C comm -13 <(cut -d' ' -f1 <<<"$before" | LC_ALL=C sort) \
                            <(packages | cut -d' ' -f1 | LC_ALL=C sort))
  if [[ -n $added ]]; then
    echo "install-deb: purging what apt installed with tarnix: $added"
    apt-get purge "${apt_options[@]}" $added >>"$work/purge.log" 2>&1
  fi
}
work=$(mktemp -d)
finish() {
  local rc=$?
  restore || rc=1
  rm -rf -- "$work"
  exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "install-deb: apt-get install $deb"
installed=1
if ! apt-get install "${apt_options[@]}" "$deb" >"$work/install.log" 2>&1; then
  cat -- "$work/install.log"
  fail "apt-get install failed"
fi
[[ $(dpkg-query -W -f='${db:Status-Abbrev}${Version}' tarnix) == "ii $(dpkg-deb -f "$deb" Version)" ]] ||
  fail "tarnix is not installed after apt-get install"
mapfile -t owned < <(dpkg-query -L tarnix)

# The installed program on a private desktop (Xvfb, a window manager, the session buses).
(cd "$linux_tests" && TARNIX_APP_ID=$app_id PYTHONDONTWRITEBYTECODE=1 \
   bash run-under-x.sh /usr/bin/python3 -m pytest -p no:cacheprovider -v installed_test.py \
   --program=/usr/bin/tarnix --artifacts="$(dirname -- "$deb")/installed-artifacts") ||
  fail "the installed program failed its tests"

echo "install-deb: apt-get purge tarnix"
restore || fail "purging failed"
state=$(dpkg-query -W -f='${db:Status-Abbrev}' tarnix 2>/dev/null)
[[ -z $state || $state == "un "* ]] || fail "tarnix is still known to dpkg after the purge: $state"
# Nothing of the package stays: each of its paths is gone, or is a folder another package
# owns too (/usr/share/icons/hicolor/16x16/apps, say).
for path in "${owned[@]}"; do
  [[ -e $path || -L $path ]] || continue
  [[ -d $path && ! -L $path ]] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
  fail "$path stayed after the purge"
done
after=$(packages)
[[ $after == "$before" ]] || fail "the machine's packages changed:
$(diff <(echo "$before") <(echo "$after"))"
echo "install-deb: installed, started, found by the desktop and purged without a trace (${#owned[@]} paths)"
