"""The reference's Python transforms, run as the host runs them: each on the drawing the text
shows, answering with the lines the text shows."""
import os
import re
import subprocess
import sys

import pytest

from conftest import PYTHON_DIR, REPOSITORY

REFERENCE = os.path.join(REPOSITORY, "docs", "transform-writers.md")


def blocks(kind):
    """NAME -> text of the fenced block after each "<!-- KIND: NAME -->" of the reference."""
    with open(REFERENCE, encoding="utf-8") as f:
        text = f.read()
    pattern = r"<!-- " + re.escape(kind) + r": ([\w-]+) -->\n```\w*\n(.*?)```"
    return dict(re.findall(pattern, text, re.S))


EXAMPLES = blocks("python example")


def test_the_reference_has_its_python_example():
    assert "enlarge" in EXAMPLES


@pytest.mark.parametrize("name", sorted(EXAMPLES))
def test_a_python_example_answers_as_the_reference_says(tmp_path, name):
    drawing, answer = blocks("example drawing")[name], blocks("example answer")[name]
    (tmp_path / f"{name}.py").write_text(EXAMPLES[name], encoding="utf-8")
    exchange = tmp_path / "JWC_TEMP.TXT"
    exchange.write_bytes(b"\xef\xbb\xbf" + drawing.replace("\n", "\r\n").encode("utf-8"))
    env = dict(os.environ, PYTHONPATH=PYTHON_DIR, PYTHONDONTWRITEBYTECODE="1")
    result = subprocess.run([sys.executable, f"{name}.py"], cwd=tmp_path, env=env,
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert exchange.read_bytes() == b"\xef\xbb\xbf" + answer.replace("\n", "\r\n").encode()
