"""The answer to the host: the whole drawing written back and saved, the lower-level lines, and
the files that cannot be written (a folder in the way, a full disk)."""
import os
import subprocess
import sys
import textwrap

import pytest

import jwwgaibu
from conftest import PYTHON_DIR, SAMPLE


def test_save_writes_the_whole_drawing_back_and_answers(sample, tmp_path):
    target = tmp_path / "JWC_TEMP.TXT"
    sample.comment("before")
    assert sample.save(target)
    data = target.read_bytes()
    assert data.startswith(b"\xef\xbb\xbf") and data.endswith(b"\r\nhr\r\n")
    lines = data[3:].decode("utf-8").split("\r\n")[:-1]
    assert lines[0] == "h#before"
    assert lines.index("BL 70 30 door") < lines.index("0 0 100 0")
    # Read back, the answer is the drawing it came from.
    with jwwgaibu.loads(data) as again:
        assert [e.yn for e in again.order][0] == jwwgaibu.BLOCK
        assert len(again.lines) == 3 and again.texts[0].st == "縮尺 寸法"
        assert again.dimensions[0].txt.st == "100"


def test_lines_of_the_answer_one_by_one(tmp_path):
    with jwwgaibu.Drawing() as d:
        d.start_answer()
        d.write_layer_group(3)
        d.write_line(0, 0, 1, 1)
        d.write_text(0, 0, 0, 1, 0, "文字")
        d.send("hr")
        assert d.output[0] == "lg3" and d.output[-1] == "hr"
        assert "0 0 1 1" in d.output and d.output[-2].endswith('"文字')
        assert not d.escape_stopped
        d.stop()
        assert d.output == []
        d.save_output(tmp_path / "JWC_TEMP.TXT")
    assert (tmp_path / "JWC_TEMP.TXT").read_bytes() == b"hq\r\n"


def test_the_polyline_buffer_is_read_as_the_library_keeps_it():
    with jwwgaibu.Drawing() as d:
        d.write_polyline_set(0, 0, 4, 0)
        d.write_polyline_set(4, 0, 4, 2.5)
        d.write_polyline()
        assert d.polyline_buffer == [(0, 0, 4, 0), (4, 0, 4, 2.5)]
        assert d.polyline_buffer[1].y2 == 2.5
        assert d.output == ["pl", "0 0 4 0", "4 0 4 2.5", "#"]
        d.write_polyline_reset()
        assert d.polyline_buffer == []


@pytest.mark.parametrize("segments", [
    [],
    [(1, -2, 3.5, 4e10)],
    [(0, 0, 4, 0), (4, 0, 4, 2.5), (4, 2.5, -1e300, 0.25)],
])
def test_a_polyline_buffer_and_an_answer_of_one_entry_read_back_whole(segments):
    with jwwgaibu.Drawing() as d:
        for segment in segments:
            d.write_polyline_set(*segment)
        assert d.polyline_buffer == segments
        d.send("hr")
        assert d.output == ["hr"]


def test_a_folder_in_the_way_is_an_error_and_stays(sample, tmp_path):
    target = tmp_path / "JWC_TEMP.TXT"
    target.mkdir()
    with pytest.raises(jwwgaibu.Error) as failed:
        sample.save(target)
    assert failed.value.status == 6 and str(failed.value)
    assert target.is_dir()


@pytest.mark.skipif(sys.platform == "win32", reason="file-size limits are POSIX")
def test_a_full_disk_leaves_no_file(tmp_path):
    # A file-size limit in a child process of its own; the child reports what it saw.
    script = textwrap.dedent(f"""
        import resource, signal, sys
        sys.path.insert(0, {PYTHON_DIR!r})
        import jwwgaibu
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        d = jwwgaibu.Drawing()
        for i in range(2000):
            d.add_line(i, 0, i, 1)
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
        try:
            d.save(sys.argv[1])
        except jwwgaibu.Error as e:
            print("error", e.status)
    """)
    target = tmp_path / "JWC_TEMP.TXT"
    target.write_bytes(b"the host's file\r\n")
    result = subprocess.run([sys.executable, "-c", script, str(target)], capture_output=True,
                            text=True, env=dict(os.environ), timeout=60)
    assert result.stdout.strip() == "error 6", result.stderr
    assert not target.exists()
    assert os.listdir(tmp_path) == []
