"""The native Tarnix program end to end on a private desktop: files dragged from a separate X
client, the output read through AT-SPI and the clipboard, always on top through the window
manager, Run in the real terminal with pause answered by a key, and a picture of the window."""
import os
import re
import subprocess
import time
import urllib.parse

import pytest

from harness import atspi, x11
from harness.clipboard import read_clipboard, write_clipboard
from harness.drag import DragSource
from harness.program import Program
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


def test_window_picture(program, artifacts):
    # The program lists the names it is given and never opens the files: names as a user's
    # home folder holds them, for the README's picture, with no files behind them.
    files = ["/home/ann/Pictures/beach.jpg", "/home/ann/Pictures/sunset.jpg",
             "/home/ann/Pictures/caf\u00e9 terrace.jpg"]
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


def type_the_path(program, chooser, folder):
    """Types the folder's whole path into the chooser's name box."""
    edit = wait_until(lambda: next((node for node in atspi.find_all(chooser, atspi.TEXT)
                                    if atspi.is_focused(node)), None), "the chooser's name box")
    atspi.set_text(edit, str(folder))


def type_the_url(program, chooser, folder):
    """Types the folder's file URL into the chooser's name box: the form the program lists a
    name in that is not UTF-8, which the chooser can neither list nor take typed."""
    edit = wait_until(lambda: next((node for node in atspi.find_all(chooser, atspi.TEXT)
                                    if atspi.is_focused(node)), None), "the chooser's name box")
    atspi.set_text(edit, "file://" + urllib.parse.quote(os.fsencode(folder)))


def inside(box, outer):
    x, y, width, height = box
    left, top, outer_width, outer_height = outer
    return left <= x and top <= y and x + width <= left + outer_width \
        and y + height <= top + outer_height


def click_the_entry(program, chooser, folder):
    """Clicks the folder's entry in the chooser's list of the folder it opened in (the home
    folder, the folder's parent), as a user picks a name that cannot be typed."""
    # The chooser stands above the program's window, which stays on top of all others.
    window = x11.wait_for_window(FOLDER_CHOOSER, program.process.pid)
    listing = atspi.find(chooser, atspi.TREE, "Files")
    def entry():
        return atspi.find(listing, atspi.TABLE_CELL, folder.name, 2)
    # The chooser lists the folder while it reads it, and sorts it: clicked once all is there
    # and the entry's place is inside the chooser's window.
    names = {path.name for path in folder.parent.iterdir() if not path.name.startswith(".")}
    wait_until(lambda: names <= {cell.name for cell in atspi.find_all(listing, atspi.TABLE_CELL)}
               and inside(atspi.extents(entry()), x11.geometry(window)), "the folder listed")
    x11.click(atspi.centre(entry()))
    wait_until(lambda: atspi.is_selected(entry()), "the folder's entry selected")


def run_in(program, folder, choose, commands):
    """Types `commands` into the output, presses Run... and chooses `folder` with `choose`."""
    atspi.set_text(program.find(atspi.TEXT, "Drop files here"), commands)
    atspi.press(program.find(atspi.PUSH_BUTTON, "Run..."))
    chooser = atspi.find(program.app, atspi.DIALOG, FOLDER_CHOOSER)
    choose(program, chooser, folder)
    # The chooser relabels its button as the typed name changes, which may replace the
    # button's accessible object: found and pressed again until the press goes through.
    wait_until(lambda: atspi.press(atspi.find(chooser, atspi.PUSH_BUTTON, "Choose", 2)) or True,
               "the chooser's Choose button pressed")


def answer_pause(folder):
    """Presses Enter in the terminal at pause and waits until the script is removed."""
    time.sleep(0.5)  # pause's prompt
    wait_until(press_enter_in_terminal, "Enter pressed in the terminal", 20)
    wait_until(lambda: not (folder / "tarnixtemp.bat").exists(), "the script removed", 30)


