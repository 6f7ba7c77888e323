"""The native program as a Wayland client: Weston runs inside the X display of the other tests
(its X11 back end), and the program is started with no X display to fall back on, so that
reaching its window at all shows Qt's Wayland back end carrying it. Files are dragged onto it
from another Wayland client with the compositor's own pointer (moved by xdotool on Weston's
window), the clipboard is read back by a third client, and Insert's popup is opened by a
click and chosen from by keys."""
import subprocess

import pyatspi
import pytest

from harness import atspi, x11
from harness.program import TITLE
from harness.wait import stop_process, wait_until
from harness.wayland import DRAG_SOURCE, Compositor, WaylandDragSource

# The program's window in Qt's Fusion style: its dialog's grey, in long runs of rows and
# columns (the drag source's title bar may hold some too, in short ones); its menus are white.
WINDOW_GREY = b"\xef\xef\xef"
MENU_WHITE = b"\xff\xff\xff"


@pytest.fixture
def compositor(tmp_path):
    with Compositor(tmp_path) as running:
        yield running


@pytest.fixture
def wayland_program(pytestconfig, compositor, tmp_path):
    """The program on the compositor, its window found through AT-SPI; its own output
    (Qt's warnings) kept for the test to read."""
    log_path = tmp_path / "tarnix.log"
    with open(log_path, "w") as log:
        process = subprocess.Popen([pytestconfig.getoption("program")],
                                   env=compositor.environment, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT)
    try:
        app = atspi.application(process.pid, 20)
        dialog = atspi.find(app, atspi.DIALOG, TITLE, 20)
        yield process, dialog, log_path
    finally:
        stop_process(process)


def test_window_works_as_a_wayland_client(wayland_program):
    process, dialog, log_path = wayland_program
    # Typing into the template and clearing the output go through the real handlers.
    template = atspi.find(dialog, atspi.TEXT, "Format control")
    atspi.set_text(template, "%n;")
    atspi.wait_for_text(template, "%n;")
    output = atspi.find(dialog, atspi.TEXT, "Drop files here")
    atspi.set_text(output, "something\n")
    atspi.press(atspi.find(dialog, atspi.PUSH_BUTTON, "Clear"))
    atspi.wait_for_text(output, "")
    # Wayland has no stays-on-top request: switching it both ways keeps the window as it is.
    check = atspi.find(dialog, atspi.CHECK_BOX, "Always on top")
    for _ in range(2):
        before = atspi.is_checked(check)
        atspi.press(check)
        wait_until(lambda: atspi.is_checked(check) != before, "the check box switched")
    assert process.poll() is None
    assert dialog.getState().contains(pyatspi.STATE_SHOWING)
    assert "Could not" not in log_path.read_text()


def inside(point, box):
    x, y, width, height = box
    return x <= point[0] < x + width and y <= point[1] < y + height


def centre(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


def free_point(box, cover):
    """A point well inside `box` that `cover` does not hide."""
    x, y, width, height = box
    for fx, fy in ((2, 2), (1, 1), (3, 1), (1, 3), (3, 3)):
        point = (x + width * fx // 4, y + height * fy // 4)
        if not inside(point, cover):
            return point
    raise AssertionError(f"the window {box} is hidden under {cover}")


def test_drag_from_another_wayland_client_lists_the_files_and_copies_them(
        compositor, wayland_program, tmp_path):
    _, dialog, _ = wayland_program
    folder = tmp_path / "a folder"
    folder.mkdir()
    files = [tmp_path / "zeta file.txt", tmp_path / "\u00e4rger.txt", folder]
    for path in files[:2]:
        path.write_text("x")
    output = atspi.find(dialog, atspi.TEXT, "Drop files here")

    with WaylandDragSource(files, compositor) as source:
        # Both windows painted: the drag source's magenta, the program's grey.
        source_box = wait_until(lambda: compositor.find(DRAG_SOURCE, 20, 20), "the drag source")
        window_box = wait_until(lambda: compositor.find(WINDOW_GREY, 100, 250), "the window")
        source.drag_to_point(centre(source_box), free_point(window_box, source_box))

    expected = "".join(f"{path}\n" for path in files)  # the template's default, "%f\n"
    atspi.wait_for_text(output, expected)
    assert compositor.read_clipboard() == expected


def screen_box(compositor, dialog, control):
    """Where a control is on the screen: (x, y, width, height). AT-SPI gives places in the
    window only (a Wayland client does not know where its window is), so the window is found
    by its colour: Qt draws its decorations around it, equally wide at the sides and the
    bottom."""
    window = wait_until(lambda: compositor.find(WINDOW_GREY, 100, 250), "the window")
    _, _, width, height = dialog.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    side = (window[2] - width) // 2
    left, top = window[0] + side, window[1] + window[3] - height - side
    x, y, w, h = control.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return left + x, top + y, w, h


def test_insert_popup_under_the_button_and_chosen_by_the_keyboard(compositor, wayland_program):
    _, dialog, _ = wayland_program
    template = atspi.find(dialog, atspi.TEXT, "Format control")
    atspi.set_text(template, "[]")  # the caret after it
    button = screen_box(compositor, dialog,
                        atspi.find(dialog, atspi.PUSH_BUTTON, "Insert special..."))
    # A real click: a Wayland popup needs the serial of the input that opened it.
    compositor.enter()
    x11.click(centre(button))
    # The popup opens at the button's bottom-left corner.
    x, y, _, height = button
    wait_until(lambda: compositor.pixel((x + 4, y + height + 4)) == MENU_WHITE,
               "the popup under the button")
    x11.run("xdotool", "key", "Down", "Down", "Down", "Down", "Return")  # the fourth: "Name"
    atspi.wait_for_text(template, "[]%n")
