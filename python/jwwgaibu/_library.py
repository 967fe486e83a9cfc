"""Finding and loading the JwwGaibu shared library, and the C calls as ctypes declares them.

The one place where the package touches ctypes' function objects: everything else calls
`lib().NAME` with Python values and gets a status back, which `check` turns into an Error.
"""
from __future__ import annotations

import ctypes
import os
import sys
from ctypes import (POINTER, c_char_p, c_double, c_int, c_int32, c_size_t, c_void_p)
from typing import Optional

from . import _structs as s

ENV_VARIABLE = "JWWGAIBU_LIBRARY"
OK = 0
STOPPED = 10  # Escape stopped the writing back


class Error(Exception):
    """A call of the library failed; the text is the library's message.

    `status` holds the library's status code (for instance 6 for a file that could not be read
    or written, 5 for a text that is not UTF-8).
    """

    def __init__(self, message: str, status: int = 1) -> None:
        super().__init__(message)
        self.status = status


def _file_names() -> list:
    if sys.platform == "win32":
        return ["jwwgaibu.dll"]
    if sys.platform == "darwin":
        return ["libjwwgaibu.1.dylib"]
    return ["libjwwgaibu.so.1"]


def library_path() -> Optional[str]:
    """The file that will be loaded: JWWGAIBU_LIBRARY, else the library beside the package;
    None when neither names one (the system's loader then searches by name)."""
    named = os.environ.get(ENV_VARIABLE)
    if named:
        return named
    here = os.path.dirname(os.path.abspath(__file__))
    for name in _file_names():
        candidate = os.path.join(here, name)
        if os.path.isfile(candidate):
            return candidate
    return None


