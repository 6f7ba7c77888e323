#!/usr/bin/env bash
# Installs what building and testing Tarnix needs on Debian 12, as root.
# Packages already present are left alone; apt runs only when one is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  # The C++ files' format and lint, which the test command checks (clang-format and clang-tidy 14).
  clang-format clang-tidy
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-i686
  wine wine64 wine32:i386 fonts-wine
  # Digests: OpenSSL's libcrypto natively, zlib's CRC-32 natively and linked into the exe.
  libssl-dev zlib1g-dev libz-mingw-w64-dev
  xvfb x11-utils xdotool xclip imagemagick procps psmisc file locales
  # The native Linux build (Qt 6 Widgets; Qt SVG draws the icon) and its end-to-end harness: a
  # window manager, the session and accessibility buses, AT-SPI from Python, a GTK drag source,
  # pytest.
  qt6-base-dev qt6-svg-dev libxcb1-dev libgl-dev fonts-dejavu-core openbox xterm dbus at-spi2-core python3-pyatspi
  python3-gi gir1.2-gtk-3.0 python3-pytest desktop-file-utils
  # The same program as a Wayland client: a headless compositor and Qt's Wayland back end.
  weston qt6-wayland
  # The packages users get: the Debian package's dependencies (dpkg-shlibdeps) and Debian's
  # checks of it (lintian, appstreamcli); unzip for the Windows zip's test.
  dpkg-dev lintian appstream unzip
  # xxHash for the text fingerprint (the Windows build uses its vendored header).
  libxxhash-dev
  # hardening-check (Debian's devscripts), which checks the packaged program.
  devscripts
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages need root: run this as root (or with sudo)." >&2
  exit 1
fi
# wine32 is an i386 package: its architecture must be known to dpkg first.
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
