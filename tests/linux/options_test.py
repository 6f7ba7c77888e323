"""The window's two options in the native program: the popup a real right click on the window
outside its boxes opens (the only way in here: the window manager owns the window menu), or the
Menu key and Shift+F10 on a focused button or check box; its entries and check marks read
through AT-SPI; each option switched by a real click and by its key."""
import pytest

from harness import atspi, x11
from harness.options import (FOLDERS, SORT, background, choose_by_click, choose_by_key, close,
                             open_options, right_click, shown)
from harness.wait import wait_until


def test_right_click_on_the_background_opens_the_options_at_the_pointer(program):
    with atspi.Popups(program.process.pid) as popups:
        at = background(program)
        right_click(at)
        popup = popups.wait()
        assert atspi.entries(popup) == [(SORT, False), (FOLDERS, False)]
        assert atspi.extents(popup)[:2] == at
        close(popup)


# One change after another, the state carried over; the popup shows it each time.
CHANGES = [
    (SORT, choose_by_click, [(SORT, True), (FOLDERS, False)]),
    (FOLDERS, choose_by_key, [(SORT, True), (FOLDERS, True)]),
    (SORT, choose_by_key, [(SORT, False), (FOLDERS, True)]),
    (FOLDERS, choose_by_click, [(SORT, False), (FOLDERS, False)]),
]


def test_choices_switch_the_options_and_their_check_marks(program):
    with atspi.Popups(program.process.pid) as popups:
        for label, choose, after in CHANGES:
            popup = open_options(program, popups)
            choose(popup, label)
            wait_until(lambda: not atspi.is_showing(popup), "the popup closed by the choice")
            assert shown(program, popups) == after, (label, choose.__name__)
    assert atspi.text(program.find(atspi.TEXT, "Drop files here")) == ""


@pytest.mark.parametrize("role, name, keys", [
    (atspi.PUSH_BUTTON, "Clear", ["Menu"]),
    (atspi.PUSH_BUTTON, "Save...", ["shift+F10"]),
    (atspi.CHECK_BOX, "UNIX Slashes", ["Menu"]),
])
def test_keys_on_a_focused_control_open_the_options_below_it(program, role, name, keys):
    control = program.find(role, name)
    x11.activate(program.window)
    atspi.focus(control)
    atspi.wait_until(lambda: atspi.is_focused(control), f"{name} focused")
    with atspi.Popups(program.process.pid) as popups:
        x11.run("xdotool", "key", *keys)
        popup = popups.wait()
        assert atspi.entries(popup) == [(SORT, False), (FOLDERS, False)]
        x, y, _, height = atspi.extents(control)
        assert atspi.extents(popup)[:2] == (x, y + height)
        close(popup)
        # One key, one popup: Qt on X11 also turns the Menu key into a request of its own.
        with pytest.raises(TimeoutError):
            popups.wait(timeout=1)
    # The key neither pressed the button nor toggled the box.
    assert not atspi.is_checked(program.find(atspi.CHECK_BOX, "UNIX Slashes"))


@pytest.mark.parametrize("box", ["Format control", "Drop files here"])
def test_the_boxes_keep_their_own_menus(program, box):
    with atspi.Popups(program.process.pid) as popups:
        right_click(atspi.centre(program.find(atspi.TEXT, box)))
        popup = popups.wait()
        labels = [label for label, _ in atspi.entries(popup)]
        close(popup)
    assert any(label.startswith("Select All") for label in labels), labels
    assert SORT not in labels and FOLDERS not in labels
