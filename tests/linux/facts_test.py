"""File facts in the native program, end to end: real drags of real files whose sizes, times and
contents are known, the program started in a chosen time zone, the results checked against the
system's own tools (touch, stat, sha256sum and its kin, Python's zlib); what cannot be had named
in the message after the drop, the rest listed; names that begin with '-' given to Run's real
terminal."""
import datetime
import os
import random
import time
import zlib
import zoneinfo

import pytest

from harness import atspi
from harness.clipboard import read_clipboard
from harness.program import Program
from harness.tarnix import drag, make_sparse, message, output, run, set_template
from harness.wait import wait_until
from tarnix_test import answer_pause, run_in, type_the_path

# Root reads every file whatever its mode: the program runs without the capabilities that
# override file modes (the bounding set too, or an executable's file capabilities could bring
# them back), so that a file made unreadable is one.
WITHOUT_OVERRIDE = ["setpriv", "--inh-caps=-dac_override,-dac_read_search",
                    "--bounding-set=-dac_override,-dac_read_search"]


def start(pytestconfig, *, zone="Europe/Berlin", confined=False, home=None):
    """The program in time zone `zone`, without the file-mode overrides if `confined`."""
    environment = {"TZ": zone, **({"HOME": str(home)} if home else {})}
    command = [*WITHOUT_OVERRIDE] if confined else []
    return Program(*command, pytestconfig.getoption("program"), environment=environment)


def touch(path, when):
    run("touch", "-d", when, str(path))


def listed(program, expected):
    atspi.wait_for_text(output(program), expected, 60)
    assert wait_until(lambda: read_clipboard() == expected, "the output on the clipboard")


# The files: name, size, the moment of their last write (UTC, as touch -d reads it). Summer and
# winter, a New Year's Eve that is the next year in local time, the night the clocks go forward
# in Europe (a day when Sydney keeps its summer time).
FILES = [
    ("summer.txt", 1536, "2024-07-15 11:45:30Z"),
    ("winter.bin", 0, "2025-01-20 07:05:09Z"),
    ("new year.log", 10239, "2024-12-31 23:30:00Z"),
    ("spring.img", 5 << 30, "2024-03-31 01:30:00Z"),
]
SIZES = ["1536|1.5 KiB|1.5 kB", "0|0 B|0 B", "10239|10 KiB|10 kB", "5368709120|5.0 GiB|5.4 GB"]
IN_UTC = ["2024-07-15T11:45:30Z|15.07.2024 1145 +0000", "2025-01-20T07:05:09Z|20.01.2025 0705 +0000",
          "2024-12-31T23:30:00Z|31.12.2024 2330 +0000", "2024-03-31T01:30:00Z|31.03.2024 0130 +0000"]
# Local time by the zone's rule for each date: +02:00 in a Berlin July, +01:00 in its January;
# Sydney the other way round.
LOCAL = {
    "Europe/Berlin": ["2024-07-15T13:45:30+02:00|2024-07-15 13:45:30 197 +0200",
                      "2025-01-20T08:05:09+01:00|2025-01-20 08:05:09 020 +0100",
                      "2025-01-01T00:30:00+01:00|2025-01-01 00:30:00 001 +0100",
                      "2024-03-31T03:30:00+02:00|2024-03-31 03:30:00 091 +0200"],
    "Australia/Sydney": ["2024-07-15T21:45:30+10:00|2024-07-15 21:45:30 197 +1000",
                         "2025-01-20T18:05:09+11:00|2025-01-20 18:05:09 020 +1100",
                         "2025-01-01T10:30:00+11:00|2025-01-01 10:30:00 001 +1100",
                         "2024-03-31T12:30:00+11:00|2024-03-31 12:30:00 091 +1100"],
}


@pytest.mark.parametrize("zone", LOCAL)
def test_sizes_and_modified_times_in_local_time_and_utc(pytestconfig, tmp_path, zone):
    paths = []
    for name, size, when in FILES:
        path = make_sparse(tmp_path / name, size)
        touch(path, when)
        paths.append(path)
    with start(pytestconfig, zone=zone) as program:
        set_template(program, "%c|%[size]|%[size:iec]|%[size:si]|%[modified]"
                              "|%[modified:%Y-%m-%d %H:%M:%S %j %z]|%[modified-utc]"
                              "|%[modified-utc:%d.%m.%Y %H%M %z]|%n%e\\n")
        drag(program, paths)
        listed(program, "".join(
            f"{count}|{size}|{local}|{utc}|{name}\n" for count, (size, local, utc, (name, _, _))
            in enumerate(zip(SIZES, LOCAL[zone], IN_UTC, FILES), 1)))


def test_created_is_the_birth_time_and_left_out_where_none_is_recorded(pytestconfig, tmp_path):
    path = tmp_path / "born.txt"
    path.write_text("x")
    birth = int(run("stat", "-c", "%W", path))
    assert birth > 0, "this file system records no birth time"
    # Changed in a later second: the birth time is not the inode change time.
    wait_until(lambda: int(time.time()) > birth, "a second after the birth")
    touch(path, "2024-07-15 11:45:30Z")
    assert int(run("stat", "-c", "%Z", path)) > birth
    # /proc records no birth time (stat gives 0).
    assert run("stat", "-c", "%W", "/proc/version").strip() == "0"
    born = datetime.datetime.fromtimestamp(birth, zoneinfo.ZoneInfo("Europe/Berlin"))
    utc = datetime.datetime.fromtimestamp(birth, datetime.timezone.utc)
    with start(pytestconfig) as program:
        set_template(program, "%c %[created] %[created-utc] %[created:%H%M%S %z] %n%e\\n")
        drag(program, ["/proc/version", path])
        assert message(program) == (
            "These files were left out: the template shows when they were created, and their "
            "file system does not record it.\n\n/proc/version")
        listed(program, f"1 {born.isoformat()} {utc.strftime('%Y-%m-%dT%H:%M:%SZ')} "
                        f"{born.strftime('%H%M%S %z')} born.txt\n")


# Contents: none, a few letters, every byte value, megabytes of noise; names with a space and a
# letter beyond ASCII.
CONTENTS = [
    ("empty", b""),
    ("abc.txt", b"abc"),
    ("every byte \u00e4.bin", bytes(range(256)) * 3),
    ("noise.dat", random.Random(18).randbytes(3 << 20)),
]


def digest(tool, path):
    return run(tool, "--", str(path)).split()[0]


def test_digests_match_the_systems_tools_and_make_a_list_sha256sum_checks(program, tmp_path):
    paths = []
    for name, content in CONTENTS:
        (tmp_path / name).write_bytes(content)
        paths.append(tmp_path / name)
    set_template(program, "%[md5] %[sha1] %[sha512] %[crc32]|%[sha256]  %n%e\\n")
    drag(program, paths)
    lines = [f"{digest('md5sum', path)} {digest('sha1sum', path)} {digest('sha512sum', path)} "
             f"{zlib.crc32(content):08x}|{digest('sha256sum', path)}  {name}\n"
             for path, (name, content) in zip(paths, CONTENTS)]
    listed(program, "".join(lines))
    # The right-hand halves, as read from the clipboard, are a list sha256sum checks.
    (tmp_path / "SHA256SUMS").write_text(
        "".join(line.split("|")[1] for line in read_clipboard().splitlines(keepends=True)))
    checked = run("sha256sum", "-c", "SHA256SUMS", cwd=tmp_path)
    assert checked.splitlines() == [f"{name}: OK" for name, _ in CONTENTS]


def test_a_folders_size_counts_its_files_all_levels_down_and_no_link(program, tmp_path):
    tree = tmp_path / "tree"
    (tree / "sub" / "deeper").mkdir(parents=True)
    (tree / "empty").mkdir()
    for name, size in [("a.bin", 1000), ("sub/b.bin", 2500), ("sub/deeper/c.bin", 123456)]:
        (tree / name).write_bytes(b"x" * size)
    os.link(tree / "a.bin", tree / "sub" / "a again.bin")  # a second name of one file: once
    outside = tmp_path / "outside.bin"
    outside.write_bytes(b"y" * 5000)
    (tmp_path / "elsewhere").mkdir()
    (tmp_path / "elsewhere" / "big.bin").write_bytes(b"z" * 7777)
    # Links, to a file and to a folder, count for nothing; nor does what they point to.
    (tree / "link to a file").symlink_to(outside)
    (tree / "sub" / "link to a folder").symlink_to(tmp_path / "elsewhere")
    set_template(program, "%c %[size] %[size:iec] %[size:si] %n\\n")
    drag(program, [tree, outside])
    listed(program, "1 126956 124 KiB 127 kB tree\n2 5000 4.9 KiB 5.0 kB outside\n")


def test_what_cannot_be_had_is_named_with_its_reason_and_the_rest_listed(pytestconfig, tmp_path):
    abc, hello = tmp_path / "abc.txt", tmp_path / "hello.txt"
    abc.write_bytes(b"abc")
    hello.write_bytes(b"hello\n")
    folder = tmp_path / "a folder"
    folder.mkdir()
    gone = tmp_path / "gone.txt"  # dropped, but not there (any more)
    locked = tmp_path / "locked.txt"
    locked.write_bytes(b"secret")
    locked.chmod(0)
    tree = tmp_path / "tree"
    (tree / "shut").mkdir(parents=True)
    (tree / "shut" / "inside.bin").write_bytes(b"x" * 10)
    (tree / "open.bin").write_bytes(b"x" * 20)
    (tree / "shut").chmod(0)
    with start(pytestconfig, confined=True) as program:
        set_template(program, "%c %[sha256] %n%e\\n")
        drag(program, [abc, folder, gone, locked, hello])
        assert message(program) == (
            "These files were left out: they are folders, and the template shows a digest of a "
            f"file's content.\n\n{folder}\n\n"
            "These files were left out: they are not there any more (moved or deleted, or a link "
            f"to nothing).\n\n{gone}\n\n"
            f"These files were left out: the system denied access to them.\n\n{locked}")
        first = (f"1 {digest('sha256sum', abc)} abc.txt\n"
                 f"2 {digest('sha256sum', hello)} hello.txt\n")
        listed(program, first)

        # A folder whose size cannot be added up; the count goes on from the listed names.
        set_template(program, "%c %[size] %n%e\\n")
        drag(program, [tree, abc])
        shown = message(program)
        assert shown.startswith(
            "These files were left out: they are folders whose size could not be added up: "
            f"something inside could not be read.\n\n{tree} (")
        assert "Permission denied" in shown
        listed(program, first + "3 3 abc.txt\n")


def test_names_beginning_with_a_dash_never_become_options(pytestconfig, tmp_path):
    folder = tmp_path / "-work"
    (folder / "sub").mkdir(parents=True)
    names = ["-rf.txt", "--help", "-", "rf.txt", "-rf", "a.txt", "sub/inside.txt"]
    for name in names:
        (folder / name).write_text("x")
    with start(pytestconfig, home=tmp_path) as program:
        set_template(program, "%[sh:ne] %[sh:n] %[sh:u]\\n")
        drag(program, [folder / "-rf.txt", folder / "--help", folder / "-"])
        listed(program, "'./-rf.txt' './-rf' './-work'\n'./--help' './--help' './-work'\n"
                        "'./-' './-' './-work'\n")

        # Through Run's real terminal in the files' folder: exactly the one file removed.
        atspi.press(program.find(atspi.PUSH_BUTTON, "Clear"))
        set_template(program, "rm %[sh:ne]\\n")
        drag(program, [folder / "-rf.txt"])
        listed(program, "rm './-rf.txt'\n")
        run_in(program, folder, type_the_path, atspi.text(output(program)))
        wait_until(lambda: not (folder / "-rf.txt").exists(), "the file removed", 30)
        answer_pause(folder)
    assert sorted(str(path.relative_to(folder)) for path in folder.rglob("*")) == sorted(
        [name for name in names if name != "-rf.txt"] + ["sub"])
