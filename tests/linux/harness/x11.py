"""The X display: windows found by title and process, their geometry and size hints, the
pointer, and screenshots, through xdotool, xprop and ImageMagick."""
import re
import subprocess

from .wait import wait_until

COMMAND_TIMEOUT = 10


def run(*command):
    """Runs a tool and returns its standard output; raises on failure or after a bound."""
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=COMMAND_TIMEOUT).stdout


def windows(name, pid=None):
    """The ids of the visible windows titled exactly `name` (of process `pid` if given)."""
    command = ["xdotool", "search", "--onlyvisible"]
    if pid is not None:
        # Both conditions: xdotool's default is either of them.
        command += ["--all", "--pid", str(pid)]
    command += ["--name", "^" + re.escape(name) + "$"]
    result = subprocess.run(command, capture_output=True, text=True, timeout=COMMAND_TIMEOUT)
    return [int(line) for line in result.stdout.split()]


def instance_windows(instance):
    """The ids of the visible windows whose WM_CLASS instance name is `instance`, e.g.
    "xterm" (whose class is XTerm, or UXTerm when started as uxterm)."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                             "^" + re.escape(instance) + "$"],
                            capture_output=True, text=True, timeout=COMMAND_TIMEOUT)
    return [int(line) for line in result.stdout.split()]


def wait_for_instance_window(instance, timeout=10):
    """The one visible window whose WM_CLASS instance name is `instance`, once it is shown."""
    found = wait_until(lambda: instance_windows(instance), f"a window of {instance!r}", timeout)
    assert len(found) == 1, f"{len(found)} windows of {instance!r}"
    return found[0]


def wait_for_window(name, pid=None, timeout=10):
    """The one visible window titled `name` (of process `pid`), once it is shown."""
    found = wait_until(lambda: windows(name, pid), f"a window titled {name!r}", timeout)
    assert len(found) == 1, f"{len(found)} windows titled {name!r}"
    return found[0]


def geometry(window):
    """(x, y, width, height) of a window's client area on the screen. (xdotool's
    getwindowgeometry adds the window manager's frame offsets twice; xwininfo does not.)"""
    text = run("xwininfo", "-id", str(window))
    def value(label):
        return int(re.search(rf"{label}:\s+(-?\d+)", text).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
            value("Width"), value("Height"))


def frame(window):
    """(x, y, width, height) of a window with the window manager's frame around it."""
    x, y, width, height = geometry(window)
    text = run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    match = re.search(r"= (\d+), (\d+), (\d+), (\d+)", text)
    left, right, top, bottom = (int(n) for n in match.groups()) if match else (0, 0, 0, 0)
    return x - left, y - top, width + left + right, height + top + bottom


def title(window):
    return run("xdotool", "getwindowname", str(window)).rstrip("\n")


def size_hints(window):
    """The minimum and maximum sizes a window asks its window manager for, as
    {"minimum": (w, h), "maximum": (w, h)}, each present only if the window sets it."""
    text = run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
    hints = {}
    for kind in ("minimum", "maximum"):
        match = re.search(rf"program specified {kind} size: (\d+) by (\d+)", text)
        if match:
            hints[kind] = (int(match.group(1)), int(match.group(2)))
    return hints


def move_window(window, x, y):
    """Moves a window's frame (the window manager's, around it) to (x, y) on the screen."""
    run("xdotool", "windowmove", str(window), str(x), str(y))
    wait_until(lambda: frame(window)[:2] == (x, y), f"window {window} at {x},{y}")


def activate(window):
    """Raises a window and gives it the keyboard focus, through the window manager."""
    run("xdotool", "windowactivate", "--sync", str(window))


def click(point):
    """A left click at `point` on the screen."""
    run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")


def type_text(text):
    """Types `text` into the window that has the keyboard focus, key by key."""
    run("xdotool", "type", "--delay", "20", text)


def drag_pointer(start, end, steps=10, pause=0.1):
    """Presses the left button at `start`, moves to `end` in `steps` steps with a pause
    after each, and releases it there. Toolkits notice a drag only from several motion
    events: a single jump from source to target starts none."""
    commands = ["mousemove", str(start[0]), str(start[1]), "mousedown", "1"]
    for step in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * step // steps
        y = start[1] + (end[1] - start[1]) * step // steps
        commands += ["sleep", str(pause), "mousemove", str(x), str(y)]
    commands += ["sleep", str(pause), "mouseup", "1"]
    run("xdotool", *commands)


def screenshot(path, area=None):
    """Writes the screen (or the (x, y, width, height) `area` of it) to an image file; the
    extension picks the format."""
    command = ["import", "-window", "root"]
    if area is not None:
        x, y, width, height = area
        command += ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
    run(*command, str(path))


def pixels(area):
    """The (x, y, width, height) `area` of the screen as raw RGB bytes, 8 bits a channel,
    row by row: to compare two moments' pictures exactly, or to look for a colour."""
    x, y, width, height = area
    return subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                           "+repage", "-depth", "8", "rgb:-"], check=True, capture_output=True,
                          timeout=COMMAND_TIMEOUT).stdout


def colour_count(path):
    """How many different colours an image holds: a blank or unpainted capture has one or two."""
    return int(run("identify", "-format", "%k", str(path)))


def close_button(window):
    """The centre of the close button the window manager draws in the window's title bar: of
    the small square windows in the frame above the window, the rightmost (openbox's title
    layout ends with it: NLIMC)."""
    frame_id = re.search(r"Parent window id: (0x[0-9a-f]+)",
                         run("xwininfo", "-tree", "-id", str(window))).group(1)
    _, top, _, _ = geometry(window)
    buttons = []
    for line in run("xwininfo", "-tree", "-id", frame_id).splitlines():
        match = re.search(r"\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$", line)
        if match:
            width, height, x, y = (int(n) for n in match.groups())
            if width == height and 8 <= width <= 24 and y + height <= top:
                buttons.append((x + width // 2, y + height // 2))
    assert buttons, "no buttons in the title bar"
    return max(buttons)
