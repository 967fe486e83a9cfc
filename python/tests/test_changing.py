"""Changing a drawing: fields set on records, records and entities added, and the geometry of
the whole drawing and of one record; every change seen by the library's next call."""
import math

import pytest

import jwwgaibu
from jwwgaibu import Attributes, Box, Circle, Line, Text


def test_fields_set_on_records_reach_the_library(sample):
    sample.lines[0].x1 = 7
    sample.lines[0].att.LGrp = 5
    sample.texts[0].st = "新しい 文字"
    sample.texts[1].fo = "ＭＳ 明朝"
    sample.dimensions[0].txt.st = "250"
    sample.blocks[0].nam = "window"
    sample.write_all_in_place()
    out = sample.output
    assert "lg5" in out and "7 0 100 0" in out
    assert any(line.endswith('"新しい 文字') for line in out)
    assert 'cn"$ＭＳ 明朝' in out
    assert any(line.endswith('"250') for line in out)
    # Read back through a fresh copy: the values came back from the library.
    sample.add_point(1, 1)
    assert sample.lines[0].x1 == 7 and sample.lines[0].att.LGrp == 5
    assert sample.texts[0].st == "新しい 文字" and sample.blocks[0].nam == "window"
    assert sample.texts[1].fo == "ＭＳ 明朝" and sample.texts[1].st == "図面 free size"


def test_what_was_set_is_written_back_once_for_the_range_that_changed(sample, monkeypatch):
    from jwwgaibu._library import lib
    library = lib()
    real = library.jwg_set_records
    writes = []

    def counted(handle, kind, first, n, records, size):
        writes.append((kind, first, n))
        return real(handle, kind, first, n, records, size)

    monkeypatch.setattr(library, "jwg_set_records", counted)
    sample.lines[2].y1 = 8
    sample.lines[1].x1 = 7
    sample.write_line(0, 0, 1, 1)
    sample.write_line(0, 0, 2, 2)
    assert writes == [(jwwgaibu.LINE, 1, 2)]
    sample.write_all_in_place()
    assert sample.lines[1].x1 == 7 and sample.lines[2].y1 == 8


def test_records_made_alone_are_added_as_they_are(sample):
    first = sample.lines.append(Line(x1=1, y1=2, x2=3, y2=4, att=Attributes(LGrp=4, Col=6)))
    assert first == 3 and len(sample.lines) == 4
    assert sample.lines[3].to_dict()["att"]["Col"] == 6
    assert (sample.order[-1].yn, sample.order[-1].no) == (jwwgaibu.LINE, 3)
    n = sample.texts.extend([Text(st="一", x2=1), Text(st="二", x2=1, fo="font")])
    assert n == 2 and [t.st for t in sample.texts[2:]] == ["一", "二"]
    assert sample.texts[3].fo == "font"
    with pytest.raises(TypeError):
        sample.lines.append(Circle(cr=1))
    with pytest.raises(TypeError):
        sample.order.append(jwwgaibu.EntNo())


def test_fields_refuse_what_they_cannot_hold(sample):
    with pytest.raises(TypeError):
        sample.texts[0].st = b"bytes"
    with pytest.raises(UnicodeEncodeError):
        sample.texts[0].st = "\udc80"
    assert sample.texts[0].st == "縮尺 寸法"
    sample.write_all()  # nothing left half set to stop the next call
    with pytest.raises(AttributeError):
        sample.lines[0].z = 1
    with pytest.raises(AttributeError):
        Line().nothing
    with pytest.raises(TypeError):
        Line(radius=1)


def test_add_operations_append_with_the_attributes_in_use(sample):
    sample.use_layer_group(3)
    sample.use_layer(4)
    sample.add_line(0, 0, 1, 1)
    sample.add_text(0, 5, 5, 1, 0, "追加")
    assert sample.lines[-1].att.LGrp == 3 and sample.lines[-1].att.Lay == 4
    assert sample.texts[-1].st == "追加"
    sample.begin_curve()
    sample.add_line(0, 0, 2, 0)
    sample.add_line(2, 0, 2, 2)
    sample.end_curve()
    assert sample.lines[-1].CrvNo == sample.lines[-2].CrvNo != 0
    assert [e.yn for e in sample.order][-4:] == [1, 4, 1, 1]


def test_geometry_of_the_whole_drawing(sample):
    assert sample.mirror(50, 0, 50, 1)
    assert (sample.lines[0].x1, sample.lines[0].x2) == (100.0, 0.0)
    assert sample.blocks[0].px == 30.0
    assert sample.move(10, -5)
    assert (sample.lines[0].x1, sample.lines[0].y1) == (110.0, -5.0)
    assert sample.scale(0, 0, 2)
    assert sample.circles[0].cr == 20.0
    assert sample.rotate(0, 0, 90)
    assert sample.lines[0].x1 == pytest.approx(10.0) and sample.lines[0].y1 == pytest.approx(220.0)


