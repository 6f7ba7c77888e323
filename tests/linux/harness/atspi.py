"""Widgets through the desktop's accessibility interface (AT-SPI, pyatspi): found by role and
accessible name, read, written, pressed and toggled as a screen reader would."""
import pyatspi
from gi.repository import GLib

from .wait import wait_until

# Roles by their AT-SPI names, as getRoleName() gives them.
PUSH_BUTTON = "push button"
CHECK_BOX = "check box"
TEXT = "text"
PANEL = "panel"
DIALOG = "dialog"
ALERT = "alert"  # a message box
TREE = "tree"
TABLE_CELL = "table cell"
POPUP_MENU = "popup menu"
MENU_ITEM = "menu item"


def application(pid, timeout=10):
    """The accessible application of process `pid`, once it has registered with the bus."""
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_until(probe, f"process {pid} on the accessibility bus", timeout)


def descendants(root):
    """Every accessible object below `root`, depth first, in the order the program gives."""
    for child in root:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_all(root, role, name=None):
    return [node for node in descendants(root)
            if node.getRoleName() == role and (name is None or node.name == name)]


def find(root, role, name, timeout=10):
    """The one object below `root` with this role and accessible name, once it exists."""
    found = wait_until(lambda: find_all(root, role, name), f"a {role} named {name!r}", timeout)
    assert len(found) == 1, f"{len(found)} objects are a {role} named {name!r}"
    return found[0]


def text(node):
    """The whole text of an edit, as a str."""
    return node.queryText().getText(0, -1)


def wait_for_text(node, expected, timeout=10):
    """Returns once an edit's text is `expected`; raises TimeoutError showing the last text."""
    seen = []
    def probe():
        seen[:] = [text(node)]
        return seen[0] == expected
    try:
        wait_until(probe, f"the text {expected!r}", timeout)
    except TimeoutError:
        raise TimeoutError(f"waited {timeout:g}s for the text {expected!r}; "
                           f"it is {seen[0] if seen else None!r}") from None


def set_text(node, value):
    """Replaces an edit's text, as typing into it would (the program sees a change)."""
    assert node.queryEditableText().setTextContents(value), f"setting the text of {node.name!r}"


def press(node):
    """The object's first action: "Press" for a button, "Toggle" for a check box."""
    assert node.queryAction().doAction(0), f"pressing {node.name!r}"


def is_checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def is_selected(node):
    return node.getState().contains(pyatspi.STATE_SELECTED)


def is_showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def is_focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def extents(node):
    """(x, y, width, height) of the object on the screen."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(node):
    x, y, width, height = extents(node)
    return x + width // 2, y + height // 2


def focus(node):
    """Gives the object the keyboard focus, as a screen reader's "focus" command does."""
    assert node.queryComponent().grabFocus(), f"focusing {node.name!r}"


class Popups:
    """The popup menus a process shows, as they show. Qt 6.4 leaves a popup out of its
    application's children on the bus, but announces it there when it is shown: a test watches
    for that, within `with Popups(pid) as popups:`, and takes the popup from `popups.wait()`."""

    def __init__(self, pid):
        self.pid = pid
        self.shown = []

    def _on_showing(self, event):
        try:
            if (event.detail1 == 1 and event.source.getRoleName() == POPUP_MENU
                    and event.source.get_application().get_process_id() == self.pid):
                self.shown.append(event.source)
        except Exception:  # noqa: BLE001 - an object gone by now was not the one waited for
            pass

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")
        return self

    def __exit__(self, *_):
        pyatspi.Registry.deregisterEventListener(self._on_showing, "object:state-changed:showing")

    def wait(self, timeout=10):
        """The next popup menu shown since the last call, once it is; its entries are its
        children (role "menu item", named by their labels without the '&')."""
        context = GLib.MainContext.default()
        def probe():
            while context.iteration(False):  # the bus's events reach the listener here
                pass
            return self.shown.pop(0) if self.shown else None
        return wait_until(probe, "a popup menu shown", timeout, interval=0.02)


def entries(menu):
    """A menu's entries as (label, checked), in order; a separator's label is empty."""
    return [(item.name, is_checked(item)) for item in menu]
