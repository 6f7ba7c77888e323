#!/usr/bin/env bash
# Runs one Windows test program under Wine on a private Xvfb display with a private, fresh
# Wine prefix of the program's architecture, and exits with the program's exit code. Used by
# CTest for every e2e test:
#
#   run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
#
# Wine's own output (wineboot, the server, the program's children) goes to log files, never
# to this script's output: Wine processes inherit it and would keep a CTest pipe open. The
# program's own output is printed when it has ended. Everything started here is ended on
# the way out (the prefix's wineserver -k, Xvfb by its pid), and the work folder removed.
#
# Environment (all optional):
#   TARNIX_E2E_ARTIFACTS  folder for screenshots etc. (default ./e2e-artifacts/PROGRAM);
#                         handed to the program as a Windows path; .bmp files in it are
#                         converted to .png at the end
#   TARNIX_E2E_LANG       LANG for Wine (default C.UTF-8: ANSI code page 1252;
#                         ja_JP.UTF-8 gives code page 932)
#   TARNIX_E2E_TIME_LIMIT seconds the program may run (default 240); keep it below the
#                         CTest TIMEOUT so that the clean-up here still runs
#   TARNIX_E2E_KEEP=1     keep the work folder (prefix and logs) for a look afterwards
#   TARNIX_E2E_WORKDIR    where the work folder goes (default $TMPDIR or /tmp)
#   TARNIX_E2E_TMPFS_DRIVE  a drive letter (e.g. T): mounts a small tmpfs (needs root) and
#                         maps it to that drive in the prefix, a real disk that a test can
#                         fill to provoke failed writes; unmounted on the way out. If the
#                         mount fails, TARNIX_E2E_TMPFS_ERROR tells the program why
#   TARNIX_E2E_TMPFS_SIZE its size (default 64k)
#   TARNIX_E2E_UNZIP      a zip file (a Unix path): unzipped into the prefix's C:\ before the
#                         program starts, as a user unzips a download
#   TARNIX_E2E_FILES_SCRIPT  a script run as `bash SCRIPT DIR` before the program, to make
#                         in DIR (fresh, in the work folder) what only the Unix side can make:
#                         file modes, symbolic links, sparse files. The program finds DIR as
#                         a Windows path in TARNIX_E2E_FILES
#   TARNIX_E2E_NO_DAC=1   run the program without the capabilities that let root override
#                         file modes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, dropped from the
#                         inheritable and the bounding set, or root's next program gets them
#                         back), with a Wine server of its own started the same way (the
#                         server opens the files): a mode-000 file is then unreadable to Wine
#                         as to any user. Only the program's run; the prefix is made before.
#                         Not root: nothing to drop. If it cannot be done,
#                         TARNIX_E2E_NO_DAC_ERROR tells the program why
#   TARNIX_WINE           the Wine loader (default: /usr/lib/wine/wine for a 32-bit program,
#                         /usr/lib/wine/wine64 for a 64-bit one; CMake sets it per build)
#   TARNIX_WINESERVER     its server (default /usr/lib/wine/wineserver, which picks one)
#   WINEARCH              the prefix's architecture (default: the program's, win32 or win64)
set -u

if [[ $# -lt 1 ]]; then
    echo "usage: $0 PROGRAM.exe [ARGUMENTS...]" >&2
    exit 2
fi
program=$(realpath -- "$1")
shift
name=$(basename -- "$program" .exe)

command -v file >/dev/null || { echo "run-under-wine: file is missing" >&2; exit 2; }
# The program's architecture decides the loader and the prefix: a 32-bit program runs in a
# 32-bit prefix under the 32-bit loader, as on a 32-bit Windows.
case $(file -b -- "$program") in
    PE32+*) arch=win64 default_wine=/usr/lib/wine/wine64 ;;
    PE32*) arch=win32 default_wine=/usr/lib/wine/wine ;;
    *) echo "run-under-wine: $program is not a Windows program" >&2; exit 2 ;;
