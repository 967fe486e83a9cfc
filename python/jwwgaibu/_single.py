"""Geometry of one record and the library's numbers, outside any drawing.

A record of a drawing's list is changed in place (and written back with the drawing's next
call); a record made by the caller is changed where it stands. The calls go through one
drawing state of this module's own, which holds nothing but their error messages.
"""
from __future__ import annotations

import ctypes
from typing import List, NamedTuple, Optional, Tuple

from . import _structs as s
from ._drawing import Box, Drawing
from ._library import Error
from ._records import Record, Text, kind_of

_helper: Optional[Drawing] = None


def _drawing() -> Drawing:
    global _helper
    if _helper is None:
        _helper = Drawing()
    return _helper


def _to_c(record: Record) -> Tuple[ctypes.Structure, list]:
    """A C copy of the record, its texts pointing at UTF-8 copies kept in the returned list."""
    struct = type(record)._struct
    c = struct()
    ctypes.memmove(ctypes.byref(c), ctypes.byref(record._c()[1]), ctypes.sizeof(struct))
    keep = []
    for path in s.text_fields(struct):
        value = record
        for name in path:
            value = getattr(value, name)
        data = value.encode("utf-8")
        keep.append(data)
        target = c
        for name in path[:-1]:
            target = getattr(target, name)
        setattr(target, path[-1], data)
    return c, keep


def _numbers_back(record: Record, c: ctypes.Structure) -> None:
    for name, ctype in c._fields_:
        if ctype is ctypes.c_char_p:
            continue
        if isinstance(ctype, type) and issubclass(ctype, ctypes.Structure):
            _numbers_back(getattr(record, name), getattr(c, name))
        else:
            setattr(record, name, getattr(c, name))


def _kind(record: Record) -> int:
    kind = kind_of(record)
    if kind is None:
        raise TypeError(f"{type(record).__name__} is not an entity record")
    return kind


def _apply(record: Record, kind: int, a: float, b: float, c: float = 0.0,
           d: float = 0.0) -> bool:
    t = s.CTransform(kind, a, b, c, d)
    struct, keep = _to_c(record)
    try:
        _drawing()._call("jwg_apply_to_record", ctypes.byref(t), _kind(record),
                         ctypes.byref(struct), ctypes.sizeof(struct))
    except Error as e:
        if e.status == 9:  # not drawable: the record stays as it was
            return False
        raise
    _numbers_back(record, struct)
    del keep
    return True


def move_record(record: Record, dx: float, dy: float) -> bool:
    """Moves one entity record by (dx, dy); False, and the record unchanged, when the result
    would not be drawable."""
    return _apply(record, s.MOVE, dx, dy)


def rotate_record(record: Record, cx: float, cy: float, degrees: float) -> bool:
    """Turns one entity record about (cx, cy) counter-clockwise."""
    return _apply(record, s.ROTATE, cx, cy, degrees)


def scale_record(record: Record, cx: float, cy: float, factor: float) -> bool:
    """Scales one entity record about (cx, cy)."""
    return _apply(record, s.SCALE, cx, cy, factor)


def mirror_record(record: Record, x1: float, y1: float, x2: float, y2: float) -> bool:
    """Mirrors one entity record about the line through (x1, y1) and (x2, y2)."""
    return _apply(record, s.MIRROR, x1, y1, x2, y2)


def extent_of(record: Record) -> Optional[Box]:
    """The box of one entity record; None when it has no shape."""
    struct, keep = _to_c(record)
    box = s.CBox()
    _drawing()._call("jwg_extent_of_record", _kind(record), ctypes.byref(struct),
                     ctypes.sizeof(struct), ctypes.byref(box))
    del keep
    return None if box.empty else Box(box.x1, box.y1, box.x2, box.y2)


class TextBox(NamedTuple):
    """The box of a text: width, height, angle (degrees) and the corners lower left, lower
    right, upper right, upper left as read along the text."""
    width: float
    height: float
    angle: float
    corners: List[Tuple[float, float]]


def text_box(text: Text) -> Optional[TextBox]:
    """The box that a text fills; None when the text is not drawable."""
    if not isinstance(text, Text):
        raise TypeError("text_box takes a Text record")
    struct, keep = _to_c(text)
    box = s.CTextBox()
    _drawing()._call("jwg_BoxOfText", ctypes.byref(struct), ctypes.sizeof(struct),
                     ctypes.byref(box))
    del keep
    if not box.valid:
        return None
    return TextBox(box.width, box.height, box.angle, [(p.x, p.y) for p in box.corner])


def number_text(value: float) -> str:
    """A number as the exchange file writes it: 15 significant digits, a point ("1E-5")."""
    buf = ctypes.create_string_buffer(64)
    _drawing()._call("jwg_FloatToText", float(value), buf, len(buf))
    return buf.value.decode("ascii")


def parse_number(text: str) -> float:
    """A whole text read as the library reads a number; ValueError when it is none."""
    value = ctypes.c_double()
    try:
        _drawing()._call("jwg_TryStrToFloat", text.encode("utf-8"), ctypes.byref(value))
    except Error as e:
        if e.status == 12:
            raise ValueError(f"not a number: {text!r}") from None
        raise
    return value.value
