"""pytest options and fixtures of the native Linux end-to-end tests: --program names the
program to drive, --artifacts the folder for screenshots."""
import os
import pathlib

import pytest

from harness.program import Program


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="the program to start")
    parser.addoption("--artifacts", default="linux-e2e-artifacts",
                     help="folder for screenshots (emptied of old .png files first)")


@pytest.fixture(scope="session")
def artifacts(pytestconfig):
    folder = pathlib.Path(pytestconfig.getoption("artifacts")).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.png"):
        old.unlink()
    return folder


@pytest.fixture
def program(pytestconfig):
    """A fresh run of the program for each test, ended afterwards."""
    with Program(pytestconfig.getoption("program")) as running:
        yield running


@pytest.fixture
def program_at_home(pytestconfig, tmp_path):
    """A run of the program whose home folder is the test's own folder, where Qt's folder
    chooser opens."""
    with Program(pytestconfig.getoption("program"),
                 environment={"HOME": str(tmp_path)}) as running:
        yield running


def pytest_configure(config):
    # Temporary files go into the runner's work folder, which it removes afterwards.
    work = os.environ.get("TARNIX_LINUX_E2E_WORK")
    if work and not config.option.basetemp:
        config.option.basetemp = os.path.join(work, "pytest")