def test_extent_of_a_drawing_and_of_nothing(sample):
    box = sample.extent()
    assert box.x1 <= -5.0 and box.x2 >= 100.0 and box.y1 <= -10.0 and box.y2 >= 70.0
    with jwwgaibu.Drawing() as empty:
        assert empty.extent() is None


def test_geometry_of_one_record():
    line = Line(x1=0, y1=0, x2=10, y2=0)
    assert jwwgaibu.rotate_record(line, 0, 0, 90)
    assert line.x2 == pytest.approx(0.0, abs=1e-12) and line.y2 == pytest.approx(10.0)
    assert jwwgaibu.move_record(line, 1, 1) and line.x1 == 1.0
    assert jwwgaibu.extent_of(Circle(cx=1, cy=2, cr=3)) == Box(-2, -1, 4, 5)
    assert jwwgaibu.extent_of(Circle()) is None or jwwgaibu.extent_of(Circle()) == Box(0, 0, 0, 0)
    text = Text(st="あい", mw=2, mh=3, md=0, x2=1, y2=0)
    box = jwwgaibu.text_box(text)
    assert box.width == pytest.approx(4.0) and box.height == pytest.approx(3.0)
    assert box.corners[0] == (0.0, 0.0) and box.angle == 0.0


def test_geometry_of_a_record_of_a_drawing_changes_the_drawing(sample):
    assert jwwgaibu.mirror_record(sample.arcs[0], 50, 0, 50, 1)
    assert (sample.arcs[0].sa, sample.arcs[0].ea) == (90.0, 180.0)
    assert jwwgaibu.scale_record(sample.texts[0], 0, 0, 2)
    sample.write_all_in_place()
    assert "ci 50 50 20 90 180 1 0" in sample.output
    assert sample.texts[0].st == "縮尺 寸法" and sample.texts[0].x1 == 20.0


def test_numbers_as_the_exchange_file_has_them():
    assert jwwgaibu.number_text(0.00001) == "1E-5"
    assert jwwgaibu.number_text(1.5e20) == "1.5E20" and jwwgaibu.number_text(-2.0) == "-2"
    assert jwwgaibu.parse_number("5.") == 5.0 and jwwgaibu.parse_number(" -.5e1") == -5.0
    for text in ["", "abc", "1e", "1 ", "1,5", "inf", "1e999"]:
        with pytest.raises(ValueError):
            jwwgaibu.parse_number(text)
    assert math.isclose(jwwgaibu.parse_number("0.1"), 0.1)


def test_header_values_and_tables_set_reach_the_library(sample):
    sample.Jikukaku = 30
    sample.CurFont = "ＭＳ 明朝"
    sample.LGrpScale = [2.0] * 16
    sample.character_kinds[3].w = 9
    sample.layers[17].name = "壁"
    sample.layer_groups[1].stat = 2
    sample.rgb[0] = 255
    sample.indicated_points[5].flg = 1
    sample.use_character_kind(3)
    sample.add_text(0, 0, 0, 1, 0, "表")
    assert sample.texts[-1].mw == 9.0
    assert (sample.Jikukaku, sample.CurFont, sample.LGrpScale[15]) == (30.0, "ＭＳ 明朝", 2.0)
    assert sample.layers[17].name == "壁" and sample.layer_groups[1].stat == 2
    assert sample.rgb[0] == 255 and sample.indicated_points[5].flg == 1
    with pytest.raises(ValueError):
        sample.LGrpScale = [1.0]
    with pytest.raises(IndexError):
        sample.rgb[356] = 1


@pytest.mark.parametrize("transform", [
    lambda d: d.scale(0, 0, 1e300),
    lambda d: d.rotate(0, 0, math.inf),
    lambda d: d.move(0, 2e300),
    lambda d: d.mirror(0, 0, math.inf, 1),
], ids=["scale by 1e300", "rotate by inf", "move by 2e300", "mirror about inf"])
def test_geometry_that_would_not_be_drawable_changes_nothing(transform):
    with jwwgaibu.loads(b"0 0 1e10 5\r\nci 1 2 3\r\n") as d:
        line = d.lines[0]
        line.y1 = 1  # set before the call: written back first, kept after the refusal
        assert transform(d) is False
        assert (d.lines[0].x1, d.lines[0].y1, d.lines[0].x2, d.lines[0].y2) == (0, 1, 1e10, 5)
        assert (d.circles[0].cx, d.circles[0].cy, d.circles[0].cr) == (1, 2, 3)
        assert d.scale(0, 0, 2) is True
        assert d.lines[0].x2 == 2e10 and d.lines[0].y1 == 2
