"""The build backend of the jwwgaibu package, written with the standard library alone.

pip calls it (PEP 517, PEP 660) to make a wheel of the folder jwwgaibu/ beside it: every
Python file, the type marker and any shared library placed there (the kit puts jwwgaibu.dll
inside, so that a Windows user's `pip install` of the folder is all it takes). A wheel that
carries the DLL is tagged for 64-bit Windows; without one it fits every platform, and the
library is found where JWWGAIBU_LIBRARY names it or by the system's loader.
"""
from __future__ import annotations

import base64
import hashlib
import io
import os
import re
import tarfile
import time
import zipfile
from typing import Dict, List, Optional, Tuple

_NAME = "jwwgaibu"
_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_PACKAGE = os.path.join(_ROOT, _NAME)
# Zip entries get one fixed time, so that one folder always gives the same wheel.
_ZIP_TIME = (1980, 1, 1, 0, 0, 0)


def _version() -> str:
    with open(os.path.join(_PACKAGE, "_version.py"), encoding="utf-8") as f:
        match = re.search(r'^__version__\s*=\s*"([^"]+)"', f.read(), re.M)
    if not match:
        raise RuntimeError("jwwgaibu/_version.py holds no __version__")
    return match.group(1)


def _package_files() -> List[Tuple[str, str]]:
    """(archive name, path) of every file that the package ships, in a stable order."""
    files = []
    for folder, subfolders, names in os.walk(_PACKAGE):
        subfolders[:] = sorted(d for d in subfolders if d != "__pycache__")
        for name in sorted(names):
            if name.endswith((".pyc", ".pyo")):
                continue
            path = os.path.join(folder, name)
            files.append((os.path.relpath(path, _ROOT).replace(os.sep, "/"), path))
    return files


def _tag(files: List[Tuple[str, str]]) -> str:
    if any(name.endswith("/jwwgaibu.dll") for name, _ in files):
        return "py3-none-win_amd64"
    return "py3-none-any"


def _metadata() -> str:
    return (
        "Metadata-Version: 2.1\n"
        f"Name: {_NAME}\n"
        f"Version: {_version()}\n"
        "Summary: Reads and writes the host CAD program's exchange file JWC_TEMP.TXT "
        "(the JwwGaibu library, over its C interface)\n"
        "Requires-Python: >=3.9\n"
        "License: see LICENSE of the m726 project\n"
    )


def _wheel_text(tag: str) -> str:
    return (
        "Wheel-Version: 1.0\n"
        "Generator: jwwgaibu_build\n"
        "Root-Is-Purelib: " + ("true" if tag.endswith("-any") else "false") + "\n"
        f"Tag: {tag}\n"
    )


def _record_line(name: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def _write_wheel(wheel_directory: str, entries: Dict[str, bytes], tag: str) -> str:
    dist_info = f"{_NAME}-{_version()}.dist-info"
    entries = dict(entries)
    entries[f"{dist_info}/METADATA"] = _metadata().encode()
    entries[f"{dist_info}/WHEEL"] = _wheel_text(tag).encode()
    record_name = f"{dist_info}/RECORD"
    record = [_record_line(n, d) for n, d in entries.items()] + [f"{record_name},,"]
    entries[record_name] = ("\n".join(record) + "\n").encode()
    wheel_name = f"{_NAME}-{_version()}-{tag}.whl"
    with zipfile.ZipFile(os.path.join(wheel_directory, wheel_name), "w",
                         zipfile.ZIP_DEFLATED) as wheel:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, _ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            # A shared library keeps its execute bit, which some systems want to load it.
            mode = 0o755 if re.search(r"\.(dll|so(\.\d+)*)$", name) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            wheel.writestr(info, data)
    return wheel_name


def get_requires_for_build_wheel(config_settings: Optional[dict] = None) -> List[str]:
    return []


def get_requires_for_build_editable(config_settings: Optional[dict] = None) -> List[str]:
    return []


def get_requires_for_build_sdist(config_settings: Optional[dict] = None) -> List[str]:
    return []


def build_wheel(wheel_directory: str, config_settings: Optional[dict] = None,
                metadata_directory: Optional[str] = None) -> str:
    """Makes the wheel of the package folder; returns its file name."""
    files = _package_files()
    entries = {}
    for name, path in files:
        with open(path, "rb") as f:
            entries[name] = f.read()
    return _write_wheel(wheel_directory, entries, _tag(files))


def build_editable(wheel_directory: str, config_settings: Optional[dict] = None,
                   metadata_directory: Optional[str] = None) -> str:
    """A wheel that only points Python at this folder (pip install -e)."""
    entries = {f"{_NAME}.pth": (_ROOT + "\n").encode()}
    return _write_wheel(wheel_directory, entries, _tag(_package_files()))


def build_sdist(sdist_directory: str, config_settings: Optional[dict] = None) -> str:
    """A source archive of the folder: pyproject.toml, the backend and the package."""
    base = f"{_NAME}-{_version()}"
    members = [("pyproject.toml", os.path.join(_ROOT, "pyproject.toml")),
               ("build_backend/jwwgaibu_build.py", os.path.abspath(__file__))]
    members += _package_files()
    name = f"{base}.tar.gz"
    with tarfile.open(os.path.join(sdist_directory, name), "w:gz") as sdist:
        for arcname, path in members:
            info = sdist.gettarinfo(path, f"{base}/{arcname}")
            info.mtime = int(time.mktime(_ZIP_TIME + (0, 0, -1)))
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            with open(path, "rb") as f:
                sdist.addfile(info, io.BytesIO(f.read()))
        pkg_info = _metadata().encode()
        info = tarfile.TarInfo(f"{base}/PKG-INFO")
        info.size = len(pkg_info)
        sdist.addfile(info, io.BytesIO(pkg_info))
    return name
