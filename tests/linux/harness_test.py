"""The harness proving itself against the STUB program (stub/, not Tarnix): the window, every
control through AT-SPI, the clipboard through xclip, and a real XDND drag from a separate X
client. Read it as the harness's usage example."""
import pytest

from harness import atspi, x11
from harness.clipboard import read_clipboard, write_clipboard
from harness.dialog_def import read_dialog, to_pixels
from harness.drag import DragSource
from harness.wait import wait_until

LISTER = read_dialog("ListerDialog")

ROLE_OF_KIND = {
    "MULTI_EDIT": atspi.TEXT,
    "EDIT": atspi.TEXT,
    "BUTTON": atspi.PUSH_BUTTON,
    "GROUP": atspi.PANEL,
    "CHECK": atspi.CHECK_BOX,
}


def accessible_name(control):
    """Buttons, check boxes and group boxes go by their labels; an edit by its group's caption."""
    if ROLE_OF_KIND[control.kind] == atspi.TEXT:
        return LISTER.enclosing_group(control)
    return control.text


def base_units(size):
    """The whole-pixel base units (x, y) that give the window's client `size` from the dialog's
    size in dialog units."""
    fits = [(bx, by) for bx in range(1, 50) for by in range(1, 100)
            if to_pixels((0, 0, *LISTER.size), (bx, by))[2:] == size]
    assert fits, f"no base units give {size} from {LISTER.size} dialog units"
    return fits[0]


def test_window_is_titled_and_of_fixed_size(program):
    assert x11.title(program.window) == LISTER.caption
    size = x11.geometry(program.window)[2:]
    assert x11.size_hints(program.window) == {"minimum": size, "maximum": size}
    assert atspi.extents(program.dialog)[2:] == size


@pytest.mark.parametrize("control", LISTER.controls, ids=lambda c: f"{c.id_name}:{c.text}")
def test_control_found_by_role_and_name_where_its_dialog_units_put_it(program, control):
    x, y, width, height = atspi.extents(program.dialog)
    node = program.find(ROLE_OF_KIND[control.kind], accessible_name(control))
    nx, ny, nwidth, nheight = atspi.extents(node)
    ex, ey, ewidth, eheight = to_pixels(control.rect, base_units((width, height)))
    assert (nx - x, ny - y, nheight) == (ex, ey, eheight)
    if control.kind == "CHECK":
        # Qt reports a check box's clickable part, box and label, as wide as its text needs.
        assert 0 < nwidth <= ewidth
    else:
        assert nwidth == ewidth


def test_edit_button_and_check_box_work_through_atspi(program):
    output = program.find(atspi.TEXT, "Drop files here")
    value = "typed \u00e9 \u2713\nsecond line"
    atspi.set_text(output, value)
    assert atspi.text(output) == value
    atspi.press(program.find(atspi.PUSH_BUTTON, "Copy to clipboard"))
    assert wait_until(lambda: read_clipboard() == value, "the copied text on the clipboard")

    check = program.find(atspi.CHECK_BOX, "UNIX Slashes")
    assert not atspi.is_checked(check)
    atspi.press(check)
    wait_until(lambda: atspi.is_checked(check), "the check box checked")
    atspi.press(check)
    wait_until(lambda: not atspi.is_checked(check), "the check box cleared")


def test_click_and_typing_reach_the_edit_inside_a_group_box(program):
    # The group box's frame lies over the edit: a click must still reach the edit.
    edit = program.find(atspi.TEXT, "Format control")
    x11.click(atspi.centre(edit))
    wait_until(lambda: atspi.is_focused(edit), "the keyboard focus in the edit")
    x11.type_text("%n%e typed")
    atspi.wait_for_text(edit, "%n%e typed")


def test_drag_of_two_files_lands_in_order_and_on_clipboard(program, tmp_path, artifacts):
    # Not in name order, so that a sorted list would show; a space and a non-ASCII letter.
    files = [tmp_path / "zeta file.txt", tmp_path / "\u00e4rger.txt"]
    for path in files:
        path.write_text("x")
    write_clipboard("before")
    output = program.find(atspi.TEXT, "Drop files here")

    with DragSource(files) as source:
        assert source.drag_to(atspi.centre(output)), "the source saw the drop refused"

    expected = "".join(f"{path}\n" for path in files)
    atspi.wait_for_text(output, expected)
    assert read_clipboard() == expected

    shot = artifacts / "harness-stub-window.png"
    x11.screenshot(shot, x11.frame(program.window))
    assert x11.colour_count(shot) > 16


def test_drag_source_tells_a_drop_that_nothing_took(program, tmp_path):
    """A drag that ends on the bare desktop, beside the window: the source reports it refused,
    and the window lists nothing."""
    x, y, width, height = x11.frame(program.window)
    (tmp_path / "a.txt").write_text("x")
    with DragSource([tmp_path / "a.txt"]) as source:
        assert not source.drag_to((x + width // 2, y + height + 40))
    assert atspi.text(program.find(atspi.TEXT, "Drop files here")) == ""
