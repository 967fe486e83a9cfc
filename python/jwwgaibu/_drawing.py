"""The drawing: one drawing state of the library (TJGdata) behind a Python object.

Reading: `jwwgaibu.load(path)` or `loads(data)`; the lists (`lines`, `circles`, ...), tables
and header values are attributes. Changing: geometry of the whole drawing, records set in
place, entities added (`add_*`, the library's A_ operations). Answering: `save(path)` writes the
whole drawing back; the `write_*` calls (the library's S_ operations) build an answer line by
line for those who need it.
"""
from __future__ import annotations

import ctypes
from typing import Any, Dict, List, NamedTuple, Optional

from . import _structs as s
from ._library import OK, STOPPED, Error, check, lib
from ._operations import Operations, _utf8
from ._lists import (CHARACTER_KINDS, IND_POINTS, LAYER_GROUPS, LAYERS, ORDER, RGB, IntTable,
                     RecordList, _Source, entity_list, entity_source)
from ._records import (Arc, Block, CharacterKind, Circle, Dimension, EntNo, IndPoint, Layer,
                       Line, Mark, Point, Record, Solid2, Solid3, Solid4, SolidC, SolidD, Text)

KEEP = -1  # the override of write_all and its kin that keeps each entity's own value


class Box(NamedTuple):
    """An extent: x1 <= x2, y1 <= y2."""
    x1: float
    y1: float
    x2: float
    y2: float


class Segment(NamedTuple):
    """One segment of the polyline buffer: from (x1, y1) to (x2, y2)."""
    x1: float
    y1: float
    x2: float
    y2: float


def _path(path: Any) -> bytes:
    import os
    return os.fsdecode(os.fspath(path)).encode("utf-8")


# Calls after which the copies of the lists and tables no longer hold: those that change
# records, the order or the tables. The output side (S_ operations) and the attributes of
# appended entities leave them.
_CHANGING = {"jwg_DataInit", "jwg_OpenTempFile", "jwg_OpenTempText", "jwg_append_records",
             "jwg_Move", "jwg_Rotate", "jwg_Scale", "jwg_Mirror", "jwg_apply_to_records"}
_CHANGING.update(f"jwg_A_{n}" for n in ("Line", "Ten", "Mark", "Circle", "Arc", "Text", "Dim",
                                        "Solid2", "Solid3", "Solid4", "SolidC", "SolidD",
                                        "SolidO", "SolidG", "BeginCurve", "EndCurve"))


