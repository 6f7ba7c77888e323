#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' format (clang-format) and lints the
# program's own code (clang-tidy), builds
# everything and runs every test: unit tests
# (also under AddressSanitizer and UndefinedBehaviorSanitizer), a bounded fuzz
# run, the checks of the shipped 32-bit executable, the native Linux end-to-end
# harness (Qt), the Debian package (made by cpack, checked by lintian, installed
# on this machine, started and purged), and the end-to-end suite that drives the
# real program under Wine on a virtual display, with the Windows zip unzipped and
# run there: the shipped 32-bit build where the kernel runs 32-bit processes, else
# the 64-bit one.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
. scripts/wine-env.sh

step() { printf '\n== %s\n' "$*"; }

step "Format: every tracked C++ file as clang-format (.clang-format) writes it"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

step "Lint: clang-tidy (.clang-tidy) on the program's own code, natively and as the Windows build reads it"
cmake --preset lint >/dev/null
cmake --build --preset lint
cmake --preset lint-win32 >/dev/null
cmake --build --preset lint-win32

step "Unit tests"
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux -LE 'linux-e2e|package'

step "Native Linux end-to-end tests on a virtual display"
ctest --preset linux -L linux-e2e --no-tests=error

step "The Debian package: made, checked by lintian and appstreamcli, installed, started, purged"
ctest --preset linux -L package --no-tests=error

step "Unit tests under the sanitizers, and the fuzz target"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize
scripts/run-fuzz.sh 30

step "The shipped 32-bit program"
cmake --preset win32 >/dev/null
cmake --build --preset win32
scripts/check-exe.sh build/win32/Tarnix.exe

step "End-to-end tests under Wine, and the Windows zip"
if [ "$TARNIX_PRESET" = win32 ]; then
  echo "Testing the shipped 32-bit build/win32/Tarnix.exe under the 32-bit Wine loader."
else
  echo "This kernel cannot run 32-bit processes: testing the 64-bit stand-in build/win64/Tarnix.exe under wine64."
  cmake --preset win64 >/dev/null
  cmake --build --preset win64
fi
ctest --preset "$TARNIX_PRESET"
