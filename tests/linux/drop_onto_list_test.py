"""The native Tarnix program end to end: real drags onto a list the output box already holds,
after lines typed by hand at its end. The box gets the new lines after everything it held, the
clipboard the whole output, and the box is shown from its start again (caret and first line),
as it was after every drop. And a drag of half a million names, during which the window
answers."""
from harness import atspi, x11
from harness.clipboard import read_clipboard
from harness.drag import DragSource
from harness.wait import wait_until


def drag(program, output, files):
    with DragSource(files) as source:
        source.drag_to(atspi.centre(output))


def caret_offset(node):
    return node.queryText().caretOffset


def first_character_at_top_left(output):
    """Whether the box shows its first character at its top left corner: not scrolled."""
    x, y, width, height = atspi.extents(output)
    char_x, char_y, _, _ = output.queryText().getCharacterExtents(0, 0)  # 0: screen coordinates
    return x <= char_x < x + width // 4 and y <= char_y < y + height // 2


def test_drags_onto_a_list_with_lines_typed_by_hand(program, tmp_path):
    first = [tmp_path / f"list file {i:03}.txt" for i in range(40)]
    second = [tmp_path / "zeta.txt", tmp_path / "\u00e4rger.txt"]
    for path in first + second:
        path.write_text("x")
    output = program.find(atspi.TEXT, "Drop files here")
    drag(program, output, first)
    listed = "".join(f"{path}\n" for path in first)
    atspi.wait_for_text(output, listed)
    assert caret_offset(output) == 0 and first_character_at_top_left(output)

    # Typed at the end of the list with real keys, the caret put there first.
    x11.activate(program.window)
    output.queryText().setCaretOffset(len(listed))
    wait_until(lambda: caret_offset(output) == len(listed), "the caret at the end of the list")
    x11.type_text("typed by hand")
    x11.run("xdotool", "key", "Return")
    atspi.wait_for_text(output, listed + "typed by hand\n")
    wait_until(lambda: not first_character_at_top_left(output), "the box scrolled to its end")

    drag(program, output, second)
    expected = listed + "typed by hand\n" + "".join(f"{path}\n" for path in second)
    atspi.wait_for_text(output, expected)
    assert wait_until(lambda: read_clipboard() == expected, "the whole output on the clipboard")
    assert caret_offset(output) == 0
    assert first_character_at_top_left(output)


def test_a_drag_of_many_names_leaves_the_window_answering(program):
    """Half a million names (they need not exist for "%f\\n"): the box takes them a while at a
    time, and the window answers meanwhile: its box, asked through the accessibility bus, is
    seen part filled. Then the box, the clipboard and the count are right."""
    many = [f"/nowhere/a rather long folder name/file {i:06}.txt" for i in range(500_000)]
    expected = "".join(f"{path}\n" for path in many)
    output = program.find(atspi.TEXT, "Drop files here")
    drag(program, output, many)
    seen = []

    def all_there():
        seen.append(output.queryText().characterCount)
        return seen[-1] >= len(expected)
    wait_until(all_there, "the lines all in the box", timeout=180)
    assert any(0 < count < len(expected) for count in seen), \
        f"the window did not answer while its box took the lines: {sorted(set(seen))[:5]}"
    assert wait_until(lambda: read_clipboard() == expected, "the whole output on the clipboard")
    atspi.set_text(program.find(atspi.TEXT, "Format control"), "%c\\n")
    drag(program, output, ["/nowhere/one more.txt"])
    wait_until(lambda: output.queryText().characterCount == len(expected) + len("500001\n"),
               "the count after them")