_I, _D, _P = c_int32, c_double, c_void_p
_H = c_void_p  # the opaque handle
# Every call returns an int status unless it is listed in _RESULTS.
_SIGNATURES = {
    "jwg_version": [], "jwg_version_number": [], "jwg_abi_version": [],
    "jwg_open": [POINTER(c_void_p)], "jwg_close": [_H],
    "jwg_errcode": [_H], "jwg_errmsg": [_H], "jwg_errstr": [c_int],
    "jwg_DataInit": [_H],
    "jwg_OpenTempFile": [_H, c_char_p], "jwg_OpenTempText": [_H, c_char_p, c_size_t],
    "jwg_SaveTempFile": [_H, c_char_p], "jwg_exchange_file_path": [_H, c_char_p, c_size_t],
    "jwg_write_back": [_H],
    "jwg_count": [_H, c_int, POINTER(c_int32)],
    "jwg_get_records": [_H, c_int, _I, _I, _P, c_size_t],
    "jwg_set_records": [_H, c_int, _I, _I, _P, c_size_t],
    "jwg_append_records": [_H, c_int, _I, _P, c_size_t, POINTER(c_int32)],
    "jwg_order_count": [_H, POINTER(c_int32)],
    "jwg_get_order": [_H, _I, _I, _P, c_size_t], "jwg_set_order": [_H, _I, _I, _P, c_size_t],
    "jwg_get_state": [_H, _P, c_size_t], "jwg_set_state": [_H, _P, c_size_t],
    "jwg_get_mojisyu": [_H, _I, _I, _P, c_size_t], "jwg_set_mojisyu": [_H, _I, _I, _P, c_size_t],
    "jwg_get_rgb": [_H, _I, _I, _P], "jwg_set_rgb": [_H, _I, _I, _P],
    "jwg_get_layer_groups": [_H, _I, _I, _P, c_size_t],
    "jwg_set_layer_groups": [_H, _I, _I, _P, c_size_t],
    "jwg_get_layers": [_H, _I, _I, _P, c_size_t], "jwg_set_layers": [_H, _I, _I, _P, c_size_t],
    "jwg_get_ind_points": [_H, _I, _I, _P, c_size_t],
    "jwg_set_ind_points": [_H, _I, _I, _P, c_size_t],
    "jwg_output_count": [_H, POINTER(c_int32)],
    "jwg_output_lines": [_H, _I, _I, POINTER(c_char_p)],
    "jwg_pline_count": [_H, POINTER(c_int32)], "jwg_get_plines": [_H, _I, _I, _P, c_size_t],
    "jwg_S_Init": [_H], "jwg_SendMem": [_H, c_char_p], "jwg_S_Comment": [_H, c_char_p],
    "jwg_S_Area": [_H],
    "jwg_S_LGrp": [_H, _I], "jwg_S_Lay": [_H, _I], "jwg_S_Col": [_H, _I, _I],
    "jwg_S_Ltp": [_H, _I, _I], "jwg_S_Wid": [_H, _I],
    "jwg_S_Mjs": [_H, _I, _D, _D, _D, _I, _I], "jwg_S_Mbs": [_H, _I],
    "jwg_S_Font": [_H, c_char_p], "jwg_S_PCol": [_H, _I, _I], "jwg_S_SCol": [_H, _I],
    "jwg_S_SColRGB": [_H, _I, _I, _I], "jwg_S_Attr": [_H, _I],
    "jwg_S_Attr5": [_H, _I, _I, _I, _I, _I],
    "jwg_S_Line": [_H, _D, _D, _D, _D],
    "jwg_S_PLineStart": [_H], "jwg_S_PLineEnd": [_H], "jwg_S_PLine": [_H],
    "jwg_S_PLineReset": [_H], "jwg_S_PLineSet": [_H, _D, _D, _D, _D],
    "jwg_S_Ten": [_H, _D, _D], "jwg_S_Mark": [_H, _D, _D, _D, _D, _I],
    "jwg_S_Circle": [_H, _D, _D, _D], "jwg_S_Arc": [_H, _D, _D, _D, _D, _D, _D, _D],
    "jwg_S_Text": [_H, _I, _D, _D, _D, _D, c_char_p],
    "jwg_S_Dim": [_H, _D, _D, _D, _D, _D, _D, _D, _D, c_char_p],
    "jwg_S_Solid2": [_H, _D, _D, _D, _D], "jwg_S_Solid3": [_H, _D, _D, _D, _D, _D, _D],
    "jwg_S_Solid4": [_H, _D, _D, _D, _D, _D, _D, _D, _D],
    "jwg_S_SolidC": [_H, _D, _D, _D, _D, _D, _D, _D, _I],
    "jwg_S_SolidD": [_H, _D, _D, _D, _D, _D, _D, _D, _I],
    "jwg_S_SolidO": [_H, _D, _D, _D, _D, _D, _D, _D, _D],
    "jwg_S_SolidG": [_H, _D, _D, _D, _D, _D, _D, _D, _D],
    "jwg_S_EntAll": [_H] + [_I] * 8, "jwg_S_EntAllp": [_H] + [_I] * 8,
    "jwg_S_EntAllInPlace": [_H] + [_I] * 8,
    "jwg_EscapeStopped": [_H, POINTER(c_int32)], "jwg_StopJwwGaibu": [_H],
    "jwg_A_LGrp": [_H, _I], "jwg_A_Lay": [_H, _I], "jwg_A_Col": [_H, _I, _I],
    "jwg_A_Ltp": [_H, _I, _I], "jwg_A_Wid": [_H, _I],
    "jwg_A_Mjs": [_H, _I, _D, _D, _D, _I, _I], "jwg_A_Mbs": [_H, _I],
    "jwg_A_Font": [_H, c_char_p], "jwg_A_PCol": [_H, _I, _I], "jwg_A_SCol": [_H, _I],
    "jwg_A_SColRGB": [_H, _I, _I, _I], "jwg_A_Attr": [_H, _I],
    "jwg_A_Line": [_H, _D, _D, _D, _D], "jwg_A_Ten": [_H, _D, _D],
    "jwg_A_Mark": [_H, _D, _D, _D, _D, _I], "jwg_A_Circle": [_H, _D, _D, _D],
    "jwg_A_Arc": [_H, _D, _D, _D, _D, _D, _D, _D],
    "jwg_A_Text": [_H, _I, _D, _D, _D, _D, c_char_p],
    "jwg_A_Dim": [_H, _D, _D, _D, _D, _D, _D, _D, _D, c_char_p],
    "jwg_A_Solid2": [_H, _D, _D, _D, _D], "jwg_A_Solid3": [_H, _D, _D, _D, _D, _D, _D],
    "jwg_A_Solid4": [_H, _D, _D, _D, _D, _D, _D, _D, _D],
    "jwg_A_SolidC": [_H, _D, _D, _D, _D, _D, _D, _D, _I],
    "jwg_A_SolidD": [_H, _D, _D, _D, _D, _D, _D, _D, _I],
    "jwg_A_SolidO": [_H, _D, _D, _D, _D, _D, _D, _D, _D],
    "jwg_A_SolidG": [_H, _D, _D, _D, _D, _D, _D, _D, _D],
    "jwg_A_BeginCurve": [_H], "jwg_A_EndCurve": [_H],
    "jwg_Move": [_H, _D, _D], "jwg_Rotate": [_H, _D, _D, _D], "jwg_Scale": [_H, _D, _D, _D],
    "jwg_Mirror": [_H, _D, _D, _D, _D], "jwg_Extent": [_H, POINTER(s.CBox)],
    "jwg_apply_to_record": [_H, POINTER(s.CTransform), c_int, _P, c_size_t],
    "jwg_apply_to_records": [_H, POINTER(s.CTransform), c_int, _I, _I],
    "jwg_extent_of_record": [_H, c_int, _P, c_size_t, POINTER(s.CBox)],
    "jwg_BoxOfText": [_H, _P, c_size_t, POINTER(s.CTextBox)],
    "jwg_FloatToText": [_H, _D, c_char_p, c_size_t],
    "jwg_TryStrToFloat": [_H, c_char_p, POINTER(c_double)],
}
_RESULTS = {
    "jwg_version": c_char_p, "jwg_version_number": c_int32, "jwg_abi_version": c_int32,
    "jwg_close": None, "jwg_errmsg": c_char_p, "jwg_errstr": c_char_p,
}

_loaded: Optional[ctypes.CDLL] = None


def lib() -> ctypes.CDLL:
    """The loaded library with every call declared; loaded on first use.

    Raises Error when no library can be loaded, naming where it was looked for.
    """
    global _loaded
    if _loaded is not None:
        return _loaded
    path = library_path()
    candidates = [path] if path else _file_names()
    try:
        loaded = ctypes.CDLL(candidates[0])
    except OSError as e:
        where = (f"{path}" if path else
                 f"{candidates[0]} (not beside the package, {ENV_VARIABLE} not set)")
        raise Error(f"cannot load the JwwGaibu library {where}: {e}") from None
    for name, argtypes in _SIGNATURES.items():
        try:
            function = getattr(loaded, name)
        except AttributeError:
            raise Error(f"the library {candidates[0]} has no call {name}: "
                        "it is older than this package") from None
        function.argtypes = argtypes
        function.restype = _RESULTS.get(name, c_int)
    _loaded = loaded
    return loaded


def check(handle: Optional[int], status: int) -> int:
    """Raises Error with the handle's message when status is not OK; returns status."""
    if status != OK:
        message = lib().jwg_errmsg(handle) if handle else None
        text = message.decode("utf-8", "replace") if message else ""
        if not text:
            text = lib().jwg_errstr(status).decode("utf-8", "replace")
        raise Error(text, status)
    return status
