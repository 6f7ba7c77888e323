"""The window's two options in the native program, end to end: turned on by a real right click
or by keys, then real drags of files in a scrambled order sorted the way a file manager shows
them (under the C locale and a real one), and real trees whose files are listed depth first,
each folder in natural order: the count following, earlier lines never moving."""
import re

import pytest

from harness import atspi, x11
from harness.options import FOLDERS, SORT, choose_by_click, choose_by_key, open_options_by_key, switch
from harness.program import Program
from harness.tarnix import Progress, drag, message, no_message, output, set_template
from harness.wait import wait_until
from facts_test import WITHOUT_OVERRIDE, listed


def by_keys(program, label):
    """An option switched from the keyboard: Shift+F10 on the focused check box, then the
    entry's underlined letter."""
    switch(program, label, choose_by_key,
           lambda program, popups: open_options_by_key(program, popups, (atspi.CHECK_BOX, "UNIX Slashes"),
                                                       "shift+F10"))


def by_click(program, label):
    switch(program, label, choose_by_click)


def make(folder, names):
    """The files (and folders, named with a trailing '/') of `names` inside `folder`."""
    for name in names:
        path = folder / name
        if name.endswith("/"):
            path.mkdir(parents=True, exist_ok=True)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(b"x")
    return [folder / name.rstrip("/") for name in names]


# Drops, each from its own folder: as dragged, then in the order a file manager shows them.
# Equal names by the collation (leading zeros, case) keep the order they were dropped in.
DROPS = [
    ("numbers", ["img10.txt", "x18446744073709551617", "img2.txt", "18", "x9", "img1.txt", "1A",
                 "x18446744073709551616"],
     ["1A", "18", "img1.txt", "img2.txt", "img10.txt", "x9", "x18446744073709551616",
      "x18446744073709551617"]),
    ("ties", ["b", "a1", "B", "a01", "A2"], ["a1", "a01", "A2", "b", "B"]),
    ("accents", ["etf.txt", "\u00e9t\u00e9.txt", "ete.txt", "Et\u00e9.txt", "zoo.txt"],
     ["ete.txt", "Et\u00e9.txt", "\u00e9t\u00e9.txt", "etf.txt", "zoo.txt"]),
    # Folder by folder along the path: all of "a" before "a b"; a folder before the file of its
    # name with an extension.
    ("paths", ["a/z.txt", "photo.txt", "a b/y.txt", "photo/", "a/x.txt", "photo 2.txt"],
     ["a/x.txt", "a/z.txt", "a b/y.txt", "photo", "photo 2.txt", "photo.txt"]),
]
# The user's collation where there is one: Czech puts "ch" after "h".
LETTERS = ["hrad.txt", "chata.txt", "cesta.txt", "dum.txt"]
IN_ORDER = {"C.UTF-8": ["cesta.txt", "chata.txt", "dum.txt", "hrad.txt"],
            "cs_CZ.UTF-8": ["cesta.txt", "dum.txt", "hrad.txt", "chata.txt"]}


@pytest.mark.parametrize("locale, turn_on", [("C.UTF-8", by_click), ("cs_CZ.UTF-8", by_keys)])
def test_each_drop_sorted_in_natural_order(pytestconfig, tmp_path, locale, turn_on):
    drops = [*DROPS, ("letters", LETTERS, IN_ORDER[locale])]
    with Program(pytestconfig.getoption("program"),
                 environment={"LANG": locale, "LC_ALL": locale}) as program:
        turn_on(program, SORT)
        set_template(program, "%c %[r]\\n")
        expected, count = "", 0
        for folder, dropped, shown in drops:
            drag(program, make(tmp_path / folder, dropped))
            for name in shown:
                count += 1
                expected += f"{count} {name}\n"
            # Each drop sorted on its own, after the lines before it.
            listed(program, expected)

        # After Clear the count starts again.
        x11.click(atspi.centre(program.find(atspi.PUSH_BUTTON, "Clear")))
        atspi.wait_for_text(output(program), "")
        folder, dropped, shown = drops[0]
        drag(program, [tmp_path / folder / name for name in dropped])
        listed(program, "".join(f"{n} {name}\n" for n, name in enumerate(shown, 1)))


