"""One run of the program under test: started, found on the display and on the accessibility
bus, and ended."""
import os
import subprocess

from . import atspi, x11
from .wait import stop_process, wait_until

TITLE = "Tarnix v1.0"


class Program:
    """Starts `path` with `arguments`, and with the variables of `environment` added to (or
    replacing) the test's own; `start()` returns once its main window is shown and its
    widgets are reachable through AT-SPI. Use it as a context manager: the program is ended
    on the way out if it is still running."""

    def __init__(self, path, *arguments, environment=None):
        self.command = [path, *arguments]
        self.environment = {**os.environ, **environment} if environment else None
        self.process = None
        self.window = None  # the X window id of the main window
        self.app = None     # its AT-SPI application
        self.dialog = None  # the main window's accessible object

    def start(self, timeout=20):
        """Starts the program and waits for its window; on failure the program is ended. An
        exit of its own ends the wait at once and is reported with its code."""
        self.process = subprocess.Popen(self.command, stdin=subprocess.DEVNULL,
                                        env=self.environment)
        try:
            pid = self.process.pid
            wait_until(lambda: self.process.poll() is not None or x11.windows(TITLE, pid),
                       f"a window titled {TITLE!r}", timeout)
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.command[0]} exited with {self.process.returncode} "
                                   "before its window was shown")
            self.window = x11.wait_for_window(TITLE, pid, timeout)
            self.app = atspi.application(pid, timeout)
            self.dialog = atspi.find(self.app, atspi.DIALOG, TITLE, timeout)
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        if self.process is None or self.process.poll() is not None:
            return
        stop_process(self.process)

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def find(self, role, name, timeout=10):
        """A widget of the main window by its role and accessible name."""
        return atspi.find(self.dialog, role, name, timeout)
