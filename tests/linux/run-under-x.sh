#!/usr/bin/env bash
# Runs one test command on a private X display with a desktop around it, and exits with the
# command's exit code. Used by CTest for every native Linux end-to-end test:
#
#   run-under-x.sh COMMAND [ARGUMENTS...]
#
# The desktop: Xvfb (a free display, picked by Xvfb itself), a private session bus
# (dbus-run-session), the accessibility bus (at-spi-bus-launcher) so that AT-SPI clients see
# Qt programs, and a window manager (openbox) for focus, stacking and size hints. The command
# gets DISPLAY, DBUS_SESSION_BUS_ADDRESS, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, a private
# XDG_RUNTIME_DIR (mode 0700) and private XDG config and data folders, so that nothing from
# the user's desktop or settings takes part. The desktop's own output goes to log files, shown
# when the command fails. Everything started here is ended on the way out: the session's
# processes as one process group, Xvfb by its pid; the work folder is removed.
#
# Environment (all optional):
#   TARNIX_LINUX_E2E_TIME_LIMIT  seconds the command may run (default 240); keep it below the
#                                CTest TIMEOUT so that the clean-up here still runs
#   TARNIX_LINUX_E2E_KEEP=1      keep the work folder (logs) for a look afterwards
#   TARNIX_LINUX_E2E_WORKDIR     where the work folder goes (default $TMPDIR or /tmp)
set -u

# Second stage, on the session bus that the first stage started: the accessibility bus and the
# window manager around the command.
if [[ ${1:-} == --on-session-bus ]]; then
    shift
    work=$TARNIX_LINUX_E2E_WORK
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 </dev/null &
    launcher=$!
    openbox >"$work/openbox.log" 2>&1 </dev/null &
    openbox=$!
    # Ready when the launcher owns its name on the session bus and the window manager has
    # claimed the screen (it then names itself on the root window). Asking the launcher
    # itself before it owns the name would make the bus start a second one on demand.
    ready=0
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
               org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
               grep -q 'boolean true' &&
           xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            ready=1
            break
        fi
        sleep 0.1
    done
    if [[ $ready == 1 ]]; then
        "$@" >&"$TARNIX_LINUX_E2E_STDOUT" 2>&"$TARNIX_LINUX_E2E_STDERR"
        rc=$?
    else
        echo "run-under-x: the accessibility bus or the window manager did not start" \
            >&"$TARNIX_LINUX_E2E_STDERR"
        rc=2
    fi
    kill "$openbox" "$launcher" 2>/dev/null
    wait "$openbox" "$launcher" 2>/dev/null
    exit "$rc"
fi

if [[ $# -lt 1 ]]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi

time_limit=${TARNIX_LINUX_E2E_TIME_LIMIT:-240}
for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-under-x: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TARNIX_LINUX_E2E_WORKDIR:-${TMPDIR:-/tmp}}/tarnix-linux-e2e.XXXXXX") || exit 2
xvfb_pid=
session=

exec {stdout}>&1 {stderr}>&2

cleanup() {
    local rc=$?
    trap - EXIT INT TERM HUP
    exec 1>&"$stdout" 2>&"$stderr"
    # The session is its own process group: the bus, the programs it started on demand, the
    # window manager, the command and whatever the command left behind.
    if [[ -n $session ]]; then
        kill -TERM -- "-$session" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 -- "-$session" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$session" 2>/dev/null
        wait "$session" 2>/dev/null
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    if [[ ${TARNIX_LINUX_E2E_KEEP:-0} == 1 ]]; then
        echo "run-under-x: kept $work" >&2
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
    for log in "$work"/*.log; do
        if [[ -s $log ]]; then
            echo "--- $(basename "$log") (last 40 lines) ---"
            tail -n 40 -- "$log"
        fi
    done
}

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
    echo "run-under-x: Xvfb did not start" >&2
    show_logs >&2
    exit 2
fi

mkdir -m 0700 -- "$work/runtime" "$work/config" "$work/data"
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export TARNIX_LINUX_E2E_WORK="$work"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER

# setsid makes the session the leader of a new process group (a background job of this
# non-interactive shell is no group leader, so setsid keeps its pid): the clean-up ends the
# group. The buses' output and that of the programs they start on demand (dbus-daemon's
# harmless "Failed to set fd limit", the registry's greeting) go to a log; the command gets
# this script's standard output and error back.
export TARNIX_LINUX_E2E_STDOUT=$stdout TARNIX_LINUX_E2E_STDERR=$stderr
start=$SECONDS
setsid timeout -k 10 "$time_limit" dbus-run-session -- \
    bash "$0" --on-session-bus "$@" </dev/null >>"$work/session.log" 2>&1 &
session=$!
wait "$session"
rc=$?
session_done=$session
session=
# Processes the session left (started on demand by a bus, say) still belong to its group.
if kill -0 -- "-$session_done" 2>/dev/null; then
    session=$session_done
fi
echo "run-under-x: exited with $rc after $((SECONDS - start))s on display :$display"
if [[ $rc == 124 || $rc == 137 ]]; then
    echo "run-under-x: stopped after the time limit of ${time_limit}s"
fi
if [[ $rc != 0 ]]; then
    show_logs
fi
exit "$rc"
