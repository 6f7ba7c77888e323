"""Waiting for a condition, with a bound: the harness never sleeps for a fixed time where it
can ask."""
import subprocess
import time

DEFAULT_TIMEOUT = 10.0


def wait_until(probe, what, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Calls probe() until it returns something true and returns that. Raises TimeoutError
    naming `what` (and the last value seen) once `timeout` seconds have passed. An exception
    from probe() counts as "not yet": accessibility objects and windows come and go."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = probe()
            if last:
                return last
        except Exception as error:  # noqa: BLE001 - retried until the deadline
            last = error
        if time.monotonic() >= deadline:
            raise TimeoutError(f"waited {timeout:g}s for {what}; last seen: {last!r}")
        time.sleep(interval)


def stop_process(process, timeout=DEFAULT_TIMEOUT):
    """Ends a process started by the harness: asks it to terminate, and kills it if it has not
    ended within `timeout` seconds. Returns once it is gone."""
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