@pytest.mark.parametrize("name, decoys, choose", [
    ("it's a $HOME `x` caf\u00e9", ["it", "s", "a", "HOME", "x", "caf"], type_the_path),
    ("two  words; cd .. && touch x", ["two", "words"], type_the_path),
    # Clicked in the list: Qt writes the name into its name box, where its own reading would
    # take the '"' for its list-of-names syntax and "hi" for one of the names.
    ('say "hi" there', ["say", "hi", "there", 'say "hi'], click_the_entry),
    # A name that is not UTF-8 (the byte 0xFF), chosen by its URL.
    (os.fsdecode(b"caf\xff"), ["caf"], type_the_url),
])
def test_run_in_the_terminal_in_the_chosen_folder_only(program_at_home, tmp_path, name, decoys,
                                                       choose):
    program = program_at_home
    folder = tmp_path / name
    folder.mkdir()
    for decoy in decoys:
        (tmp_path / decoy).mkdir()
    # A CR before the line feed still ends the line.
    run_in(program, folder, choose, "touch ran\r\n")

    wait_until(lambda: (folder / "ran").exists(), "the command run in the folder", 30)
    assert (folder / "tarnixtemp.bat").exists(), "the script is there while the terminal waits"
    answer_pause(folder)
    for decoy in decoys:
        assert not any((tmp_path / decoy).iterdir()), decoy
    assert sorted(p.name for p in folder.iterdir()) == ["ran"]
    # The window takes input again.
    output = program.find(atspi.TEXT, "Drop files here")
    atspi.press(program.find(atspi.PUSH_BUTTON, "Clear"))
    atspi.wait_for_text(output, "")


def settled_picture(area):
    """The pixels of the screen's `area` once two captures in a row are the same."""
    seen = []
    def probe():
        seen[:] = [*seen[-1:], x11.pixels(area)]
        return len(seen) == 2 and seen[0] == seen[1] and seen[1]
    return wait_until(probe, "the picture settled")


# regression: the click on Clear made while the terminal waited was kept back and taken once
# the terminal had closed, which emptied the output.
def test_window_repaints_and_drops_the_input_made_while_the_terminal_waits(program, tmp_path):
    # Not on top, so that the terminal can cover it; clicked, so that the keyboard focus
    # leaves the output box, whose blinking caret would change the picture.
    x11.click(atspi.centre(program.find(atspi.CHECK_BOX, "Always on top")))
    wait_until(lambda: not is_above(program.window), "the stays-on-top state cleared")
    x11.move_window(program.window, 0, 0)
    output = program.find(atspi.TEXT, "Drop files here")
    clear = atspi.centre(program.find(atspi.PUSH_BUTTON, "Clear"))
    run_in(program, tmp_path, type_the_path, "touch ran\n")
    wait_until(lambda: (tmp_path / "ran").exists(), "the command run in the folder", 30)
    terminal = x11.wait_for_instance_window("xterm")
    aside = (x11.frame(program.window)[2] + 100, 0)
    x11.move_window(terminal, *aside)

    # A real click on Clear while the terminal waits; then the terminal is raised again, so
    # that it goes over the window that the click raised.
    x11.click(clear)
    x11.activate(terminal)
    area = x11.geometry(program.window)
    before = settled_picture(area)
    x11.move_window(terminal, 0, 0)
    wait_until(lambda: x11.pixels(area) != before, "the terminal over the window")
    x11.move_window(terminal, *aside)
    # Without a compositor only the program's own painting on Expose brings the picture back.
    wait_until(lambda: x11.pixels(area) == before, "the window painted again")
    # The program has handled events since the click, and has not taken it.
    assert atspi.text(output) == "touch ran\n"

    answer_pause(tmp_path)
    # A click now on UNIX Slashes comes after the one on Clear: once it is taken, the program
    # has had the one on Clear too, and dropped it.
    slashes = program.find(atspi.CHECK_BOX, "UNIX Slashes")
    x11.click(atspi.centre(slashes))
    wait_until(lambda: atspi.is_checked(slashes), "the click on UNIX Slashes taken")
    assert atspi.text(output) == "touch ran\n"


