"""Shared pieces of the package's tests: a drawing with every kind of entity and Japanese texts,
and the package itself taken from this repository (the library from JWWGAIBU_LIBRARY)."""
import os
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON_DIR = os.path.dirname(HERE)
REPOSITORY = os.path.dirname(PYTHON_DIR)
sys.path.insert(0, PYTHON_DIR)

import jwwgaibu  # noqa: E402

# Every entity kind once (lines twice more as a curve), in UTF-8 with its mark, as the host
# writes it when it writes UTF-8.
SAMPLE_LINES = [
    "hk 0", "lg0", "ly0", "lc1", "lt1", "lw0", "lg1", "ly2", "lc3", "lt2", "lw1", "z1",
    "0 0 100 0", "ci 50 50 10", "ci 50 50 20 0 90 1 0", "cn3", "cc1",
    'ch 10 10 0.866025403784439 0.5 "縮尺 寸法', "cn0 2.5 3 0.5 4", "cc0",
    'ch 0 60 1 0 "図面 free size', "pn2", "pt 5 5", "pt 6 6 1 0 3", "msg", "0 -10 100 -10",
    'cs 50 -8 1 0 "100', "lg2", "ly0", "BL 70 30 door", "lc10 255", "sl 0 0 10 10",
    "sl 0 0 10 0 10 10", "sl 0 0 10 0 10 10 0 10", "sc 0 0 5 1 0 0 360 5",
    "se 0 0 5 1 0 0 360 100", "so 0 0 5 1 0 0 360 4", "sg 0 0 5 1 0 0 360 4", "lc1", "pl",
    "0 0 10 0", "10 0 10 10", "#",
]
SAMPLE = b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in SAMPLE_LINES).encode("utf-8")


@pytest.fixture
def sample() -> "jwwgaibu.Drawing":
    d = jwwgaibu.loads(SAMPLE)
    yield d
    d.close()
