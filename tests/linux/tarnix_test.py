"""The native Tarnix program end to end on a private desktop: files dragged from a separate X
client, the output read through AT-SPI and the clipboard, always on top through the window
manager, Run in the real terminal with pause answered by a key, and a picture of the window."""
import re
import subprocess
import time

import pytest

from harness import atspi, x11
from harness.clipboard import read_clipboard, write_clipboard
from harness.drag import DragSource
from harness.wait import wait_until


def wm_state(window):
    return x11.run("xprop", "-id", str(window), "_NET_WM_STATE")


def is_above(window):
    return re.search(r"_NET_WM_STATE_ABOVE", wm_state(window)) is not None


def test_drag_lists_files_and_folders_in_order_and_copies_them(program, tmp_path):
    # Not in name order; a space, a non-ASCII letter and a folder among them.
    folder = tmp_path / "a folder"
    folder.mkdir()
    files = [tmp_path / "zeta file.txt", tmp_path / "\u00e4rger.txt", folder]
    for path in files[:2]:
        path.write_text("x")
    write_clipboard("before")
    output = program.find(atspi.TEXT, "Drop files here")

    with DragSource(files) as source:
        source.drag_to(atspi.centre(output))

    expected = "".join(f"{path}\n" for path in files)  # the template's default, "%f\n"
    atspi.wait_for_text(output, expected)
    assert wait_until(lambda: read_clipboard() == expected, "the output on the clipboard")


def test_always_on_top_switched_by_the_window_manager_without_moving(program):
    window = program.window
    wait_until(lambda: is_above(window), "the window in the stays-on-top state at start")
    place = x11.frame(window)
    check = program.find(atspi.CHECK_BOX, "Always on top")
    atspi.press(check)
    wait_until(lambda: not is_above(window), "the stays-on-top state cleared")
    assert x11.frame(window) == place
    atspi.press(check)
    wait_until(lambda: is_above(window), "the stays-on-top state set again")
    assert x11.frame(window) == place


def test_window_shows_the_programs_icon_at_its_sizes(program):
    icon = x11.run("xprop", "-id", str(program.window), "_NET_WM_ICON")
    sizes = re.findall(r"Icon \((\d+) x (\d+)\)", icon)
    assert sorted(int(w) for w, h in sizes if w == h) == [16, 32, 48, 64]


def test_clear_empties_the_output(program):
    output = program.find(atspi.TEXT, "Drop files here")
    atspi.set_text(output, "something\n")
    atspi.press(program.find(atspi.PUSH_BUTTON, "Clear"))
    atspi.wait_for_text(output, "")


def test_window_picture(program, tmp_path, artifacts):
    files = [tmp_path / "holiday photo.jpg", tmp_path / "\u00e4rger.txt"]
    for path in files:
        path.write_text("x")
    output = program.find(atspi.TEXT, "Drop files here")
    with DragSource(files) as source:
        source.drag_to(atspi.centre(output))
    atspi.wait_for_text(output, "".join(f"{path}\n" for path in files))
    shot = artifacts / "tarnix-window-linux.png"
    x11.screenshot(shot, x11.frame(program.window))
    assert x11.colour_count(shot) > 16


FOLDER_CHOOSER = "Select the directory to execute the commands in"


def press_enter_in_terminal():
    """Enter into the terminal window through XTEST, once it has the focus; False if there is
    no terminal yet. (Chained after a search, xdotool's "key" would use XSendEvent, which
    xterm ignores: separate commands.)"""
    command = ("w=$(xdotool search --onlyvisible --limit 1 --class xterm) && "
               "xdotool windowfocus --sync \"$w\" && xdotool key Return")
    return subprocess.run(["sh", "-c", command], capture_output=True, timeout=20).returncode == 0


@pytest.mark.parametrize("name, decoys", [
    ("it's a $HOME `x` caf\u00e9", ["it", "s", "a", "HOME", "x", "caf"]),
    # (Qt's chooser takes a typed '"' for its list-of-names syntax: double quotes are chosen
    # by clicking, and the script's quoting of them is in RunInXterm_test.)
    ("two  words; cd .. && touch x", ["two", "words"]),
])
def test_run_in_the_terminal_in_the_chosen_folder_only(program, tmp_path, name, decoys):
    folder = tmp_path / name
    folder.mkdir()
    for decoy in decoys:
        (tmp_path / decoy).mkdir()
    # A CR before the line feed still ends the line.
    atspi.set_text(program.find(atspi.TEXT, "Drop files here"), "touch ran\r\n")
    atspi.press(program.find(atspi.PUSH_BUTTON, "Run..."))

    chooser = atspi.find(program.app, atspi.DIALOG, FOLDER_CHOOSER)
    edit = wait_until(lambda: next((node for node in atspi.find_all(chooser, atspi.TEXT)
                                    if atspi.is_focused(node)), None), "the chooser's name box")
    atspi.set_text(edit, str(folder))
    # The chooser relabels its button as the typed name changes, which may replace the
    # button's accessible object: found and pressed again until the press goes through.
    wait_until(lambda: atspi.press(atspi.find(chooser, atspi.PUSH_BUTTON, "Choose", 2)) or True,
               "the chooser's Choose button pressed")

    wait_until(lambda: (folder / "ran").exists(), "the command run in the folder", 30)
    assert (folder / "tarnixtemp.bat").exists(), "the script is there while the terminal waits"
    time.sleep(0.5)  # pause's prompt
    wait_until(press_enter_in_terminal, "Enter pressed in the terminal", 20)
    wait_until(lambda: not (folder / "tarnixtemp.bat").exists(), "the script removed", 30)
    for decoy in decoys:
        assert not any((tmp_path / decoy).iterdir()), decoy
    assert sorted(p.name for p in folder.iterdir()) == ["ran"]
    # The window takes input again.
    output = program.find(atspi.TEXT, "Drop files here")
    atspi.press(program.find(atspi.PUSH_BUTTON, "Clear"))
    atspi.wait_for_text(output, "")
