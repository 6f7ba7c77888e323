"""The X clipboard (the CLIPBOARD selection) through xclip, as any other program sees it."""
import subprocess

TIMEOUT = 10


def read_clipboard():
    """The clipboard's text, decoded from UTF-8, or None when no program offers text."""
    result = subprocess.run(["xclip", "-selection", "clipboard", "-target", "UTF8_STRING", "-out"],
                            capture_output=True, timeout=TIMEOUT)
    if result.returncode != 0:
        return None
    return result.stdout.decode("utf-8")


def write_clipboard(text):
    """Puts `text` on the clipboard. xclip goes on serving it in the background until another
    program takes the clipboard (or the runner ends the session)."""
    subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text.encode("utf-8"),
                   check=True, timeout=TIMEOUT, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
