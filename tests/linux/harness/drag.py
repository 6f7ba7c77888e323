"""Real XDND drags of files from a separate X client (drag_source.py) onto a point of the
screen, as a file manager would drop them."""
import os
import queue
import subprocess
import tempfile
import threading
import time

from . import x11
from .wait import stop_process

SOURCE = os.path.join(os.path.dirname(__file__), "drag_source.py")
# Debian's interpreter: python3-gi belongs to it, not to a python3 earlier on the PATH.
PYTHON = "/usr/bin/python3"


class DragSource:
    """One drag source window offering `paths`, placed at (x, y). Use it as a context
    manager: the window is closed on the way out."""

    def __init__(self, paths, x=20, y=20):
        self.paths = [os.fspath(path) for path in paths]
        self.position = (x, y)
        self.process = None
        self.window = None
        self._events = queue.Queue()
        self._listed = None  # the file of paths given to the source, when they are many

    def __enter__(self):
        arguments = self.paths
        if sum(len(path) + 1 for path in self.paths) > 100_000:  # beyond what a command line holds
            with tempfile.NamedTemporaryFile("w", suffix=".paths", delete=False, encoding="utf-8",
                                             errors="surrogateescape") as listed:
                listed.write("".join(f"{path}\n" for path in self.paths))
            self._listed = listed.name
            arguments = ["--paths-from", listed.name]
        self.process = subprocess.Popen([PYTHON, SOURCE, *arguments], stdout=subprocess.PIPE,
                                        text=True)
        self._start_reading()
        try:
            self.wait_for_event("ready")
            self.window = x11.wait_for_window("Tarnix drag source", self.process.pid)
            x11.move_window(self.window, *self.position)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        stop_process(self.process)
        if self._listed:
            os.unlink(self._listed)

    def _start_reading(self):
        threading.Thread(target=self._read_events, daemon=True).start()

    def _read_events(self):
        for line in self.process.stdout:
            self._events.put(line.strip())

    def wait_for_event(self, event, timeout=10):
        """Returns the events the source printed before `event`, once it has printed `event`;
        raises TimeoutError otherwise."""
        deadline = time.monotonic() + timeout
        seen = []
        while (left := deadline - time.monotonic()) > 0:
            try:
                line = self._events.get(timeout=left)
            except queue.Empty:
                break
            if line == event:
                return seen
            seen.append(line)
        raise TimeoutError(f"the drag source did not report {event!r} within {timeout:g}s")

    def centre(self):
        x, y, width, height = x11.geometry(self.window)
        return x + width // 2, y + height // 2

    def drag_to(self, point):
        """Drags the paths from the source window to `point` and returns once the drag has
        ended on the source's side: True when a target took the drop, False when the drop
        was refused (or nothing under `point` takes drops)."""
        return self.drag_to_point(self.centre(), point)

    def drag_to_point(self, start, point):
        """The same drag, started at `start` on the source's window."""
        x11.drag_pointer(start, point)
        return "drag-failed" not in self.wait_for_event("drag-end")
