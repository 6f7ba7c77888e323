"""The native program as a Wayland client: Weston's headless compositor runs beside the X
display of the other tests, and the program is started with no X display to fall back on, so
reaching its window at all shows Qt's Wayland back end carrying it. The window is driven
through AT-SPI. Drops and the clipboard are not driven here: the headless compositor has no
input device to drag with, nor a keyboard focus, which a Wayland selection needs."""
import os
import pathlib
import subprocess

import pyatspi
import pytest

from harness import atspi
from harness.program import TITLE
from harness.wait import stop_process, wait_until

SOCKET = "tarnix-wayland"


@pytest.fixture
def compositor(tmp_path):
    """Weston, headless, listening on its own socket in the private runtime folder."""
    socket = pathlib.Path(os.environ["XDG_RUNTIME_DIR"]) / SOCKET
    with open(tmp_path / "weston.log", "w") as log:
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={SOCKET}",
                                   "--width=1280", "--height=1024", "--idle-time=0"],
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    try:
        wait_until(lambda: weston.poll() is not None or socket.exists(), "Weston's socket")
        assert weston.poll() is None, (tmp_path / "weston.log").read_text()
        yield SOCKET
    finally:
        stop_process(weston)


@pytest.fixture
def wayland_program(pytestconfig, compositor, tmp_path):
    """The program on the compositor, its window found through AT-SPI; its own output
    (Qt's warnings) kept for the test to read."""
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=compositor)
    environment.pop("DISPLAY", None)
    log_path = tmp_path / "tarnix.log"
    with open(log_path, "w") as log:
        process = subprocess.Popen([pytestconfig.getoption("program")], env=environment,
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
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
