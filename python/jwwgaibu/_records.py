"""Records of a drawing as Python objects: the library's field names as attributes.

A record is a view of one entry of a store. The store of a drawing's list is a copy of the whole
list, taken in one call when it is first read and written back in one call for what changed
(see _lists.py); a record made by the caller has a store of its own. Texts are Python strings
kept beside the C array, so that no pointer of the library is read after the call that gave it.
"""
from __future__ import annotations

import ctypes
from typing import Any, Dict, List, Optional, Tuple, Type

from . import _structs as s


class Store:
    """C records in an array, with their texts as Python strings (path -> list of str)."""

    def __init__(self, struct: Type[ctypes.Structure], n: int) -> None:
        self.struct = struct
        self.array = (struct * n)()
        self.texts: Dict[Tuple[str, ...], List[str]] = {p: [""] * n for p in
                                                         s.text_fields(struct)}
        self.dirty_low = n
        self.dirty_high = 0

    def mark(self, index: int) -> None:
        self.dirty_low = min(self.dirty_low, index)
        self.dirty_high = max(self.dirty_high, index + 1)

    def read_texts(self, first: int, n: int) -> None:
        """Decodes the texts that the library's records point at (right after the copy)."""
        for path, values in self.texts.items():
            for i in range(first, first + n):
                p = _field_of(self.array[i], path[:-1])
                raw = getattr(p, path[-1])
                values[i] = raw.decode("utf-8") if raw else ""

    def bind_texts(self, first: int, n: int) -> list:
        """Points the records' text fields at UTF-8 copies of their strings; the returned
        list keeps those copies alive while the library reads them."""
        keep = []
        for path, values in self.texts.items():
            for i in range(first, first + n):
                data = values[i].encode("utf-8")
                keep.append(data)
                setattr(_field_of(self.array[i], path[:-1]), path[-1], data)
        return keep


def _field_of(struct: ctypes.Structure, path: Tuple[str, ...]) -> Any:
    for name in path:
        struct = getattr(struct, name)
    return struct


class Record:
    """One record: its fields are attributes, readable and settable.

    Records of a drawing's lists write what is set back into the drawing; a record made with
    its class (`jwwgaibu.Line(x1=0, y1=0, x2=10, y2=0)`) stands alone until it is added.
    """
    _struct: Type[ctypes.Structure]
    __slots__ = ("_owner", "_index", "_path")

    def __init__(self, **fields: Any) -> None:
        store = Store(self._struct, 1)
        object.__setattr__(self, "_owner", _OwnStore(store))
        object.__setattr__(self, "_index", 0)
        object.__setattr__(self, "_path", ())
        for name, value in fields.items():
            if name not in self._field_names():
                raise TypeError(f"{type(self).__name__} has no field {name!r}")
            setattr(self, name, value)

    @classmethod
    def _view(cls, owner: Any, index: int, path: Tuple[str, ...] = ()) -> "Record":
        record = object.__new__(cls)
        object.__setattr__(record, "_owner", owner)
        object.__setattr__(record, "_index", index)
        object.__setattr__(record, "_path", path)
        return record

    @classmethod
    def _field_names(cls) -> List[str]:
        return [name for name, _ in cls._struct._fields_]

    def _c(self) -> Tuple[Store, ctypes.Structure]:
        store = self._owner.store()
        if self._index >= len(store.array):
            raise IndexError("the record is no longer in its list")
        return store, _field_of(store.array[self._index], self._path)

    def __getattr__(self, name: str) -> Any:
        ctype = _FIELD_TYPES.get((self._struct, name))
        if ctype is None:
            raise AttributeError(f"{type(self).__name__} has no field {name!r}")
        if ctype is ctypes.c_char_p:
            store = self._owner.store()
            return store.texts[self._path + (name,)][self._index]
        if isinstance(ctype, type) and issubclass(ctype, ctypes.Structure):
            return _RECORD_CLASSES[ctype]._view(self._owner, self._index, self._path + (name,))
        store, c = self._c()
        return getattr(c, name)

    def __setattr__(self, name: str, value: Any) -> None:
        ctype = _FIELD_TYPES.get((self._struct, name))
        if ctype is None:
            raise AttributeError(f"{type(self).__name__} has no field {name!r}")
        if ctype is ctypes.c_char_p:
            if not isinstance(value, str):
                raise TypeError(f"{name} takes a str")
            value.encode("utf-8")  # a lone surrogate fails here, not at the next call
            store = self._owner.store()
            store.texts[self._path + (name,)][self._index] = value
        elif isinstance(ctype, type) and issubclass(ctype, ctypes.Structure):
            if not isinstance(value, _RECORD_CLASSES[ctype]):
                raise TypeError(f"{name} takes a {_RECORD_CLASSES[ctype].__name__}")
            for field in value._field_names():
                setattr(getattr(self, name), field, getattr(value, field))
            return
        else:
            store, c = self._c()
            setattr(c, name, value)
        self._owner.changed(self._index)

    def to_dict(self) -> Dict[str, Any]:
        """The fields as a dict (nested records as dicts)."""
        result = {}
        for name in self._field_names():
            value = getattr(self, name)
            result[name] = value.to_dict() if isinstance(value, Record) else value
        return result

    def copy(self) -> "Record":
        """A record of the same class and fields that stands alone."""
        other = type(self)()
        for name in self._field_names():
            setattr(other, name, getattr(self, name))
        return other

    def __eq__(self, other: object) -> bool:
        return type(self) is type(other) and self.to_dict() == other.to_dict()  # type: ignore

    def __repr__(self) -> str:
        fields = ", ".join(f"{k}={v!r}" for k, v in self.to_dict().items())
        return f"{type(self).__name__}({fields})"

    __hash__ = None  # type: ignore  # records change