class Drawing(Operations):
    """One drawing state of the library: what the host handed over, and the answer being
    built. Made empty by `Drawing()`, from a file by `jwwgaibu.load`, from bytes by `loads`.
    Use it in a `with` block, or call `close()`, to free it at once; otherwise it is freed
    when it is collected."""

    def __init__(self) -> None:
        handle = ctypes.c_void_p()
        status = lib().jwg_open(ctypes.byref(handle))
        if status != OK or not handle.value:
            raise Error("cannot make a drawing state: " +
                        lib().jwg_errstr(status).decode("utf-8", "replace"), status)
        self._handle: Optional[int] = handle.value
        self._stores: Dict[_Source, Any] = {}
        self._entity_sources = {kind: entity_source(kind) for kind in s.KINDS}

    # ---- life -----------------------------------------------------------------------------
    def close(self) -> None:
        """Frees the drawing state; the object is of no use afterwards."""
        if self._handle:
            lib().jwg_close(self._handle)
            self._handle = None
            self._stores.clear()

    def __enter__(self) -> "Drawing":
        return self

    def __exit__(self, *exc: Any) -> None:
        self.close()

    def __del__(self) -> None:
        try:
            self.close()
        except Exception:
            pass

    # ---- the calls ------------------------------------------------------------------------
    def _flush(self) -> None:
        for source, store in list(self._stores.items()):
            source.flush(self, store)

    def _call(self, name: str, *args: Any) -> int:
        """Writes back what was set, makes the call and raises Error on failure."""
        if not self._handle:
            raise Error("the drawing is closed", 2)
        self._flush()
        status = getattr(lib(), name)(self._handle, *args)
        if name in _CHANGING:
            self._stores.clear()
        if status == STOPPED:
            return status
        return check(self._handle, status)

    def _store(self, source: _Source) -> Any:
        store = self._stores.get(source)
        if store is None:
            if not self._handle:
                raise Error("the drawing is closed", 2)
            store = source.fetch(self)
            self._stores[source] = store
        return store

    def _entity_source(self, kind: int) -> _Source:
        return self._entity_sources[kind]

    # ---- reading --------------------------------------------------------------------------
    def read(self, path: Any) -> None:
        """Reads the exchange file at path into the drawing (OpenTempFile), adding to what it
        holds. Error when it is missing or cannot be read or decoded (the drawing unchanged)."""
        self._call("jwg_OpenTempFile", _path(path))

    def read_bytes(self, data: bytes) -> None:
        """Reads an exchange file's bytes (OpenTempText), adding to what the drawing holds."""
        data = bytes(data)
        self._call("jwg_OpenTempText", data, len(data))

    def reset(self) -> None:
        """Gives every field its start value and empties every list (DataInit)."""
        self._call("jwg_DataInit")

    # ---- the lists ------------------------------------------------------------------------
    @property
    def lines(self) -> RecordList[Line]:
        """The lines (EntLine)."""
        return entity_list(self, s.LINE)

    @property
    def circles(self) -> RecordList[Circle]:
        """The circles (EntCirc)."""
        return entity_list(self, s.CIRCLE)

    @property
    def arcs(self) -> RecordList[Arc]:
        """The arcs (EntArc)."""
        return entity_list(self, s.ARC)

    @property
    def texts(self) -> RecordList[Text]:
        """The texts (EntText)."""
        return entity_list(self, s.TEXT)

    @property
    def points(self) -> RecordList[Point]:
        """The points (EntPnt)."""
        return entity_list(self, s.POINT)

    @property
    def marks(self) -> RecordList[Mark]:
        """The point marks (EntMark)."""
        return entity_list(self, s.MARK)

    @property
    def dimensions(self) -> RecordList[Dimension]:
        """The dimensions (EntDim)."""
        return entity_list(self, s.DIMENSION)

    @property
    def blocks(self) -> RecordList[Block]:
        """The block insertions (EntBlk)."""
        return entity_list(self, s.BLOCK)

    @property
    def solids2(self) -> RecordList[Solid2]:
        """The solids of two points (EntSld2)."""
        return entity_list(self, s.SOLID2)

    @property
    def solids3(self) -> RecordList[Solid3]:
        """The solids of three points (EntSld3)."""
        return entity_list(self, s.SOLID3)

    @property
    def solids4(self) -> RecordList[Solid4]:
        """The solids of four points (EntSld4)."""
        return entity_list(self, s.SOLID4)

    @property
    def solids_c(self) -> RecordList[SolidC]:
        """The round solids of the key sc (EntSldC)."""
        return entity_list(self, s.SOLID_C)

    @property
    def solids_e(self) -> RecordList[SolidC]:
        """The round solids of the key se (EntSldE)."""
        return entity_list(self, s.SOLID_E)

    @property
    def solids_o(self) -> RecordList[SolidD]:
        """The round solids of the key so (EntSldO)."""
        return entity_list(self, s.SOLID_O)

    @property
    def solids_g(self) -> RecordList[SolidD]:
        """The round solids of the key sg (EntSldG)."""
        return entity_list(self, s.SOLID_G)

    def entities(self, kind: int) -> RecordList[Record]:
        """The list of an entity kind by its code (1 line .. 15 solid sg)."""
        if kind not in s.KINDS:
            raise Error(f"no entity kind {kind}: kinds are 1..15", 3)
        return entity_list(self, kind)

    @property
    def order(self) -> RecordList[EntNo]:
        """The entity order list (EntNo): each entity's kind code yn and index no."""
        return RecordList(self, ORDER, EntNo)

    def in_order(self) -> List[Record]:
        """Every entity in the order in which it came (the order list resolved)."""
        lists = {kind: entity_list(self, kind) for kind in s.KINDS}
        return [lists[e.yn][e.no] for e in self.order]

    # ---- the tables -----------------------------------------------------------------------
    @property
    def character_kinds(self) -> RecordList[CharacterKind]:
        """The character-kind table Mojisyu, indexed 1..10: w, h, d, col."""
        return RecordList(self, CHARACTER_KINDS, CharacterKind, base=1)

    @property
    def layer_groups(self) -> RecordList[Layer]:
        """Layer groups 0..15: stat and name (LGrpStat, LGrpName)."""
        return RecordList(self, LAYER_GROUPS, Layer)

    @property
    def layers(self) -> RecordList[Layer]:
        """Layers 0..255, at group * 16 + layer: stat and name (LayStat, LayName)."""
        return RecordList(self, LAYERS, Layer)

    @property
    def indicated_points(self) -> RecordList[IndPoint]:
        """Indicated points 0..99 (IPoints; 1..99 are used)."""
        return RecordList(self, IND_POINTS, IndPoint)

    @property
    def rgb(self) -> IntTable:
        """The colour table of the hrgb line (RGB), entries 0..355."""
        return IntTable(self, RGB)

    # ---- header values and current attributes (see the generated properties below) --------
    def _get_state(self) -> s.CState:
        state = s.CState()
        self._call("jwg_get_state", ctypes.byref(state), ctypes.sizeof(state))
        return state

    def _set_state_field(self, name: str, value: Any) -> None:
        state = self._get_state()
        # The texts read out belong to the library only until its next call: the call that
        # sets them gets copies of ours.
        keep = [state.ZumenFile or b"", state.CurFont or b""]
        state.ZumenFile, state.CurFont = keep
        if name in ("ZumenFile", "CurFont"):
            keep.append(_utf8(value))
            setattr(state, name, keep[-1])
        elif name == "LGrpScale":
            values = list(value)
            if len(values) != 16:
                raise ValueError("LGrpScale takes 16 numbers")
            state.LGrpScale[:] = values
        else:
            setattr(state, name, value)
        self._call("jwg_set_state", ctypes.byref(state), ctypes.sizeof(state))
        del keep

    # ---- geometry -------------------------------------------------------------------------
    def _geometry(self, name: str, *args: float) -> bool:
        try:
            self._call(name, *args)
        except Error as e:
            if e.status == 9:  # not drawable: nothing changed
                return False
            raise
        return True

    def move(self, dx: float, dy: float) -> bool:
        """Moves every entity by (dx, dy). False, and nothing changed, when a result would not
        be drawable."""
        return self._geometry("jwg_Move", dx, dy)

    def rotate(self, cx: float, cy: float, degrees: float) -> bool:
        """Turns every entity about (cx, cy) counter-clockwise. False, nothing changed, when a
        result would not be drawable."""
        return self._geometry("jwg_Rotate", cx, cy, degrees)

    def scale(self, cx: float, cy: float, factor: float) -> bool:
        """Scales every entity about (cx, cy). False, nothing changed, when a result would not
        be drawable."""
        return self._geometry("jwg_Scale", cx, cy, factor)

    def mirror(self, x1: float, y1: float, x2: float, y2: float) -> bool:
        """Mirrors every entity about the line through (x1, y1) and (x2, y2); texts stay
        readable. Two equal points leave the drawing as it is. False, nothing changed, when a
        result would not be drawable."""
        return self._geometry("jwg_Mirror", x1, y1, x2, y2)

    def extent(self) -> Optional[Box]:
        """The box around every entity of the order list; None when none has a shape."""
        box = s.CBox()
        self._call("jwg_Extent", ctypes.byref(box))
        return None if box.empty else Box(box.x1, box.y1, box.x2, box.y2)

    # ---- the answer -----------------------------------------------------------------------
    def write_back(self) -> bool:
        """Writes the whole drawing into the answer as it stands: attributes first, block
        insertions included, each entity where it stood. False when Escape stopped it: the
        answer is then empty and should stay so, so that the host keeps its drawing."""
        return self._call("jwg_write_back") != STOPPED

    def save(self, path: Any, response: str = "hr") -> bool:
        """Answers the host with the whole drawing: write_back, the response line, and the
        exchange file written at path. Lines written before come first. When Escape stopped
        the writing back, the file says "hq" alone and False is returned. Error when the file
        cannot be written (no file of that name is left then)."""
        written = self.write_back()
        if written and response:
            self.send(response)
        self.save_output(path)
        return written

    def save_output(self, path: Any) -> None:
        """Writes the answer's lines as they stand over the file at path (SaveTempFile):
        "hq" when there are none; UTF-8 with its mark when the file read was so."""
        self._call("jwg_SaveTempFile", _path(path))

    @property
    def output(self) -> List[str]:
        """The answer's lines so far (t_Mem)."""
        n = ctypes.c_int32()
        self._call("jwg_output_count", ctypes.byref(n))
        lines = (ctypes.c_char_p * n.value)()
        if n.value:
            self._call("jwg_output_lines", 0, n.value, lines)
        return [line.decode("utf-8") for line in lines]

    @property
    def polyline_buffer(self) -> List[Segment]:
        """The segments that write_polyline_set collected, in order (t_PLine); write_polyline
        writes them and keeps them, write_polyline_reset empties the buffer."""
        n = ctypes.c_int32()
        self._call("jwg_pline_count", ctypes.byref(n))
        segments = (s.CPLine * n.value)()
        if n.value:
            self._call("jwg_get_plines", 0, n.value, segments, ctypes.sizeof(s.CPLine))
        return [Segment(c.x1, c.y1, c.x2, c.y2) for c in segments]

    def send(self, line: str) -> None:
        """Adds one line to the answer as it is (SendMem)."""
        self._call("jwg_SendMem", _utf8(line))

    def comment(self, text: str) -> None:
        """Adds a comment line that the host shows its user (S_Comment)."""
        self._call("jwg_S_Comment", _utf8(text))

    def stop(self) -> None:
        """Empties the answer, so that the host keeps its drawing (StopJwwGaibu)."""
        self._call("jwg_StopJwwGaibu")

    @property
    def escape_stopped(self) -> bool:
        """True when the last writing back of stored entities stopped on Escape."""
        value = ctypes.c_int32()
        self._call("jwg_EscapeStopped", ctypes.byref(value))
        return bool(value.value)

    def start_answer(self) -> None:
        """Arms the attribute lines for a new answer (S_Init): the next attribute line of each
        kind is written whatever its value."""
        self._call("jwg_S_Init")

    def write_area(self) -> None:
        """Writes the area of the hn line back (S_Area)."""
        self._call("jwg_S_Area")

    def write_all(self, a1: int = KEEP, a2: int = KEEP, a3: int = KEEP, a4: int = KEEP,
                  a5: int = KEEP, a6: int = KEEP, a7: int = KEEP, a8: int = KEEP) -> None:
        """Writes every stored entity, kind by kind, with the overrides a1..a8 (S_EntAll;
        KEEP keeps each entity's own value). Block insertions are not written."""
        self._call("jwg_S_EntAll", a1, a2, a3, a4, a5, a6, a7, a8)

    def write_all_p(self, a1: int = KEEP, a2: int = KEEP, a3: int = KEEP, a4: int = KEEP,
                    a5: int = KEEP, a6: int = KEEP, a7: int = KEEP, a8: int = KEEP) -> None:
        """As write_all, curves as polylines (S_EntAllp)."""
        self._call("jwg_S_EntAllp", a1, a2, a3, a4, a5, a6, a7, a8)

    def write_all_in_place(self, a1: int = KEEP, a2: int = KEEP, a3: int = KEEP,
                           a4: int = KEEP, a5: int = KEEP, a6: int = KEEP, a7: int = KEEP,
                           a8: int = KEEP) -> None:
        """Writes every stored entity where the order list has it (S_EntAllInPlace)."""
        self._call("jwg_S_EntAllInPlace", a1, a2, a3, a4, a5, a6, a7, a8)


