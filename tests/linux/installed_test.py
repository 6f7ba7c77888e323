"""Tarnix as the Debian package installs it, on a private desktop: /usr/bin/tarnix shows its
window, the desktop finds its entry and icons where it looks for them and starts the program
from the entry, and Help (F1 and "Web help") opens the installed manual. Run by
tests/package/install-deb.sh while the package is installed, with --program=/usr/bin/tarnix
and the desktop entry's id in TARNIX_APP_ID."""
import os
import stat

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gio, GLib, Gtk  # noqa: E402

from harness import atspi, x11  # noqa: E402
from harness.program import TITLE, Program  # noqa: E402
from harness.wait import wait_until  # noqa: E402

APP_ID = os.environ.get("TARNIX_APP_ID", "")
MANUAL = "/usr/share/doc/tarnix/Tarnix.html"


def test_program_shows_its_window(program, artifacts):
    assert x11.title(program.window) == TITLE
    shot = artifacts / "installed-window.png"
    x11.screenshot(shot, x11.frame(program.window))
    assert x11.colour_count(shot) > 16


def test_desktop_entry_is_where_the_desktop_looks():
    entry = Gio.DesktopAppInfo.new(f"{APP_ID}.desktop")
    assert entry is not None, f"no desktop entry {APP_ID}.desktop on the data path"
    assert entry.get_filename() == f"/usr/share/applications/{APP_ID}.desktop"
    assert GLib.find_program_in_path(entry.get_executable()) == "/usr/bin/tarnix"
    assert entry.get_icon().to_string() == "tarnix"
    # Listed in the desktop's menus.
    assert entry.should_show()
    assert f"{APP_ID}.desktop" in [app.get_id() for app in Gio.AppInfo.get_all()]


def test_icons_are_found_in_the_theme_at_each_size():
    theme = Gtk.IconTheme.get_default()
    for size in (16, 32, 48, 64):
        icon = theme.lookup_icon("tarnix", size, 0)
        assert icon is not None, f"no icon tarnix at {size}"
        assert icon.get_filename() == f"/usr/share/icons/hicolor/{size}x{size}/apps/tarnix.png"


def test_desktop_entry_starts_the_program():
    started = []
    entry = Gio.DesktopAppInfo.new(f"{APP_ID}.desktop")
    # Kept a child of this process (not reaped by GLib), so that the test can wait for it.
    flags = GLib.SpawnFlags.SEARCH_PATH | GLib.SpawnFlags.DO_NOT_REAP_CHILD
    entry.launch_uris_as_manager([], None, flags, None, None,
                                 lambda _info, pid, _data: started.append(pid), None)
    assert len(started) == 1
    pid = started[0]
    try:
        window = x11.wait_for_window(TITLE, pid, timeout=20)
        assert x11.run("xprop", "-id", str(window), "WM_CLASS").split("=")[1].strip() == \
            '"tarnix", "tarnix"'
    finally:
        os.kill(pid, 15)
        wait_until(lambda: os.waitpid(pid, os.WNOHANG)[0] == pid, "the program's end")


def opener(folder):
    """A stand-in for the desktop's opener of documents and addresses (xdg-open, which Qt
    calls), since this machine has no web browser: it writes down what it was asked to open.
    Returns the file it writes to."""
    record = folder / "opened.txt"
    script = folder / "xdg-open"
    script.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{record}'\n")
    script.chmod(script.stat().st_mode | stat.S_IXUSR)
    return record


def read(path):
    return path.read_text() if path.exists() else ""


def test_help_opens_the_installed_manual(pytestconfig, tmp_path):
    record = opener(tmp_path)
    path = f"{tmp_path}:{os.environ['PATH']}"
    with Program(pytestconfig.getoption("program"), environment={"PATH": path}) as program:
        template = program.find(atspi.TEXT, "Format control")
        x11.activate(program.window)
        x11.click(atspi.centre(template))
        x11.run("xdotool", "key", "F1")
        wait_until(lambda: read(record), "the manual opened by F1")
        assert read(record) == f"file://{MANUAL}#topic-20066\n"

        record.unlink()
        x11.click(atspi.centre(program.find(atspi.PUSH_BUTTON, "Web help")))
        wait_until(lambda: read(record), "the manual opened by Web help")
        assert read(record) == f"file://{MANUAL}\n"