class _OwnStore:
    """The store of a record made by the caller."""

    def __init__(self, store: Store) -> None:
        self._store = store

    def store(self) -> Store:
        return self._store

    def changed(self, index: int) -> None:
        pass


class Attributes(Record):
    """The attributes of an entity (`att`): IPNo, LGrp, Lay, Col, Ltp, Wid, Attr."""
    _struct = s.CAttr
    IPNo: int
    LGrp: int
    Lay: int
    Col: int
    Ltp: int
    Wid: int
    Attr: int


class Line(Record):
    """A line: att, CrvNo (its curve, 0 for none), x1, y1, x2, y2."""
    _struct = s.CLine
    att: Attributes
    CrvNo: int
    x1: float
    y1: float
    x2: float
    y2: float


class Circle(Record):
    """A circle: att, cx, cy (centre), cr (radius)."""
    _struct = s.CCircle
    att: Attributes
    cx: float
    cy: float
    cr: float


class Arc(Record):
    """An arc: att, cx, cy, cr, sa, ea (start and end angle), he (flatness, 1 for a circular
    arc), ka (tilt)."""
    _struct = s.CArc
    att: Attributes
    cx: float
    cy: float
    cr: float
    sa: float
    ea: float
    he: float
    ka: float


class Text(Record):
    """A text: att, no (key code 0..9), cc (base point 0..8), cn (character kind), mw, mh, md
    (character width, height, spacing), x1, y1 (start), x2, y2 (direction), fo (font), st (the
    text)."""
    _struct = s.CText
    att: Attributes
    no: int
    cc: int
    cn: int
    mw: float
    mh: float
    md: float
    x1: float
    y1: float
    x2: float
    y2: float
    fo: str
    st: str


class Point(Record):
    """A point: att, px, py."""
    _struct = s.CPoint
    att: Attributes
    px: float
    py: float


class Mark(Record):
    """A point mark: att, px, py, bai (scale), ang (angle), cod (mark code)."""
    _struct = s.CMark
    att: Attributes
    px: float
    py: float
    bai: float
    ang: float
    cod: int


class Dimension(Record):
    """A dimension: att, lin (its Line), txt (its Text)."""
    _struct = s.CDim
    att: Attributes
    lin: Line
    txt: Text


class Block(Record):
    """A block insertion: att, px, py (insertion point), nam (block name)."""
    _struct = s.CBlock
    att: Attributes
    px: float
    py: float
    nam: str


class Solid2(Record):
    """A solid of two points: att, Color (RGB value), x1, y1, x2, y2."""
    _struct = s.CSolid2
    att: Attributes
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float


class Solid3(Record):
    """A solid of three points: att, Color, x1, y1, x2, y2, x3, y3."""
    _struct = s.CSolid3
    att: Attributes
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float
    x3: float
    y3: float


class Solid4(Record):
    """A solid of four points: att, Color, x1, y1 .. x4, y4."""
    _struct = s.CSolid4
    att: Attributes
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float
    x3: float
    y3: float
    x4: float
    y4: float


class SolidC(Record):
    """A round solid of the keys sc and se: att, Color, cx, cy, cr, he, ka, sa, da, fl."""
    _struct = s.CSolidC
    att: Attributes
    Color: int
    cx: float
    cy: float
    cr: float
    he: float
    ka: float
    sa: float
    da: float
    fl: int


class SolidD(Record):
    """A round solid of the keys so and sg: att, Color, cx, cy, cr, he, ka, sa, da, ri."""
    _struct = s.CSolidD
    att: Attributes
    Color: int
    cx: float
    cy: float
    cr: float
    he: float
    ka: float
    sa: float
    da: float
    ri: float


class EntNo(Record):
    """An entry of the entity order list: yn (kind code), no (index in its kind's list)."""
    _struct = s.CEntNo
    yn: int
    no: int


class IndPoint(Record):
    """An indicated point: flg (1 when given), x, y, sta (marker kind 0..4)."""
    _struct = s.CIndPoint
    flg: int
    x: float
    y: float
    sta: int


class CharacterKind(Record):
    """An entry of the character-kind table Mojisyu: w, h, d (width, height, spacing), col."""
    _struct = s.CMojisyu
    w: float
    h: float
    d: float
    col: int


class Layer(Record):
    """A layer group or a layer: stat (its state), name."""
    _struct = s.CLayer
    stat: int
    name: str


_RECORD_CLASSES: Dict[Type[ctypes.Structure], Type[Record]] = {
    cls._struct: cls for cls in (Attributes, Line, Circle, Arc, Text, Point, Mark, Dimension,
                                 Block, Solid2, Solid3, Solid4, SolidC, SolidD, EntNo,
                                 IndPoint, CharacterKind, Layer)}
_FIELD_TYPES: Dict[Tuple[Type[ctypes.Structure], str], Any] = {
    (struct, name): ctype for struct in _RECORD_CLASSES for name, ctype in struct._fields_}

# The record class of each entity kind.
KIND_CLASSES: Dict[int, Type[Record]] = {kind: _RECORD_CLASSES[info.struct]
                                         for kind, info in s.KINDS.items()}


def kind_of(record: Record) -> Optional[int]:
    """The kind code of an entity record's class (SolidC as sc, SolidD as so)."""
    for kind, cls in KIND_CLASSES.items():
        if type(record) is cls:
            return kind
    return None
