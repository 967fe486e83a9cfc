"""The C interface's structs as ctypes declares them, and what each entity kind is made of.

Field names and order are the library's; every struct is read and written whole, with its size
passed along, as the C interface's rule for growing structs asks.
"""
from __future__ import annotations

import ctypes
from ctypes import c_char_p, c_double, c_int32
from typing import Dict, List, NamedTuple, Tuple, Type


class CAttr(ctypes.Structure):
    _fields_ = [("IPNo", c_int32), ("LGrp", c_int32), ("Lay", c_int32), ("Col", c_int32),
                ("Ltp", c_int32), ("Wid", c_int32), ("Attr", c_int32)]


class CLine(ctypes.Structure):
    _fields_ = [("att", CAttr), ("CrvNo", c_int32),
                ("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double)]


class CCircle(ctypes.Structure):
    _fields_ = [("att", CAttr), ("cx", c_double), ("cy", c_double), ("cr", c_double)]


class CArc(ctypes.Structure):
    _fields_ = [("att", CAttr), ("cx", c_double), ("cy", c_double), ("cr", c_double),
                ("sa", c_double), ("ea", c_double), ("he", c_double), ("ka", c_double)]


class CText(ctypes.Structure):
    _fields_ = [("att", CAttr), ("no", c_int32), ("cc", c_int32), ("cn", c_int32),
                ("mw", c_double), ("mh", c_double), ("md", c_double),
                ("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double),
                ("fo", c_char_p), ("st", c_char_p)]


class CPoint(ctypes.Structure):
    _fields_ = [("att", CAttr), ("px", c_double), ("py", c_double)]


class CMark(ctypes.Structure):
    _fields_ = [("att", CAttr), ("px", c_double), ("py", c_double), ("bai", c_double),
                ("ang", c_double), ("cod", c_int32)]


class CDim(ctypes.Structure):
    _fields_ = [("att", CAttr), ("lin", CLine), ("txt", CText)]


class CBlock(ctypes.Structure):
    _fields_ = [("att", CAttr), ("px", c_double), ("py", c_double), ("nam", c_char_p)]


class CSolid2(ctypes.Structure):
    _fields_ = [("att", CAttr), ("Color", c_int32),
                ("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double)]


class CSolid3(ctypes.Structure):
    _fields_ = [("att", CAttr), ("Color", c_int32),
                ("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double),
                ("x3", c_double), ("y3", c_double)]


class CSolid4(ctypes.Structure):
    _fields_ = [("att", CAttr), ("Color", c_int32),
                ("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double),
                ("x3", c_double), ("y3", c_double), ("x4", c_double), ("y4", c_double)]


class CSolidC(ctypes.Structure):
    _fields_ = [("att", CAttr), ("Color", c_int32),
                ("cx", c_double), ("cy", c_double), ("cr", c_double), ("he", c_double),
                ("ka", c_double), ("sa", c_double), ("da", c_double), ("fl", c_int32)]


class CSolidD(ctypes.Structure):
    _fields_ = [("att", CAttr), ("Color", c_int32),
                ("cx", c_double), ("cy", c_double), ("cr", c_double), ("he", c_double),
                ("ka", c_double), ("sa", c_double), ("da", c_double), ("ri", c_double)]


class CEntNo(ctypes.Structure):
    _fields_ = [("yn", c_int32), ("no", c_int32)]


class CIndPoint(ctypes.Structure):
    _fields_ = [("flg", c_int32), ("x", c_double), ("y", c_double), ("sta", c_int32)]


class CPLine(ctypes.Structure):
    _fields_ = [("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double)]


class CMojisyu(ctypes.Structure):
    _fields_ = [("w", c_double), ("h", c_double), ("d", c_double), ("col", c_int32)]


class CLayer(ctypes.Structure):
    _fields_ = [("stat", c_int32), ("name", c_char_p)]


class CState(ctypes.Structure):
    _fields_ = [("MojiCode", c_int32), ("Jikukaku", c_double), ("ZumenFile", c_char_p),
                ("LGrpScale", c_double * 16), ("ZumenXsize", c_double), ("ZumenYsize", c_double),
                ("Zusun", c_int32),
                ("AreaX1", c_double), ("AreaY1", c_double), ("AreaX2", c_double),
                ("AreaY2", c_double),
                ("CurLGrp", c_int32), ("CurLay", c_int32), ("CurCol", c_int32),
                ("CurLtp", c_int32), ("CurWid", c_int32), ("CurMjs", c_int32),
                ("CurMjsW", c_double), ("CurMjsH", c_double), ("CurMjsD", c_double),
                ("CurMjsC", c_int32), ("CurFont", c_char_p), ("IPointN", c_int32),
                ("WidF", c_int32), ("aCol", c_int32), ("aSCol", c_int32)]


class CBox(ctypes.Structure):
    _fields_ = [("x1", c_double), ("y1", c_double), ("x2", c_double), ("y2", c_double),
                ("empty", c_int32)]


class CPointXY(ctypes.Structure):
    _fields_ = [("x", c_double), ("y", c_double)]


class CTextBox(ctypes.Structure):
    _fields_ = [("valid", c_int32), ("width", c_double), ("height", c_double),
                ("angle", c_double), ("corner", CPointXY * 4)]


class CTransform(ctypes.Structure):
    _fields_ = [("kind", c_int32), ("a", c_double), ("b", c_double), ("c", c_double),
                ("d", c_double)]


# Kinds of entities: the host's codes, as the order list's yn holds them.
LINE, CIRCLE, ARC, TEXT, POINT, MARK, DIMENSION, BLOCK = 1, 2, 3, 4, 5, 6, 7, 8
SOLID2, SOLID3, SOLID4, SOLID_C, SOLID_E, SOLID_O, SOLID_G = 9, 10, 11, 12, 13, 14, 15

# Transforms of jwg_transform.
MOVE, ROTATE, SCALE, MIRROR = 1, 2, 3, 4


class KindInfo(NamedTuple):
    """What the records of one kind are: their struct and the paths of their text fields."""
    struct: Type[ctypes.Structure]
    texts: Tuple[Tuple[str, ...], ...]


KINDS: Dict[int, KindInfo] = {
    LINE: KindInfo(CLine, ()),
    CIRCLE: KindInfo(CCircle, ()),
    ARC: KindInfo(CArc, ()),
    TEXT: KindInfo(CText, (("fo",), ("st",))),
    POINT: KindInfo(CPoint, ()),
    MARK: KindInfo(CMark, ()),
    DIMENSION: KindInfo(CDim, (("txt", "fo"), ("txt", "st"))),
    BLOCK: KindInfo(CBlock, (("nam",),)),
    SOLID2: KindInfo(CSolid2, ()),
    SOLID3: KindInfo(CSolid3, ()),
    SOLID4: KindInfo(CSolid4, ()),
    SOLID_C: KindInfo(CSolidC, ()),
    SOLID_E: KindInfo(CSolidC, ()),
    SOLID_O: KindInfo(CSolidD, ()),
    SOLID_G: KindInfo(CSolidD, ()),
}


def text_fields(struct: Type[ctypes.Structure]) -> List[Tuple[str, ...]]:
    """The paths of the char* fields of a struct, nested structs included."""
    paths: List[Tuple[str, ...]] = []
    for name, ctype in getattr(struct, "_fields_", ()):
        if ctype is c_char_p:
            paths.append((name,))
        elif isinstance(ctype, type) and issubclass(ctype, ctypes.Structure):
            paths.extend((name,) + p for p in text_fields(ctype))
    return paths
