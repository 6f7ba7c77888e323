"""Long work in the native program, end to end: a real drag of a large sparse file hashed with
%[sha256] off the window's thread. Its progress window, owned by the main window; Cancel by a
real click and Escape by a real key, each leaving the list and its count as they were; a real
drag made meanwhile waiting its turn; the window painting while it waits; the window closed
meanwhile by its close button or Alt+F4 through the window manager."""
import pytest

from harness import atspi, x11
from harness.clipboard import read_clipboard
from harness.drag import DragSource
from harness.options import background
from harness.tarnix import (Progress, drag, make_sparse, no_message, output, run, set_template,
                            transient_for)
from harness.wait import wait_until
from tarnix_test import is_above, settled_picture

# 4 GiB of zeros take seconds to hash here (the sum is sha256sum's). The tests that end the work
# themselves hash 64 GiB, which would take a minute, so that it still runs whatever they do.
LARGE, LARGE_SHA256 = 4 << 30, "8479e43911dc45e89f934fe48d01297e16f51d17aa561d4d1c216b1ae0fcddca"
HUGE = 64 << 30
TEMPLATE = "%c %[sha256] %n%e\\n"


def sha256(path):
    return run("sha256sum", "--", str(path)).split()[0]


def start_hashing(program, large):
    """Drops `large` and returns its progress window. The drag's source hears at once that the
    drop is done, while the work runs (as it hears it from any other window)."""
    assert drag(program, [large]), "the drop refused"
    progress = Progress(program)
    assert progress.shown(), "the work ended before the test could see it"
    return progress


def click_cancel(program, progress):
    x11.click(atspi.centre(progress.cancel_button()))


def escape_in(window_of):
    def press(program, progress):
        x11.activate(window_of(program, progress))
        x11.run("xdotool", "key", "Escape")
    press.__name__ = "escape"
    return press


# regression: the drag's source waited until the work had ended (minutes, for a large file),
# and for ever once another drag had come meanwhile.
@pytest.mark.parametrize("cancel", [
    click_cancel,
    escape_in(lambda program, progress: progress.window),
    escape_in(lambda program, progress: program.window),
], ids=["Cancel clicked", "Escape in the progress window", "Escape in the main window"])
def test_cancel_leaves_the_list_and_its_count_as_they_were(program, tmp_path, cancel):
    abc = tmp_path / "abc.txt"
    abc.write_bytes(b"abc")
    set_template(program, TEMPLATE)
    drag(program, [abc])
    before = f"1 {sha256(abc)} abc.txt\n"
    atspi.wait_for_text(output(program), before)
    wait_until(lambda: read_clipboard() == before, "the output on the clipboard")

    progress = start_hashing(program, make_sparse(tmp_path / "large.iso", HUGE))
    assert transient_for(progress.window) == program.window
    wait_until(lambda: "0 of 1 files, " in progress.text() and " of 64 GiB read\n" in progress.text()
               and progress.text().endswith("/large.iso"), "the progress shown")
    cancel(program, progress)
    progress.wait_closed()
    # Nothing added, nothing said; the window takes drops again and counts on from before.
    assert atspi.text(output(program)) == before and read_clipboard() == before
    assert no_message(program) and program.process.poll() is None
    drag(program, [abc])
    atspi.wait_for_text(output(program), before + f"2 {sha256(abc)} abc.txt\n")


def test_a_drag_made_during_the_work_waits_its_turn(program, tmp_path):
    files = [tmp_path / "abc.txt", tmp_path / "hello.txt"]
    files[0].write_bytes(b"abc")
    files[1].write_bytes(b"hello\n")
    set_template(program, TEMPLATE)
    progress = start_hashing(program, make_sparse(tmp_path / "large.iso", LARGE))
    # Onto the window beside its progress window, which stands over its middle.
    assert drag(program, files, background(program)), "the drop during the work refused"
    assert progress.shown(), "the work ended before the second drag did"
    assert atspi.text(output(program)) == ""
    expected = (f"1 {LARGE_SHA256} large.iso\n2 {sha256(files[0])} abc.txt\n"
                f"3 {sha256(files[1])} hello.txt\n")
    atspi.wait_for_text(output(program), expected, 120)
    assert wait_until(lambda: read_clipboard() == expected, "the output on the clipboard")


def test_the_window_paints_while_the_work_runs(program, tmp_path):
    # Not on top, so that another window can cover it.
    x11.click(atspi.centre(program.find(atspi.CHECK_BOX, "Always on top")))
    wait_until(lambda: not is_above(program.window), "the stays-on-top state cleared")
    set_template(program, TEMPLATE)
    progress = start_hashing(program, make_sparse(tmp_path / "large.iso", HUGE))
    # The part of the window below its progress window.
    x, y, width, height = x11.geometry(program.window)
    below = x11.frame(progress.window)[1] + x11.frame(progress.window)[3]
    area = (x, below, width, y + height - below)
    assert area[3] >= 20, area
    with DragSource([], 600, 600) as other:  # another program's window
        before = settled_picture(area)
        x11.move_window(other.window, x, below - 30)
        wait_until(lambda: x11.pixels(area) != before, "the other window over the main one")
        x11.move_window(other.window, 600, 600)
        # Without a compositor only the program's own painting brings the picture back.
        wait_until(lambda: x11.pixels(area) == before, "the window painted again")
    assert progress.shown(), "the work ended before the test did"
    x11.activate(program.window)
    x11.run("xdotool", "key", "Escape")
    progress.wait_closed()


def click_close_button(program):
    x11.click(x11.close_button(program.window))


def alt_f4(program):
    x11.activate(program.window)
    x11.run("xdotool", "key", "alt+F4")


@pytest.mark.parametrize("close", [click_close_button, alt_f4])
def test_closing_the_window_during_the_work_ends_the_program(program, tmp_path, close):
    set_template(program, TEMPLATE)
    start_hashing(program, make_sparse(tmp_path / "large.iso", HUGE))
    close(program)
    # The hash would take a minute yet: the work is cancelled and the program ends at once.
    assert program.process.wait(timeout=5) == 0
