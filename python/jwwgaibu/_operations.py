"""The library's S_ and A_ operations under Python names, as methods of Drawing.

`write_*` adds the host's line for an attribute or a shape to the answer (S_ operations);
`use_*` sets an attribute of the entities added next and `add_*` adds an entity to the drawing
in memory (A_ operations). Each takes the library operation's parameters, in its order.
"""
from __future__ import annotations

from typing import Any


def _utf8(text: str) -> bytes:
    if not isinstance(text, str):
        raise TypeError(f"a str is needed, not {type(text).__name__}")
    return text.encode("utf-8")


class Operations:
    """The S_ and A_ operations; mixed into Drawing."""

    def _call(self, name: str, *args: Any) -> int:  # provided by Drawing
        raise NotImplementedError

    # ---- attribute lines of the answer (S_) -----------------------------------------------
    def write_layer_group(self, lgrp: int) -> None:
        """S_LGrp: the layer group of the lines that follow (written when it changes)."""
        self._call("jwg_S_LGrp", lgrp)

    def write_layer(self, lay: int) -> None:
        """S_Lay: the layer of the lines that follow."""
        self._call("jwg_S_Lay", lay)

    def write_colour(self, col: int, mode: int = 0) -> None:
        """S_Col: the colour code (mode 1: col is a number of the host's colour list)."""
        self._call("jwg_S_Col", col, mode)

    def write_line_type(self, ltp: int, mode: int = 0) -> None:
        """S_Ltp: the line-type code (mode 1: ltp is a number of the host's list)."""
        self._call("jwg_S_Ltp", ltp, mode)

    def write_width(self, wid: int) -> None:
        """S_Wid: the line width (written only when the host's file held one)."""
        self._call("jwg_S_Wid", wid)

    def write_character_kind(self, mjs: int, mw: float = 0.0, mh: float = 0.0,
                             md: float = 0.0, col: int = 0, mode: int = 0) -> None:
        """S_Mjs: the character kind of the texts that follow (0 with its free size)."""
        self._call("jwg_S_Mjs", mjs, mw, mh, md, col, mode)

    def write_base_point(self, mbs: int) -> None:
        """S_Mbs: the base-point code 0..8 of the texts that follow."""
        self._call("jwg_S_Mbs", mbs)

    def write_font(self, fnt: str) -> None:
        """S_Font: the font of the texts that follow."""
        self._call("jwg_S_Font", _utf8(fnt))

    def write_point_colour(self, col: int, mode: int = 0) -> None:
        """S_PCol: the colour of the points and point marks that follow."""
        self._call("jwg_S_PCol", col, mode)

    def write_solid_colour(self, col: int) -> None:
        """S_SCol: the colour value of the solids that follow."""
        self._call("jwg_S_SCol", col)

    def write_solid_rgb(self, r: int, g: int, b: int) -> None:
        """S_SColRGB: the colour of the solids that follow, as red, green and blue."""
        self._call("jwg_S_SColRGB", r, g, b)

    def write_attr(self, att: int) -> None:
        """S_Attr: the attribute bits 1, 2, 4, 8, 16 of the entities that follow."""
        self._call("jwg_S_Attr", att)

    def write_attr5(self, at1: int, at2: int, at3: int, at4: int, at5: int) -> None:
        """S_Attr in its five-value form: each non-zero value sets its bit."""
        self._call("jwg_S_Attr5", at1, at2, at3, at4, at5)

    # ---- shape lines of the answer (S_) ---------------------------------------------------
    def write_line(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """S_Line: a line from (x1, y1) to (x2, y2)."""
        self._call("jwg_S_Line", x1, y1, x2, y2)

    def write_polyline_start(self) -> None:
        """S_PLineStart: writes "pl", which opens a polyline of the lines that follow."""
        self._call("jwg_S_PLineStart")

    def write_polyline_set(self, px1: float, py1: float, px2: float, py2: float) -> None:
        """S_PLineSet: adds a segment to the polyline buffer; nothing is written yet."""
        self._call("jwg_S_PLineSet", px1, py1, px2, py2)

    def write_polyline(self) -> None:
        """S_PLine: writes the polyline buffer (one segment as a plain line); the buffer stays."""
        self._call("jwg_S_PLine")

    def write_polyline_end(self) -> None:
        """S_PLineEnd: writes "#", which closes the polyline that "pl" opened."""
        self._call("jwg_S_PLineEnd")

    def write_polyline_reset(self) -> None:
        """S_PLineReset: empties the polyline buffer."""
        self._call("jwg_S_PLineReset")

    def write_point(self, x: float, y: float) -> None:
        """S_Ten: a point."""
        self._call("jwg_S_Ten", x, y)

    def write_mark(self, x: float, y: float, bai: float, ang: float, cod: int) -> None:
        """S_Mark: a point mark."""
        self._call("jwg_S_Mark", x, y, bai, ang, cod)

    def write_circle(self, x: float, y: float, r: float) -> None:
        """S_Circle: a circle."""
        self._call("jwg_S_Circle", x, y, r)

    def write_arc(self, x: float, y: float, r: float, sa: float, ea: float, h: float = 1.0,
                  ka: float = 0.0) -> None:
        """S_Arc: an arc (h the flatness, ka the tilt)."""
        self._call("jwg_S_Arc", x, y, r, sa, ea, h, ka)

    def write_text(self, no: int, x1: float, y1: float, x2: float, y2: float, m: str) -> None:
        """S_Text: a text of key code no from (x1, y1) in the direction (x2, y2)."""
        self._call("jwg_S_Text", no, x1, y1, x2, y2, _utf8(m))

    def write_dimension(self, lx1: float, ly1: float, lx2: float, ly2: float, tx1: float,
                        ty1: float, tx2: float, ty2: float, m: str) -> None:
        """S_Dim: a dimension: its line and its text."""
        self._call("jwg_S_Dim", lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, _utf8(m))

    def write_solid2(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """S_Solid2: a solid of two points."""
        self._call("jwg_S_Solid2", x1, y1, x2, y2)

    def write_solid3(self, x1: float, y1: float, x2: float, y2: float, x3: float,
                     y3: float) -> None:
        """S_Solid3: a solid of three points."""
        self._call("jwg_S_Solid3", x1, y1, x2, y2, x3, y3)

    def write_solid4(self, x1: float, y1: float, x2: float, y2: float, x3: float, y3: float,
                     x4: float, y4: float) -> None:
        """S_Solid4: a solid of four points."""
        self._call("jwg_S_Solid4", x1, y1, x2, y2, x3, y3, x4, y4)

    def write_solid_c(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                      da: float, cod: int) -> None:
        """S_SolidC: a round solid of the key sc."""
        self._call("jwg_S_SolidC", x, y, r, h, ka, sa, da, cod)

    def write_solid_d(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                      da: float, cod: int) -> None:
        """S_SolidD: a round solid of the key se."""
        self._call("jwg_S_SolidD", x, y, r, h, ka, sa, da, cod)

    def write_solid_o(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                      da: float, ri: float) -> None:
        """S_SolidO: a round solid of the key so."""
        self._call("jwg_S_SolidO", x, y, r, h, ka, sa, da, ri)

    def write_solid_g(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                      da: float, ri: float) -> None:
        """S_SolidG: a round solid of the key sg."""
        self._call("jwg_S_SolidG", x, y, r, h, ka, sa, da, ri)

    # ---- attributes of the entities added next (A_) ---------------------------------------
    def use_layer_group(self, lgrp: int) -> None:
        """A_LGrp: the layer group of the entities added next."""
        self._call("jwg_A_LGrp", lgrp)

    def use_layer(self, lay: int) -> None:
        """A_Lay: the layer of the entities added next."""
        self._call("jwg_A_Lay", lay)

    def use_colour(self, col: int, mode: int = 0) -> None:
        """A_Col: the colour of the entities added next."""
        self._call("jwg_A_Col", col, mode)

    def use_line_type(self, ltp: int, mode: int = 0) -> None:
        """A_Ltp: the line type of the entities added next."""
        self._call("jwg_A_Ltp", ltp, mode)

    def use_width(self, wid: int) -> None:
        """A_Wid: the line width of the entities added next."""
        self._call("jwg_A_Wid", wid)

    def use_character_kind(self, mjs: int, mw: float = 0.0, mh: float = 0.0, md: float = 0.0,
                           col: int = 0, mode: int = 0) -> None:
        """A_Mjs: the character kind of the texts added next."""
        self._call("jwg_A_Mjs", mjs, mw, mh, md, col, mode)

    def use_base_point(self, mbs: int) -> None:
        """A_Mbs: the base-point code of the texts added next."""
        self._call("jwg_A_Mbs", mbs)

    def use_font(self, fnt: str) -> None:
        """A_Font: the font of the texts added next."""
        self._call("jwg_A_Font", _utf8(fnt))

    def use_point_colour(self, col: int, mode: int = 0) -> None:
        """A_PCol: the colour of the points and marks added next."""
        self._call("jwg_A_PCol", col, mode)

    def use_solid_colour(self, col: int) -> None:
        """A_SCol: the colour value of the solids added next."""
        self._call("jwg_A_SCol", col)

    def use_solid_rgb(self, r: int, g: int, b: int) -> None:
        """A_SColRGB: the colour of the solids added next, as red, green and blue."""
        self._call("jwg_A_SColRGB", r, g, b)

    def use_attr(self, att: int) -> None:
        """A_Attr: the attribute bits of the entities added next."""
        self._call("jwg_A_Attr", att)

    # ---- entities added in memory (A_) ----------------------------------------------------
    def add_line(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """A_Line: adds a line (nothing when it has no length)."""
        self._call("jwg_A_Line", x1, y1, x2, y2)

    def begin_curve(self) -> None:
        """A_BeginCurve: the lines added until end_curve form one polyline."""
        self._call("jwg_A_BeginCurve")

    def end_curve(self) -> None:
        """A_EndCurve: ends the polyline begun by begin_curve."""
        self._call("jwg_A_EndCurve")

    def add_point(self, x: float, y: float) -> None:
        """A_Ten: adds a point."""
        self._call("jwg_A_Ten", x, y)

    def add_mark(self, x: float, y: float, bai: float, ang: float, cod: int) -> None:
        """A_Mark: adds a point mark."""
        self._call("jwg_A_Mark", x, y, bai, ang, cod)

    def add_circle(self, x: float, y: float, r: float) -> None:
        """A_Circle: adds a circle."""
        self._call("jwg_A_Circle", x, y, r)

    def add_arc(self, x: float, y: float, r: float, sa: float, ea: float, h: float = 1.0,
                ka: float = 0.0) -> None:
        """A_Arc: adds an arc."""
        self._call("jwg_A_Arc", x, y, r, sa, ea, h, ka)

    def add_text(self, no: int, x1: float, y1: float, x2: float, y2: float, m: str) -> None:
        """A_Text: adds a text."""
        self._call("jwg_A_Text", no, x1, y1, x2, y2, _utf8(m))

    def add_dimension(self, lx1: float, ly1: float, lx2: float, ly2: float, tx1: float,
                      ty1: float, tx2: float, ty2: float, m: str) -> None:
        """A_Dim: adds a dimension."""
        self._call("jwg_A_Dim", lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, _utf8(m))

    def add_solid2(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """A_Solid2: adds a solid of two points."""
        self._call("jwg_A_Solid2", x1, y1, x2, y2)

    def add_solid3(self, x1: float, y1: float, x2: float, y2: float, x3: float,
                   y3: float) -> None:
        """A_Solid3: adds a solid of three points."""
        self._call("jwg_A_Solid3", x1, y1, x2, y2, x3, y3)

    def add_solid4(self, x1: float, y1: float, x2: float, y2: float, x3: float, y3: float,
                   x4: float, y4: float) -> None:
        """A_Solid4: adds a solid of four points."""
        self._call("jwg_A_Solid4", x1, y1, x2, y2, x3, y3, x4, y4)

    def add_solid_c(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                    da: float, cod: int) -> None:
        """A_SolidC: adds a round solid of the key sc."""
        self._call("jwg_A_SolidC", x, y, r, h, ka, sa, da, cod)

    def add_solid_d(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                    da: float, cod: int) -> None:
        """A_SolidD: adds a round solid of the key se."""
        self._call("jwg_A_SolidD", x, y, r, h, ka, sa, da, cod)

    def add_solid_o(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                    da: float, ri: float) -> None:
        """A_SolidO: adds a round solid of the key so."""
        self._call("jwg_A_SolidO", x, y, r, h, ka, sa, da, ri)

    def add_solid_g(self, x: float, y: float, r: float, h: float, ka: float, sa: float,
                    da: float, ri: float) -> None:
        """A_SolidG: adds a round solid of the key sg."""
        self._call("jwg_A_SolidG", x, y, r, h, ka, sa, da, ri)
