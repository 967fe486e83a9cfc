"""Reading a drawing: every list, its records' fields, the order, the header values and the
tables, from bytes and from a file; and the errors of what cannot be read."""
import pytest

import jwwgaibu
from conftest import SAMPLE

# (list, count, index, field path, value)
FIELDS = [
    ("lines", 3, 0, "x2", 100.0), ("lines", 3, 0, "att.LGrp", 1), ("lines", 3, 0, "att.Lay", 2),
    ("lines", 3, 0, "att.Col", 3), ("lines", 3, 0, "att.Ltp", 2), ("lines", 3, 0, "att.Wid", 1),
    ("lines", 3, 0, "att.Attr", 1), ("lines", 3, 0, "CrvNo", 0), ("lines", 3, 2, "CrvNo", 1),
    ("lines", 3, 2, "y2", 10.0),
    ("circles", 1, 0, "cr", 10.0), ("arcs", 1, 0, "ea", 90.0), ("arcs", 1, 0, "he", 1.0),
    ("texts", 2, 0, "st", "縮尺 寸法"), ("texts", 2, 0, "y2", 0.5), ("texts", 2, 0, "cc", 1),
    ("texts", 2, 1, "st", "図面 free size"), ("texts", 2, 1, "mw", 2.5),
    ("texts", 2, 1, "att.Col", 4), ("texts", 2, 1, "fo", "<ＭＳ ゴシック>"),
    ("points", 1, 0, "px", 5.0), ("marks", 1, 0, "cod", 3), ("marks", 1, 0, "bai", 1.0),
    ("dimensions", 1, 0, "lin.y1", -10.0), ("dimensions", 1, 0, "txt.st", "100"),
    ("dimensions", 1, 0, "txt.x1", 50.0),
    ("blocks", 1, 0, "nam", "door"), ("blocks", 1, 0, "px", 70.0),
    ("blocks", 1, 0, "att.LGrp", 2),
    ("solids2", 1, 0, "Color", 255), ("solids2", 1, 0, "y2", 10.0),
    ("solids3", 1, 0, "x3", 10.0), ("solids4", 1, 0, "y4", 10.0),
    ("solids_c", 1, 0, "fl", 5), ("solids_e", 1, 0, "fl", 100),
    ("solids_o", 1, 0, "ri", 4.0), ("solids_g", 1, 0, "da", 360.0),
]


def field(record, path):
    for name in path.split("."):
        record = getattr(record, name)
    return record


@pytest.mark.parametrize("name,count,index,path,value", FIELDS,
                         ids=[f"{f[0]}[{f[2]}].{f[3]}" for f in FIELDS])
def test_every_list_holds_its_records_with_the_librarys_fields(sample, name, count, index,
                                                              path, value):
    records = getattr(sample, name)
    assert len(records) == count
    assert field(records[index], path) == value


def test_records_are_read_in_order_and_from_the_end():
    d = jwwgaibu.loads(SAMPLE)
    kinds = [e.yn for e in d.order]
    assert kinds == [1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 1]
    assert [type(r).__name__ for r in d.in_order()][:4] == ["Line", "Circle", "Arc", "Text"]
    assert d.lines[-1].x1 == 10.0 and d.lines[-3].x2 == 100.0
    assert [ln.x1 for ln in d.lines] == [0.0, 0.0, 10.0]
    assert [ln.y2 for ln in d.lines[1:]] == [0.0, 10.0]
    with pytest.raises(IndexError):
        d.lines[3]
    with pytest.raises(IndexError):
        d.lines[-4]


def test_the_bulk_copy_is_the_c_array_of_the_list(sample):
    raw = sample.lines.raw()
    assert len(raw) == 3
    assert [(r.x1, r.y1, r.x2, r.y2) for r in raw] == [(0, 0, 100, 0), (0, 0, 10, 0),
                                                      (10, 0, 10, 10)]


def test_header_values_current_attributes_and_tables(sample):
    assert sample.MojiCode is True
    assert (sample.CurLGrp, sample.CurLay, sample.CurCol, sample.CurLtp) == (0, 0, 1, 1)
    assert sample.WidF is True
    assert sample.ZumenXsize == 1189.0 and sample.LGrpScale == [1.0] * 16
    assert len(sample.character_kinds) == 10
    assert sample.character_kinds[1].h == 3.0 and sample.character_kinds[10].col == 2
    with pytest.raises(IndexError):
        sample.character_kinds[0]
    assert len(sample.layer_groups) == 16 and len(sample.layers) == 256
    assert len(sample.indicated_points) == 100 and len(sample.rgb) == 356


def test_a_file_reads_as_its_bytes_do(tmp_path):
    path = tmp_path / "JWC_TEMP.TXT"
    path.write_bytes(SAMPLE)
    with jwwgaibu.load(path) as d:
        assert len(d.texts) == 2 and d.texts[0].st == "縮尺 寸法"
    ansi = "\r\n".join(["lc5", 'ch 0 0 1 0 "寸法']).encode("cp932")
    path.write_bytes(ansi)
    with jwwgaibu.load(str(path)) as d:
        assert d.MojiCode is False
        assert d.texts[0].st == "寸法"


def test_what_cannot_be_read_raises_the_librarys_error(tmp_path):
    with pytest.raises(jwwgaibu.Error) as missing:
        jwwgaibu.load(tmp_path / "JWC_TEMP.TXT")
    assert missing.value.status == 6
    assert str(missing.value) == f"jwg_OpenTempFile: cannot read or decode {tmp_path / 'JWC_TEMP.TXT'}"
    with pytest.raises(jwwgaibu.Error) as undecodable:
        jwwgaibu.loads(b"\xef\xbb\xbf0 0 1 \xff\xfe 1\r\n")
    assert undecodable.value.status == 7
    assert str(undecodable.value) == "jwg_OpenTempText: the bytes do not decode"
    d = jwwgaibu.Drawing()
    with pytest.raises(jwwgaibu.Error):
        d.read(tmp_path / "missing")
    assert len(d.lines) == 0
    d.close()
    with pytest.raises(jwwgaibu.Error):
        len(d.lines)


def test_a_column_is_one_field_of_every_record(sample):
    assert list(sample.lines.column("x2")) == [100.0, 10.0, 10.0]
    assert list(sample.lines.column("att.LGrp")) == [1, 2, 2]
    assert list(sample.lines.column("CrvNo")) == [0, 1, 1]
    assert list(sample.dimensions.column("lin.y2")) == [-10.0]
    assert list(sample.solids_c.column("fl")) == [5]
    assert list(jwwgaibu.Drawing().arcs.column("sa")) == []
    with pytest.raises(ValueError):
        sample.texts.column("st")
    with pytest.raises(AttributeError):
        sample.lines.column("att.nothing")
    with pytest.raises(TypeError):
        sample.lines.column("x1")[0] = 5.0
