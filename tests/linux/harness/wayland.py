"""A Wayland desktop inside the runner's X display: Weston's X11 back end shows its one output
as an X window, so that xdotool's pointer and keys on that window are the compositor's own
input, and Wayland clients (the program, a drag source, a clipboard reader) meet there with
no X display of their own. Where windows land is Weston's choice: tests find them by colour
in a capture of the output."""
import os
import pathlib
import re
import subprocess

from . import x11
from .drag import PYTHON, SOURCE, DragSource
from .wait import stop_process, wait_until

SOCKET = "tarnix-wayland"
WIDTH, HEIGHT = 1000, 700
BACKGROUND = b"\x00\xff\x00"    # the desktop, bright green
DRAG_SOURCE = b"\xff\x00\xff"   # the drag source's window, magenta (see drag_source_config)
READER = os.path.join(os.path.dirname(__file__), "clipboard_reader.py")

# The desktop shell with a plain background and no panel: every pixel that is not the
# background belongs to a window.
CONFIG = f"""[core]
shell=desktop-shell.so

[shell]
background-color=0xff{BACKGROUND.hex()}
panel-position=none
"""


class Compositor:
    """Weston on the X display, its output's X window moved to the screen's top-left corner.
    `environment` is what a Wayland client of it gets: the socket, and no X display."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        self.process = None
        self.window = None
        self.environment = dict(os.environ, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                                GDK_BACKEND="wayland")
        self.environment.pop("DISPLAY", None)

    def __enter__(self):
        config = self.folder / "weston.ini"
        config.write_text(CONFIG)
        log = self.folder / "weston.log"
        socket = pathlib.Path(os.environ["XDG_RUNTIME_DIR"]) / SOCKET
        with open(log, "w") as output:
            self.process = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={WIDTH}",
                 f"--height={HEIGHT}", f"--config={config}", f"--socket={SOCKET}"],
                stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: self.process.poll() is not None or socket.exists(),
                       "Weston's socket")
            assert self.process.poll() is None, log.read_text()
            # Weston names its output's X window in its log.
            found = wait_until(lambda: re.search(r"window id (\d+)", log.read_text()),
                               "Weston's output window")
            self.window = int(found.group(1))
            x11.move_window(self.window, 0, 0)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        if self.process is not None:
            stop_process(self.process)

    def area(self):
        """The output on the X screen: (x, y, width, height)."""
        return x11.geometry(self.window)

    def pixel(self, point):
        """The colour at a point of the screen, 8-bit RGB."""
        return x11.pixels((point[0], point[1], 1, 1))

    def enter(self):
        """Moves the pointer just outside the output, so that its next move enters it: a press
        that comes with no entering (the pointer inside since Weston started) reaches no
        client. The X focus goes to the output's window, and with it the keyboard."""
        x, y, width, height = self.area()
        x11.run("xdotool", "mousemove", "--sync", str(x + width + 10), str(y + height + 10))
        x11.activate(self.window)

    def find(self, colour, least_columns, least_rows):
        """The screen box (x, y, width, height) of the rows holding at least `least_rows`
        pixels of `colour` and the columns holding at least `least_columns`, or None."""
        x0, y0, width, height = self.area()
        pixels = x11.pixels((x0, y0, width, height))
        columns, rows = [0] * width, [0] * height
        for y in range(height):
            line = pixels[y * width * 3:(y + 1) * width * 3]
            for x in range(width):
                if line[x * 3:x * 3 + 3] == colour:
                    columns[x] += 1
                    rows[y] += 1
        xs = [x for x, count in enumerate(columns) if count >= least_columns]
        ys = [y for y, count in enumerate(rows) if count >= least_rows]
        if not xs or not ys:
            return None
        return x0 + xs[0], y0 + ys[0], xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1

    def read_clipboard(self):
        """The clipboard's text as a Wayland client sees it: a reader window takes the
        keyboard focus (the compositor offers the selection only to the focused client) and
        prints it."""
        reader = subprocess.run([PYTHON, READER], env=self.environment, capture_output=True,
                                text=True, timeout=30)
        assert reader.returncode == 0, reader.stderr
        return reader.stdout


class WaylandDragSource(DragSource):
    """The drag source (drag_source.py) as a client of `compositor`, its window painted
    magenta through the user style sheet GTK reads, so that a test can find it."""

    def __init__(self, paths, compositor):
        super().__init__(paths)
        self.compositor = compositor

    def __enter__(self):
        config = self.compositor.folder / "drag-source-config"
        (config / "gtk-3.0").mkdir(parents=True, exist_ok=True)
        (config / "gtk-3.0" / "gtk.css").write_text(
            f"window, window * {{ background-color: #{DRAG_SOURCE.hex()}; }}\n")
        environment = dict(self.compositor.environment, XDG_CONFIG_HOME=str(config))
        self.process = subprocess.Popen([PYTHON, SOURCE, *self.paths], env=environment,
                                        stdout=subprocess.PIPE, text=True)
        self._start_reading()
        try:
            self.wait_for_event("ready")
        except BaseException:
            self.__exit__()
            raise
        return self

    def drag_to_point(self, start, point):
        self.compositor.enter()
        return super().drag_to_point(start, point)
