"""The core's parser tests get the expansion tool's path from CTest."""
import pytest


def pytest_addoption(parser):
    parser.addoption("--expand-tool", required=True, help="the expand_tool program")


@pytest.fixture
def expand_tool(request):
    return request.config.getoption("--expand-tool")
