"""The native Tarnix program end to end on a private desktop: files dragged from a separate X
client, the output read through AT-SPI and the clipboard, always on top through the window
manager, and a picture of the window."""
import re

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
