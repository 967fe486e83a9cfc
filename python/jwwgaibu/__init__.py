"""jwwgaibu: the host CAD program's exchange file JWC_TEMP.TXT for transforms in Python.

    import jwwgaibu
    d = jwwgaibu.load(jwwgaibu.exchange_file())   # or jwwgaibu.loads(data) from bytes
    len(d.lines), d.lines[0].x1                     # d.circles, d.arcs, d.texts, d.points, ...
    d.mirror(0, 0, 0, 1)                            # also move, rotate, scale
    box = d.extent()                                # box.x1, box.y1, box.x2, box.y2; or None
    d.save(jwwgaibu.exchange_file())                # the whole drawing written back

A thin layer over the JwwGaibu library's C interface (ctypes): the library is found beside
this package or where the environment variable JWWGAIBU_LIBRARY names it.
"""
from __future__ import annotations

import os
import sys
from typing import Any, Optional

from ._drawing import KEEP, Box, Drawing, Segment
from ._library import Error, library_path
from ._records import (Arc, Attributes, Block, CharacterKind, Circle, Dimension, EntNo,
                       IndPoint, Layer, Line, Mark, Point, Record, Solid2, Solid3, Solid4,
                       SolidC, SolidD, Text)
from ._single import (TextBox, extent_of, mirror_record, move_record, number_text,
                      parse_number, rotate_record, scale_record, text_box)
from ._structs import (ARC, BLOCK, CIRCLE, DIMENSION, LINE, MARK, POINT, SOLID2, SOLID3,
                       SOLID4, SOLID_C, SOLID_E, SOLID_G, SOLID_O, TEXT)
from ._version import __version__

__all__ = [
    "load", "loads", "exchange_file", "library_version", "Drawing", "Error", "Box", "Segment",
    "KEEP", "Record", "Attributes", "Line", "Circle", "Arc", "Text", "Point", "Mark", "Dimension",
    "Block", "Solid2", "Solid3", "Solid4", "SolidC", "SolidD", "EntNo", "IndPoint",
    "CharacterKind", "Layer", "TextBox", "move_record", "rotate_record", "scale_record",
    "mirror_record", "extent_of", "text_box", "number_text", "parse_number", "library_path",
    "LINE", "CIRCLE", "ARC", "TEXT", "POINT", "MARK", "DIMENSION", "BLOCK", "SOLID2", "SOLID3",
    "SOLID4", "SOLID_C", "SOLID_E", "SOLID_O", "SOLID_G", "__version__",
]


def load(path: Any) -> Drawing:
    """A drawing read from the exchange file at path. Error when it is missing or cannot be
    read or decoded."""
    d = Drawing()
    try:
        d.read(path)
    except Exception:
        d.close()
        raise
    return d


def loads(data: bytes) -> Drawing:
    """A drawing read from an exchange file's bytes, decoded as the file would be."""
    d = Drawing()
    try:
        d.read_bytes(data)
    except Exception:
        d.close()
        raise
    return d


def exchange_file(script: Optional[str] = None) -> str:
    """The path of JWC_TEMP.TXT beside the running script (where the host writes it: in the
    folder of the program its batch file starts). `script` defaults to sys.argv[0]; without
    one, the current folder."""
    script = sys.argv[0] if script is None else script
    folder = os.path.dirname(os.path.abspath(script)) if script else os.getcwd()
    return os.path.join(folder, "JWC_TEMP.TXT")


def library_version() -> str:
    """The version of the loaded library (\"1.1.0\")."""
    from ._library import lib
    return lib().jwg_version().decode("ascii")
