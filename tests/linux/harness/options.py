"""The Tarnix window's two options, whose only way in on Linux is their popup: opened by a real
right click on the window outside its boxes, or by the Menu key or Shift+F10 on a focused button
or check box; an entry chosen by a real click or by its underlined letter."""
from . import atspi, x11
from .wait import wait_until

SORT = "Sort each drop by name"
FOLDERS = "List files inside dropped folders"


def background(program):
    """A point of the window outside every control: its bottom-left corner, left of and below
    the check boxes."""
    x, y, width, height = x11.geometry(program.window)
    return x + 3, y + height - 3


def right_click(point):
    x11.run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "3")


def open_options(program, popups):
    """The options' popup, opened by a real right click on the window's background."""
    right_click(background(program))
    return popups.wait()


def open_options_by_key(program, popups, control=("push button", "Clear"), key="Menu"):
    """The options' popup, opened by `key` on a control given the focus."""
    node = program.find(*control)
    x11.activate(program.window)
    atspi.focus(node)
    wait_until(lambda: atspi.is_focused(node), f"{control[1]} focused")
    x11.run("xdotool", "key", key)
    return popups.wait()


def close(popup):
    x11.run("xdotool", "key", "Escape")
    wait_until(lambda: not atspi.is_showing(popup), "the popup closed")


def shown(program, popups):
    """The options as their popup shows them, opened and closed again."""
    popup = open_options(program, popups)
    seen = atspi.entries(popup)
    close(popup)
    return seen


def choose_by_click(popup, label):
    item = next(item for item in popup if item.name == label)
    x11.click(atspi.centre(item))


def choose_by_key(popup, label):
    x11.run("xdotool", "key", {SORT: "d", FOLDERS: "l"}[label])  # the underlined letters


def switch(program, label, choose=choose_by_click, open_popup=open_options):
    """Switches one option as a user does: the popup opened (`open_popup`), the entry chosen
    (`choose`); returns once the popup has closed and shows the new state."""
    with atspi.Popups(program.process.pid) as popups:
        popup = open_popup(program, popups)
        before = dict(atspi.entries(popup))[label]
        choose(popup, label)
        wait_until(lambda: not atspi.is_showing(popup), "the popup closed by the choice")
        assert dict(shown(program, popups))[label] != before, f"{label} switched"
