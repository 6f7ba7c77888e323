"""The Tarnix window as its tests drive it: the template and the output box, drags onto it, the
message after a drop, and the progress window of long work."""
import subprocess

from . import atspi, x11
from .drag import DragSource
from .wait import wait_until

TEMPLATE = "Format control"
OUTPUT = "Drop files here"
# The progress window and the message after a drop are captioned with the program's name, the
# name of its executable.
CAPTION = "tarnix"


def set_template(program, template):
    atspi.set_text(program.find(atspi.TEXT, TEMPLATE), template)


def output(program):
    return program.find(atspi.TEXT, OUTPUT)


def drag(program, paths, point=None, source_at=(20, 20)):
    """Drags `paths` from a drag source window at `source_at` onto `point` (the output box's
    centre unless given); returns once the source has heard the drag end: whether it was
    taken."""
    with DragSource(paths, *source_at) as source:
        return source.drag_to(point or atspi.centre(output(program)))


def message(program, timeout=20):
    """The text of the message box the program shows, once it shows, after which it is closed
    by a real click on OK."""
    box = atspi.find(program.app, atspi.ALERT, CAPTION, timeout)
    text = "\n".join(label.name for label in atspi.find_all(box, "label") if label.name)
    x11.click(atspi.centre(atspi.find(box, atspi.PUSH_BUTTON, "OK")))
    wait_until(lambda: not atspi.find_all(program.app, atspi.ALERT, CAPTION), "the message closed")
    return text


def no_message(program):
    return not atspi.find_all(program.app, atspi.ALERT, CAPTION)


class Progress:
    """The progress window of the program's long work, once it shows: its X window and its
    accessible dialog."""

    def __init__(self, program, timeout=20):
        self.program = program
        self.window = wait_until(lambda: self._window(), "the progress window", timeout)
        self.dialog = atspi.find(program.app, atspi.DIALOG, CAPTION, timeout)

    def _window(self):
        found = [w for w in x11.windows(CAPTION, self.program.process.pid)
                 if w != self.program.window]
        assert len(found) <= 1, f"{len(found)} progress windows"
        return found[0] if found else None

    def shown(self):
        return self._window() == self.window

    def text(self):
        return "\n".join(label.name for label in atspi.find_all(self.dialog, "label"))

    def cancel_button(self):
        return atspi.find(self.dialog, atspi.PUSH_BUTTON, "Cancel")

    def wait_closed(self, timeout=10):
        wait_until(lambda: not self.shown(), "the progress window closed", timeout)


def transient_for(window):
    """The window `window` is a transient of (its owner), or None."""
    text = x11.run("xprop", "-id", str(window), "WM_TRANSIENT_FOR")
    return int(text.split("#")[1], 16) if "#" in text else None


def make_sparse(path, size):
    """A file of `size` zero bytes that takes no room on the disk."""
    with open(path, "wb") as file:
        file.truncate(size)
    return path


def run(*command, **options):
    """A tool's standard output, as text."""
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout
