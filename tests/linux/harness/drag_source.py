"""A separate client to drag files from (of X, or of Wayland under GDK_BACKEND=wayland): a
small GTK 3 window, titled "Tarnix drag source", that offers the paths given on its command
line as one text/uri-list (in that order), and as plain text, to a drag started on it. It
prints "ready" once shown, "drag-failed" when a drag ended without a drop taken (the target
refused it, or there was none), and "drag-end" when a drag has ended, one per line, for the
harness to wait on. Run it with Debian's /usr/bin/python3, which has python3-gi.

    /usr/bin/python3 drag_source.py PATH...
    /usr/bin/python3 drag_source.py --paths-from FILE
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

TITLE = "Tarnix drag source"
URI_LIST, TEXT = 1, 2  # the kinds of data offered, as drag-data-get is asked for them


def main(paths):
    uris = [GLib.filename_to_uri(path, None) for path in paths]

    window = Gtk.Window(title=TITLE)
    window.set_default_size(200, 120)
    window.connect("destroy", Gtk.main_quit)
    # An event box covers the whole window, so that a press anywhere in it starts the drag.
    area = Gtk.EventBox()
    area.add(Gtk.Label(label=f"{len(uris)} files"))
    window.add(area)

    # The URLs also as plain text, one per line, as file managers offer them too: a target
    # that takes text (an edit) would accept the drop as text if nothing stopped it.
    targets = Gtk.TargetList.new([Gtk.TargetEntry.new("text/uri-list", 0, URI_LIST)])
    targets.add_text_targets(TEXT)
    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    area.drag_source_set_target_list(targets)

    def give(_widget, _context, data, info, _time):
        if info == URI_LIST:
            data.set_uris(uris)
        else:
            data.set_text("\n".join(uris), -1)
    area.connect("drag-data-get", give)
    # False: GTK still shows the refused drag going back to its source.
    area.connect("drag-failed", lambda *_: report("drag-failed") or False)
    area.connect("drag-end", lambda *_: report("drag-end"))
    window.connect("map-event", lambda *_: report("ready"))
    window.show_all()
    Gtk.main()


def report(event):
    print(event, flush=True)


def paths_given(arguments):
    """The paths on the command line, or, after --paths-from, those in that file, one per line
    (more than a command line holds)."""
    if arguments[:1] == ["--paths-from"]:
        with open(arguments[1], encoding="utf-8", errors="surrogateescape") as listed:
            return listed.read().splitlines()
    return arguments


if __name__ == "__main__":
    main(paths_given(sys.argv[1:]))
