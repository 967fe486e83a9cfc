"""The mirror example in Python and in Pascal, run by the host stand-in as a user runs them,
answer every example drawing with the same bytes as the C++ example mirror."""
import glob
import os
import shutil
import subprocess
import sys

import pytest

from conftest import PYTHON_DIR, REPOSITORY

HOST = os.environ.get("M726HOST")
CXX_MIRROR = os.environ.get("M726_MIRROR_EXE")
PASCAL_MIRROR = os.environ.get("M726_MIRROR_PASCAL_EXE")
DRAWINGS = sorted(glob.glob(os.path.join(REPOSITORY, "examples", "*", "JWC_TEMP.TXT")))
# A mirror line on every drawing; a slanted one and the refusals (no line, not a number) on one.
CASES = [(d, ["50,0", "50,1"]) for d in DRAWINGS] + [
    (DRAWINGS[0], values) for values in (["0,0", "1,1"], ["1,1", "1,1"], ["a,0", "0,1"])]

needs_host = pytest.mark.skipif(not (HOST and CXX_MIRROR),
                                reason="run by CTest, which names m726host and mirror")


def run(tool, batch, drawing, values, env=None):
    """Runs one session in a fresh tool folder; returns the answer's and the drawing's bytes."""
    shutil.copyfile(drawing, os.path.join(os.path.dirname(tool), "drawing.txt"))
    result = subprocess.run(
        [HOST, "--tool-dir", tool, "--drawing", os.path.join(os.path.dirname(tool), "drawing.txt"),
         "--hand-over", batch] + values, capture_output=True, text=True, env=env, timeout=120)
    assert result.returncode == 0, result.stdout + result.stderr
    with open(os.path.join(tool, "JWC_TEMP.TXT"), "rb") as f:
        answer = f.read()
    with open(os.path.join(os.path.dirname(tool), "drawing.txt"), "rb") as f:
        return answer, f.read()


def tool_folder(root, name):
    tool = os.path.join(root, name, "tool")
    os.makedirs(tool)
    return tool


def cxx_session(root):
    tool = tool_folder(root, "cxx")
    shutil.copy(CXX_MIRROR, os.path.join(tool, "mirror"))
    shutil.copy(os.path.join(REPOSITORY, "examples", "mirror", "mirror.bat"), tool)
    return tool, "mirror.bat", None


def python_session(root):
    tool = tool_folder(root, "python")
    example = os.path.join(REPOSITORY, "examples", "mirror-python")
    shutil.copy(os.path.join(example, "mirror.py"), tool)
    shutil.copy(os.path.join(example, "mirror-python.bat"), tool)
    os.symlink(sys.executable, os.path.join(tool, "python"))
    env = dict(os.environ, PYTHONPATH=PYTHON_DIR, PYTHONDONTWRITEBYTECODE="1")
    return tool, "mirror-python.bat", env


def pascal_session(root):
    tool = tool_folder(root, "pascal")
    shutil.copy(PASCAL_MIRROR, os.path.join(tool, "mirror-pascal"))
    shutil.copy(os.path.join(REPOSITORY, "examples", "mirror-pascal", "mirror-pascal.bat"), tool)
    return tool, "mirror-pascal.bat", None


SESSIONS = [pytest.param(python_session, id="python"),
            pytest.param(pascal_session, id="pascal", marks=pytest.mark.skipif(
                not PASCAL_MIRROR, reason="run by CTest, which builds mirror-pascal"))]


@pytest.fixture(scope="module")
def cxx_answers(tmp_path_factory):
    """What the C++ mirror answers in each case: (answer bytes, drawing bytes)."""
    tool, batch, env = cxx_session(str(tmp_path_factory.mktemp("reference")))
    return [run(tool, batch, drawing, values, env) for drawing, values in CASES]


@needs_host
@pytest.mark.parametrize("session", SESSIONS)
def test_the_same_answer_as_the_cxx_mirror_on_every_example_drawing(tmp_path, session,
                                                                    cxx_answers):
    assert len(DRAWINGS) >= 6
    tool, batch, env = session(str(tmp_path))
    for (drawing, values), expected in zip(CASES, cxx_answers):
        got = run(tool, batch, drawing, values, env)
        where = f"{os.path.basename(os.path.dirname(drawing))} {values}"
        assert got[0] == expected[0], where
        assert got[1] == expected[1], where
