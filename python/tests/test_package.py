"""The package as a user gets it: every public name documented, the library found beside it or
where JWWGAIBU_LIBRARY says, its version, and a wheel made and installed without a network."""
import importlib.util
import inspect
import os
import shutil
import subprocess
import sys
import zipfile

import pytest

import jwwgaibu
from conftest import PYTHON_DIR


def test_every_public_name_has_a_docstring():
    missing = []
    for name in jwwgaibu.__all__:
        value = getattr(jwwgaibu, name)
        if not (inspect.isclass(value) or inspect.isfunction(value)):
            continue
        if not inspect.getdoc(value):
            missing.append(name)
        if inspect.isclass(value):
            for member, item in inspect.getmembers(value):
                if member.startswith("_") or not (callable(item) or isinstance(item, property)):
                    continue
                if not inspect.getdoc(item):
                    missing.append(f"{name}.{member}")
    assert missing == []


def test_the_library_is_the_version_of_the_package():
    assert jwwgaibu.library_version() == jwwgaibu.__version__
    expected = os.environ.get("M726_VERSION")
    if expected:
        assert jwwgaibu.__version__ == expected


def test_a_library_that_is_not_there_is_named_in_the_error(tmp_path):
    missing = tmp_path / "libjwwgaibu.so.1"
    env = dict(os.environ, JWWGAIBU_LIBRARY=str(missing), PYTHONPATH=PYTHON_DIR)
    code = ("import jwwgaibu\ntry:\n    jwwgaibu.Drawing()\nexcept jwwgaibu.Error as e:\n"
            "    print(e)\n")
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                            env=env, timeout=60)
    assert str(missing) in result.stdout, result.stderr


def _backend(folder):
    found = importlib.util.spec_from_file_location(
        "jwwgaibu_build_copy", os.path.join(folder, "build_backend", "jwwgaibu_build.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def _copy_of_the_package(tmp_path):
    folder = tmp_path / "python"
    shutil.copytree(PYTHON_DIR, folder, ignore=shutil.ignore_patterns(
        "__pycache__", "tests", "*.so*", "*.dll"))
    return folder


def test_the_wheel_holds_the_package_and_a_dll_placed_in_it(tmp_path):
    folder = _copy_of_the_package(tmp_path)
    out = tmp_path / "wheels"
    out.mkdir()
    name = _backend(str(folder)).build_wheel(str(out))
    assert name == f"jwwgaibu-{jwwgaibu.__version__}-py3-none-any.whl"
    with zipfile.ZipFile(out / name) as wheel:
        names = wheel.namelist()
        record = wheel.read(f"jwwgaibu-{jwwgaibu.__version__}.dist-info/RECORD").decode()
    assert "jwwgaibu/__init__.py" in names and "jwwgaibu/py.typed" in names
    assert all(n in record for n in names)
    (folder / "jwwgaibu" / "jwwgaibu.dll").write_bytes(b"MZ")
    name = _backend(str(folder)).build_wheel(str(out))
    assert name.endswith("-py3-none-win_amd64.whl")
    with zipfile.ZipFile(out / name) as wheel:
        assert "jwwgaibu/jwwgaibu.dll" in wheel.namelist()


def test_pip_installs_the_folder_without_a_network(tmp_path):
    folder = _copy_of_the_package(tmp_path)
    target = tmp_path / "site"
    env = dict(os.environ, TMPDIR=str(tmp_path), PIP_NO_INDEX="1", HOME=str(tmp_path),
               PIP_CONFIG_FILE=os.devnull)
    env.pop("PYTHONPATH", None)
    install = subprocess.run(
        [sys.executable, "-m", "pip", "install", "--no-cache-dir", "--no-deps",
         "--disable-pip-version-check", "--target", str(target), str(folder)],
        capture_output=True, text=True, env=env, timeout=120)
    assert install.returncode == 0, install.stdout + install.stderr
    env["PYTHONPATH"] = str(target)
    check = subprocess.run(
        [sys.executable, "-c", "import jwwgaibu; print(jwwgaibu.__file__, "
         "jwwgaibu.Drawing().extent())"], capture_output=True, text=True, env=env, timeout=60,
        cwd=str(tmp_path))
    assert check.stdout.startswith(str(target)) and "None" in check.stdout, check.stderr


@pytest.mark.skipif(sys.platform == "win32", reason="the POSIX file name of the library")
def test_the_library_beside_the_package_is_found_without_the_variable(tmp_path):
    folder = _copy_of_the_package(tmp_path)
    shutil.copy(os.environ["JWWGAIBU_LIBRARY"], folder / "jwwgaibu" / "libjwwgaibu.so.1")
    env = dict(os.environ, PYTHONPATH=str(folder))
    env.pop("JWWGAIBU_LIBRARY")
    code = ("import jwwgaibu\nprint(jwwgaibu.library_path())\n"
            "print(jwwgaibu.loads(b'0 0 1 1\\r\\n').lines[0].y2)\n")
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                            env=env, cwd=str(tmp_path), timeout=60)
    assert result.stdout.split() == [str(folder / "jwwgaibu" / "libjwwgaibu.so.1"), "1.0"], \
        result.stderr