# regression: a drop onto the window while the terminal waited was taken there and then, in
# the middle of Run.
def test_drag_onto_the_window_while_the_terminal_waits_is_refused(program, tmp_path):
    x11.move_window(program.window, 0, 0)
    _, _, width, height = x11.frame(program.window)
    dropped = tmp_path / "dropped.txt"
    dropped.write_text("x")
    output = program.find(atspi.TEXT, "Drop files here")
    run_in(program, tmp_path, type_the_path, "touch ran\n")
    wait_until(lambda: (tmp_path / "ran").exists(), "the command run in the folder", 30)
    # The terminal and the drag source beside the window, so that the drag ends on it.
    x11.move_window(x11.wait_for_instance_window("xterm"), width + 100, 0)
    with DragSource([dropped], 20, height + 60) as source:
        assert not source.drag_to(atspi.centre(output)), "the window took the drop"
    assert atspi.text(output) == "touch ran\n"

    answer_pause(tmp_path)
    # A drag now is taken, and alone: the refused one was not kept for later.
    with DragSource([dropped], 20, height + 60) as source:
        assert source.drag_to(atspi.centre(output)), "the window refused the drop after Run"
    atspi.wait_for_text(output, f"touch ran\n{dropped}\n")


def transient_for(window):
    match = re.search(r"window id # (0x[0-9a-f]+)", x11.run("xprop", "-id", str(window),
                                                           "WM_TRANSIENT_FOR"))
    return int(match.group(1), 16) if match else None


def stacking():
    """The managed windows from the bottom of the stack to its top, as the window manager
    keeps them."""
    text = x11.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", text)]


def covers(box, point):
    x, y, width, height = box
    return x <= point[0] < x + width and y <= point[1] < y + height


# regression: the chooser had no owner, so that the program's window, on top of all others,
# covered it.
def test_run_chooser_stands_above_the_window_which_takes_no_click_meanwhile(program):
    wait_until(lambda: is_above(program.window), "the window on top")
    run = atspi.centre(program.find(atspi.PUSH_BUTTON, "Run..."))
    x11.click(run)
    chooser = x11.wait_for_window(FOLDER_CHOOSER, program.process.pid)
    assert transient_for(chooser) == program.window
    wait_until(lambda: stacking().index(chooser) > stacking().index(program.window),
               "the chooser above the window")

    # Moved off the button (xdotool places a dialog's inner window), a second real click on
    # "Run..." opens no second chooser.
    _, top, _, height = x11.frame(program.window)
    x11.run("xdotool", "windowmove", str(chooser), "0", str(top + height))
    wait_until(lambda: not covers(x11.frame(chooser), run), "the chooser off the button")
    x11.click(run)
    with pytest.raises(TimeoutError):
        wait_until(lambda: len(x11.windows(FOLDER_CHOOSER, program.process.pid)) > 1,
                   "a second chooser", 2)
    dialog = atspi.find(program.app, atspi.DIALOG, FOLDER_CHOOSER)
    atspi.press(atspi.find(dialog, atspi.PUSH_BUTTON, "Cancel"))
    wait_until(lambda: not x11.windows(FOLDER_CHOOSER, program.process.pid), "the chooser closed")


def type_the_path_by_keys(program, chooser, folder):
    """Types the folder's whole path into the chooser's name box key by key, as a user does,
    with the chooser's completion at work, and presses Enter."""
    window = x11.wait_for_window(FOLDER_CHOOSER, program.process.pid)
    wait_until(lambda: any(atspi.is_focused(node) for node in atspi.find_all(chooser, atspi.TEXT)),
               "the chooser's name box focused")
    x11.activate(window)
    x11.type_text(str(folder))
    x11.run("xdotool", "key", "Return")


