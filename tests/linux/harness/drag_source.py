"""A separate X client to drag files from: a small GTK 3 window, titled "Tarnix drag source",
that offers the paths given on its command line as one text/uri-list (in that order) to a
drag started on it. It prints "ready" once shown and "drag-end" when a drag has ended, one per
line, for the harness to wait on. Run it with Debian's /usr/bin/python3, which has python3-gi.

    /usr/bin/python3 drag_source.py PATH...
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

TITLE = "Tarnix drag source"


def main(paths):
    uris = [GLib.filename_to_uri(path, None) for path in paths]

    window = Gtk.Window(title=TITLE)
    window.set_default_size(200, 120)
    window.connect("destroy", Gtk.main_quit)
    # An event box covers the whole window, so that a press anywhere in it starts the drag.
    area = Gtk.EventBox()
    area.add(Gtk.Label(label=f"{len(uris)} files"))
    window.add(area)

    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK,
                         [Gtk.TargetEntry.new("text/uri-list", 0, 0)], Gdk.DragAction.COPY)
    area.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set_uris(uris))
    area.connect("drag-end", lambda *_: report("drag-end"))
    window.connect("map-event", lambda *_: report("ready"))
    window.show_all()
    Gtk.main()


def report(event):
    print(event, flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