# A tree: nested folders, an empty one, a hidden file, a link back up (a loop), and a folder
# that cannot be read.
TREE = ["a10.txt", ".hidden", "b10/z.txt", "b2/y.txt", "b2/deep/x.txt", "empty/", "a9.txt",
        "locked/secret.txt"]
LISTED = [".hidden", "a9.txt", "a10.txt", "b2/deep/x.txt", "b2/y.txt", "b10/loop", "b10/z.txt"]


def test_files_inside_dropped_folders_listed_depth_first(pytestconfig, tmp_path):
    project = tmp_path / "project"
    make(project, TREE)
    (project / "b10" / "loop").symlink_to("..")
    (project / "locked").chmod(0)
    loose, nothing = make(tmp_path, ["loose.txt", "nothing/"])
    # Root reads every folder whatever its mode: the program runs without the overrides.
    with Program(*WITHOUT_OVERRIDE, pytestconfig.getoption("program")) as program:
        by_keys(program, FOLDERS)
        set_template(program, "%c %[r]\\n")
        drag(program, [project])
        assert message(program).startswith(
            "These folders could not be read, whole or in part; the rest was listed.\n\n"
            f"{project}/locked (Permission denied)")
        expected = "".join(f"{n} {name}\n" for n, name in enumerate(LISTED, 1))
        listed(program, expected)
        # A dropped file stays itself; an empty folder gives nothing.
        drag(program, [nothing, loose])
        listed(program, expected + f"{len(LISTED) + 1} loose.txt\n")
        assert no_message(program)


def test_both_options_with_sizes(program, tmp_path):
    sizes = {"img10.bin": 10, "img2.bin": 2, "img1.bin": 1, "docs/b10.txt": 100, "docs/b9.txt": 9,
             "docs/sub/c.txt": 3}
    for name, size in sizes.items():
        (tmp_path / name).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / name).write_bytes(b"x" * size)
    by_click(program, FOLDERS)
    by_keys(program, SORT)
    set_template(program, "%c %[size] %[r]\\n")
    drag(program, [tmp_path / name for name in ["img10.bin", "docs", "img2.bin", "img1.bin"]])
    order = ["docs/b9.txt", "docs/b10.txt", "docs/sub/c.txt", "img1.bin", "img2.bin", "img10.bin"]
    listed(program, "".join(f"{n} {sizes[name]} {name}\n" for n, name in enumerate(order, 1)))


# Warm in the cache, a tree is listed at find's speed here, half a million files in less than
# the half second before the progress window shows: too fast for anyone to cancel. The dropped
# folder holds one tree of 50,000 files mounted 60 times over (bind mounts in the program's own
# mount namespace, gone with it), three million files to list, as a folder of mounted volumes
# would.
MOUNTS = 60


def test_cancel_during_a_large_walk_adds_nothing(pytestconfig, tmp_path):
    tree = tmp_path / "tree"
    for folder in range(500):
        (tree / f"d{folder}").mkdir(parents=True)
        for file in range(100):
            (tree / f"d{folder}" / f"f{file}").touch()
    volumes = tmp_path / "volumes"
    for volume in range(MOUNTS):
        (volumes / f"v{volume}").mkdir(parents=True)
    first = tmp_path / "first.txt"
    first.write_text("x")
    mount_all = 'for v in "$1"/*; do mount --bind "$2" "$v" || exit 1; done; exec "$3"'
    with Program("unshare", "--mount", "--propagation", "private", "sh", "-c", mount_all, "sh",
                 str(volumes), str(tree), pytestconfig.getoption("program")) as program:
        by_click(program, FOLDERS)
        set_template(program, "%c %[r]\\n")
        drag(program, [first])
        listed(program, "1 first.txt\n")
        assert drag(program, [volumes])
        progress = Progress(program)
        # regression: the counts were one line too wide for the window, cut in the middle.
        wait_until(lambda: re.fullmatch(r"Listing the dropped folders:\n[1-9][0-9,]* folders and "
                                        r"[1-9][0-9,]* files found so far\n.*/volumes",
                                        progress.text()), "the walk shown")
        x11.click(atspi.centre(progress.cancel_button()))
        progress.wait_closed()
        assert atspi.text(output(program)) == "1 first.txt\n" and no_message(program)
        drag(program, [first])
        listed(program, "1 first.txt\n2 first.txt\n")