# regression: typing the path of "q`echo z`q" beside a folder "q" ran the commands in "q": the
# chooser's completion had selected "q" on the way, and the chooser gave its selection before
# the name typed. A typed '"' was read as the chooser's list syntax.
@pytest.mark.parametrize("name, others", [
    ("q`echo z`q", ["q"]),
    ("two words", ["two"]),
    ('say "hi" there', ["say", "hi", "there", 'say "hi']),
    ("q", ["q`echo z`q", "qq"]),
])
def test_run_in_the_folder_typed_key_by_key(program_at_home, tmp_path, name, others):
    program = program_at_home
    folder = tmp_path / name
    folder.mkdir()
    for other in others:
        (tmp_path / other).mkdir()
    atspi.set_text(program.find(atspi.TEXT, "Drop files here"), "touch ran\n")
    atspi.press(program.find(atspi.PUSH_BUTTON, "Run..."))
    chooser = atspi.find(program.app, atspi.DIALOG, FOLDER_CHOOSER)
    type_the_path_by_keys(program, chooser, folder)

    wait_until(lambda: (folder / "ran").exists(), "the command run in the folder typed", 30)
    answer_pause(folder)
    for other in others:
        assert not any((tmp_path / other).iterdir()), other
    assert sorted(p.name for p in folder.iterdir()) == ["ran"]


def test_run_without_a_terminal_says_so_and_runs_nothing(pytestconfig, tmp_path):
    bare = tmp_path / "bin"  # a PATH with no terminal on it
    bare.mkdir()
    folder = tmp_path / "work"
    folder.mkdir()
    with Program(pytestconfig.getoption("program"),
                 environment={"HOME": str(tmp_path), "PATH": str(bare)}) as program:
        run_in(program, folder, type_the_path, "touch ran\n")
        box = atspi.find(program.app, atspi.ALERT, "Run failed", 20)
        texts = [label.name for label in atspi.find_all(box, "label")]
        assert any(text.startswith("No terminal could be started, so nothing was run.")
                   and "xterm package" in text for text in texts), texts
        atspi.press(atspi.find(box, atspi.PUSH_BUTTON, "OK"))
        wait_until(lambda: not x11.windows("Run failed", program.process.pid), "the box closed")
    assert list(folder.iterdir()) == []


def test_insert_over_a_selection_made_and_chosen_with_real_keys_and_clicks(program):
    template = program.find(atspi.TEXT, "Format control")
    atspi.set_text(template, "%f\\r\\n")
    x11.click(atspi.centre(template))
    x11.run("xdotool", "key", "End", "shift+Left", "shift+Left", "shift+Left", "shift+Left")
    wait_until(lambda: tuple(template.queryText().getSelection(0)) == (2, 6),
               "the \\r\\n selected")
    def shown():
        return x11.run("xdotool", "search", "--onlyvisible", "--pid",
                       str(program.process.pid)).split()
    before = shown()
    x11.click(atspi.centre(program.find(atspi.PUSH_BUTTON, "Insert special...")))
    # The popup is not on the accessibility bus: found as the program's new window, and
    # "Line feed", the eighth entry down past a separator, chosen with the keys.
    wait_until(lambda: len(shown()) > len(before), "the popup shown")
    x11.run("xdotool", "key", *["Down"] * 8, "Return")
    atspi.wait_for_text(template, "%f\\n")


def test_the_window_manager_offers_no_maximise(program):
    window = program.window
    actions = x11.run("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS")
    assert "_NET_WM_ACTION_MAXIMIZE" not in actions
    assert "_NET_WM_ACTION_MINIMIZE" in actions
    place = x11.frame(window)
    # A double click on the title bar is openbox's maximise.
    x, y, width, _ = place
    x11.run("xdotool", "mousemove", str(x + width // 3), str(y + 8), "click", "--repeat", "2",
            "--delay", "80", "1")
    with pytest.raises(TimeoutError):
        wait_until(lambda: x11.frame(window) != place or "MAXIMIZED" in wm_state(window),
                   "the window maximised", 1)