def _state_property(name: str, doc: str) -> property:
    def get(self: Drawing) -> Any:
        value = getattr(self._get_state(), name)
        if isinstance(value, bytes) or value is None:
            return (value or b"").decode("utf-8")
        if name == "LGrpScale":
            return list(value)
        if name in ("MojiCode", "Zusun", "WidF"):
            return bool(value)
        return value

    def put(self: Drawing, value: Any) -> None:
        self._set_state_field(name, value)

    return property(get, put, doc=doc)


_STATE_DOCS = {
    "MojiCode": "True when the file read began with the UTF-8 mark; the answer is then UTF-8.",
    "Jikukaku": "The axis angle in degrees.",
    "ZumenFile": "The file name of the host's drawing.",
    "LGrpScale": "The scale of each layer group 0..15 (a list of 16; set all 16 at once).",
    "ZumenXsize": "The sheet's width.", "ZumenYsize": "The sheet's height.",
    "Zusun": "True when the file held a bz line.",
    "AreaX1": "The area of the hn line.", "AreaY1": "The area of the hn line.",
    "AreaX2": "The area of the hn line.", "AreaY2": "The area of the hn line.",
    "CurLGrp": "The host's current layer group.", "CurLay": "The host's current layer.",
    "CurCol": "The host's current colour code.", "CurLtp": "The host's current line type.",
    "CurWid": "The host's current line width.", "CurMjs": "The host's current character kind.",
    "CurMjsW": "The current free character width.", "CurMjsH": "The current free height.",
    "CurMjsD": "The current free spacing.", "CurMjsC": "The current free colour code.",
    "CurFont": "The host's current font.",
    "IPointN": "The number of indicated-point lines read.",
    "WidF": "True when the file held an lw line; widths are written only then.",
    "aCol": "The colour value last set by the add_ calls.",
    "aSCol": "The solid colour value last set by the add_ calls.",
}
for _name, _ in s.CState._fields_:
    setattr(Drawing, _name, _state_property(_name, _STATE_DOCS[_name]))