esac
wine=${TARNIX_WINE:-$default_wine}
wineserver=${TARNIX_WINESERVER:-/usr/lib/wine/wineserver}
time_limit=${TARNIX_E2E_TIME_LIMIT:-240}
artifacts=$(realpath -m -- "${TARNIX_E2E_ARTIFACTS:-$PWD/e2e-artifacts/$name}")

for tool in "$wine" "$wineserver" Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-under-wine: $tool is missing" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TARNIX_E2E_WORKDIR:-${TMPDIR:-/tmp}}/tarnix-e2e.XXXXXX") || exit 2
xvfb_pid=
tmpfs=
child=
printed=0

# Runs a command in the background and waits for it, so that a signal to this script is
# handled at once (bash runs traps only between foreground commands) and the clean-up can
# end the command. Returns the command's exit code.
run() {
    "$@" &
    child=$!
    wait "$child"
    local rc=$?
    child=
    return "$rc"
}

exec {stdout}>&1 {stderr}>&2

cleanup() {
    local rc=$?
    trap - EXIT INT TERM HUP
    # A signal may arrive inside a redirected command: report to the script's own outputs.
    exec 1>&"$stdout" 2>&"$stderr"
    [[ -n $child ]] && kill "$child" 2>/dev/null
    if [[ -d $work/prefix ]]; then
        WINEPREFIX=$work/prefix "$wineserver" -k >/dev/null 2>&1
        WINEPREFIX=$work/prefix timeout 20 "$wineserver" -w >/dev/null 2>&1
    fi
    [[ -n $child ]] && wait "$child" 2>/dev/null
    # Files made without permissions (TARNIX_E2E_FILES_SCRIPT) can go only once they have some.
    [[ -d $work/files ]] && chmod -R u+rwx -- "$work/files" 2>/dev/null
    # After the prefix's processes, which may hold files open on it.
    if [[ -n $tmpfs ]]; then
        umount -- "$tmpfs" 2>/dev/null || umount -l -- "$tmpfs" 2>/dev/null
    fi
    if [[ $printed == 0 && -s $work/program.log ]]; then
        echo "run-under-wine: interrupted; the program's output so far:"
        cat -- "$work/program.log"
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    if command -v convert >/dev/null; then
        local bmp
        for bmp in "$artifacts"/*.bmp; do
            [[ -f $bmp ]] && convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f -- "$bmp"
        done
    fi
    if [[ ${TARNIX_E2E_KEEP:-0} == 1 ]]; then
        echo "run-under-wine: kept $work" >&2
    else
        rm -rf -- "$work"
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

show_logs() {
    local log
    for log in "$work"/xvfb.log "$work"/wine.log; do
        if [[ -s $log ]]; then
            echo "--- $(basename "$log") (last 40 lines) ---"
            tail -n 40 -- "$log"
        fi
    done
}

mkdir -p -- "$artifacts" && rm -f -- "$artifacts"/*.bmp "$artifacts"/*.png

# A free display: Xvfb picks it and writes its number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 </dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
display=$(tr -dc 0-9 <"$work/display")
if [[ -z $display ]]; then
    echo "run-under-wine: Xvfb did not start" >&2
    show_logs >&2
    exit 2
fi

export DISPLAY=":$display"
export WINEPREFIX="$work/prefix"
export WINEARCH=${WINEARCH:-$arch}
export WINESERVER="$wineserver"   # the loader starts the same server that the clean-up ends
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer in the fresh prefix
export LANG=${TARNIX_E2E_LANG:-C.UTF-8}
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
export TARNIX_E2E_ARTIFACTS="Z:${artifacts//\//\\}"

start=$SECONDS
if ! run "$wine" wineboot -i >"$work/wine.log" 2>&1 </dev/null; then
    echo "run-under-wine: wineboot failed" >&2
    show_logs >&2
    exit 2
fi
# No window manager runs on this display. Wine's X11 driver would wait 2 s for one on every
# window that is hidden (e.g. a dialog that ends) and would leave captions and frames
# undrawn; as unmanaged, undecorated windows Wine draws them itself, as Windows does.
x11='HKCU\Software\Wine\X11 Driver'
if ! run "$wine" reg add "$x11" /v Managed /d N /f >>"$work/wine.log" 2>&1 </dev/null ||
   ! run "$wine" reg add "$x11" /v Decorated /d N /f >>"$work/wine.log" 2>&1 </dev/null; then
    echo "run-under-wine: setting up the X11 driver failed" >&2
    show_logs >&2
    exit 2
fi
# Wine's own fonts, which wineboot leaves out of the prefix (the caption buttons need them).
bash "$(dirname -- "$(realpath -- "$0")")/../../scripts/link-wine-fonts.sh" "$WINEPREFIX" \
    >>"$work/wine.log" 2>&1
if [[ -n ${TARNIX_E2E_TMPFS_DRIVE:-} ]]; then
    letter=$(tr 'A-Z' 'a-z' <<<"${TARNIX_E2E_TMPFS_DRIVE:0:1}")
    mkdir -p -- "$work/tmpfs"
    if mount -t tmpfs -o "size=${TARNIX_E2E_TMPFS_SIZE:-64k}" tmpfs "$work/tmpfs" \
            >>"$work/wine.log" 2>&1; then
        tmpfs=$work/tmpfs
        ln -s -- "$tmpfs" "$WINEPREFIX/dosdevices/$letter:"
        # Wine's mount manager and the shell's folder browser see a drive added after
        # wineboot only once the prefix's server has restarted.
        "$wineserver" -k >>"$work/wine.log" 2>&1
        timeout 20 "$wineserver" -w >>"$work/wine.log" 2>&1
    else
        export TARNIX_E2E_TMPFS_ERROR="mount -t tmpfs failed: $(tail -n 1 -- "$work/wine.log")"
        echo "run-under-wine: $TARNIX_E2E_TMPFS_ERROR" >&2
    fi
fi
if [[ -n ${TARNIX_E2E_UNZIP:-} ]]; then
    if ! unzip -q -- "$TARNIX_E2E_UNZIP" -d "$WINEPREFIX/drive_c" >>"$work/wine.log" 2>&1; then
        echo "run-under-wine: unzip $TARNIX_E2E_UNZIP failed" >&2
        show_logs >&2
        exit 2
    fi
fi
if [[ -n ${TARNIX_E2E_FILES_SCRIPT:-} ]]; then
    mkdir -p -- "$work/files"
    if ! bash "$TARNIX_E2E_FILES_SCRIPT" "$work/files" >>"$work/wine.log" 2>&1; then
        echo "run-under-wine: $TARNIX_E2E_FILES_SCRIPT failed" >&2
        show_logs >&2
        exit 2
    fi
    files=$(realpath -- "$work/files")
    export TARNIX_E2E_FILES="Z:${files//\//\\}"
fi
# Without the capabilities that override file modes: the program and a server of its own.
no_dac=()
if [[ ${TARNIX_E2E_NO_DAC:-0} == 1 && $(id -u) == 0 ]]; then
    if command -v setpriv >/dev/null; then
        "$wineserver" -k >>"$work/wine.log" 2>&1
        timeout 20 "$wineserver" -w >>"$work/wine.log" 2>&1
        no_dac=(setpriv --inh-caps=-dac_override,-dac_read_search
                --bounding-set=-dac_override,-dac_read_search)
    else
        export TARNIX_E2E_NO_DAC_ERROR="setpriv is missing: the program runs as root with every capability"
        echo "run-under-wine: $TARNIX_E2E_NO_DAC_ERROR" >&2
    fi
fi
boot_seconds=$((SECONDS - start))

start=$SECONDS
run timeout -k 10 "$time_limit" "${no_dac[@]}" "$wine" "$program" "$@" >"$work/program.log" 2>&1 </dev/null
rc=$?
cat -- "$work/program.log"
printed=1
echo "run-under-wine: $name exited with $rc ($WINEARCH, prefix ${boot_seconds}s, run $((SECONDS - start))s, display :$display)"
if [[ $rc == 124 || $rc == 137 ]]; then
    echo "run-under-wine: $name was stopped after the time limit of ${time_limit}s"
fi
if [[ $rc != 0 ]]; then
    show_logs
fi
exit "$rc"
