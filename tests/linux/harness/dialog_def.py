"""The dialog descriptions (res/*.def) that the programs are built from, read here too, so
that a test checks the window against the very description it was built from."""
import pathlib
import re
from dataclasses import dataclass

RES = pathlib.Path(__file__).resolve().parents[3] / "res"

_STRING = r'"((?:[^"\\]|\\.)*)"'
_DIALOG = re.compile(rf"^TX_DIALOG\((\w+), (\d+), (\d+), {_STRING}, {_STRING}, (\d+)\)", re.M)
_CONTROL = re.compile(rf"^TX_CONTROL\((\w+), (\w+), {_STRING}, (\d+), (\d+), (\d+), (\d+)\)", re.M)


@dataclass
class Control:
    kind: str      # MULTI_EDIT, EDIT, BUTTON, GROUP or CHECK
    id_name: str   # IDC_OUTPUT, ...
    text: str
    rect: tuple    # (x, y, cx, cy) in dialog units


@dataclass
class Dialog:
    id_name: str
    size: tuple    # (cx, cy) of the client area in dialog units
    caption: str
    controls: list

    def enclosing_group(self, control):
        """The caption of the group box whose frame holds `control`, or None."""
        x, y, cx, cy = control.rect
        for group in self.controls:
            gx, gy, gcx, gcy = group.rect
            if group.kind == "GROUP" and gx <= x and gy <= y and x + cx <= gx + gcx \
                    and y + cy <= gy + gcy:
                return group.text
        return None


def read_dialog(name):
    """The dialog described in res/<name>.def."""
    source = (RES / f"{name}.def").read_text(encoding="utf-8")
    id_name, cx, cy, caption, _font, _points = _DIALOG.search(source).groups()
    controls = [Control(kind, id_name_, text, tuple(int(n) for n in numbers))
                for kind, id_name_, text, *numbers in _CONTROL.findall(source)]
    return Dialog(id_name, (int(cx), int(cy)), caption, controls)


def to_pixels(rect, base):
    """A rectangle in dialog units in pixels, for the base units (x, y): each edge on its
    own, rounded as Windows' MapDialogRect does."""
    def scale(value, unit, per):
        return (value * unit + per // 2) // per
    x, y, cx, cy = rect
    left, top = scale(x, base[0], 4), scale(y, base[1], 8)
    return left, top, scale(x + cx, base[0], 4) - left, scale(y + cy, base[1], 8) - top
