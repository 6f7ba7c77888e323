"""The native Linux end-to-end harness: drives a program from outside on the display that
run-under-x.sh prepared, the way a user and the desktop would (see ../README.md)."""
