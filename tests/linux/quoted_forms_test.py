"""The template's quoted forms in the native program, end to end: the Insert popup's "Quoted"
and "File facts" submenus worked with a real click and keys, a real drag through a template of
quoted forms, and Run in the real terminal with a file whose name is a command."""
import pytest

from harness import atspi, x11
from harness.clipboard import read_clipboard
from harness.drag import DragSource
from harness.wait import wait_until
from tarnix_test import answer_pause, run_in, type_the_path


@pytest.mark.parametrize("ups, downs, form", [
    (2, 0, "%[sh:f]"),  # "Quoted": the whole name for Run's interpreter, the POSIX shell here
    (2, 5, "%[json:f]"),
    (2, 7, '<a href="%[url:ne]">%[html:ne]</a>'),
    (1, 0, "%[size]"),  # "File facts"
    (1, 3, "%[modified:%Y-%m-%d]"),
    (1, 7, "%[r]"),
])
def test_submenus_insert_their_forms(program, ups, downs, form):
    template = program.find(atspi.TEXT, "Format control")
    atspi.set_text(template, "")
    x11.click(atspi.centre(program.find(atspi.PUSH_BUTTON, "Insert special...")))
    # The popup is a window of its own beside the main one.
    wait_until(lambda: len(x11.run("xdotool", "search", "--onlyvisible", "--pid",
                                   str(program.process.pid)).split()) >= 2, "the popup shown")
    # Up from nothing chosen: the last entry, "File facts", then "Quoted" above it; Right opens
    # the submenu on its first entry.
    x11.run("xdotool", "key", *["Up"] * ups, "Right", *["Down"] * downs, "Return")
    atspi.wait_for_text(template, form)


def test_drag_through_quoted_forms_and_a_counter(program, tmp_path):
    files = [tmp_path / "it's $(touch PWNED).txt", tmp_path / "Tom & Jerry #1.jpg"]
    for path in files:
        path.write_text("x")
    atspi.set_text(program.find(atspi.TEXT, "Format control"),
                   '%[c:10+-5:2] %[sh:f] <a href="%[url:ne]">%[html:ne]</a>\\n')
    output = program.find(atspi.TEXT, "Drop files here")
    with DragSource(files) as source:
        source.drag_to(atspi.centre(output))
    expected = (f"10 '{tmp_path}/it'\\''s $(touch PWNED).txt' "
                "<a href=\"it%27s%20%24%28touch%20PWNED%29.txt\">it&#39;s $(touch PWNED).txt</a>\n"
                f"05 '{tmp_path}/Tom & Jerry #1.jpg' "
                "<a href=\"Tom%20%26%20Jerry%20%231.jpg\">Tom &amp; Jerry #1.jpg</a>\n")
    atspi.wait_for_text(output, expected)
    assert wait_until(lambda: read_clipboard() == expected, "the output on the clipboard")
    assert not (tmp_path / "PWNED").exists()


def test_run_acts_on_the_file_whose_name_is_a_command(program_at_home, tmp_path):
    program = program_at_home
    hostile = tmp_path / "src" / "$(touch PWNED)x.txt"
    hostile.parent.mkdir()
    hostile.write_text("the file's own text")
    work = tmp_path / "work"
    work.mkdir()
    atspi.set_text(program.find(atspi.TEXT, "Format control"), "cp -- %[sh:f] copied.txt\\n")
    with DragSource([hostile]) as source:
        source.drag_to(atspi.centre(program.find(atspi.TEXT, "Drop files here")))
    output = program.find(atspi.TEXT, "Drop files here")
    atspi.wait_for_text(output, f"cp -- '{hostile}' copied.txt\n")

    run_in(program, work, type_the_path, atspi.text(output))
    wait_until(lambda: (work / "copied.txt").exists(), "the command run on the file", 30)
    answer_pause(work)
    assert (work / "copied.txt").read_text() == "the file's own text"
    for folder in (tmp_path, work, hostile.parent):
        assert not (folder / "PWNED").exists(), folder
