"""Prints the clipboard's text as one Wayland (or X) client sees it: a small GTK 3 window that
reads the clipboard once it has the keyboard focus, prints the text and ends; it ends with
code 1 when it had no focus and text within 10 s. Run it with Debian's /usr/bin/python3."""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def main():
    result = {"code": 1}
    window = Gtk.Window(title="Tarnix clipboard reader")
    window.set_default_size(120, 60)

    def got(_clipboard, text):
        if text is None:
            # The compositor's offer of the selection may follow the focus: asked again.
            GLib.timeout_add(100, read)
            return
        sys.stdout.write(text)
        result["code"] = 0
        Gtk.main_quit()

    def read(*_):
        Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).request_text(got)
        return False

    window.connect("focus-in-event", lambda *_: read())
    window.show_all()
    GLib.timeout_add_seconds(10, Gtk.main_quit)
    Gtk.main()
    return result["code"]


if __name__ == "__main__":
    sys.exit(main())
