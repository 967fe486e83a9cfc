"""The lists and tables of a drawing as Python sequences over copies taken in bulk.

Each list is copied out of the library in one call when it is first read and kept until a call
changes the drawing's records; what a caller sets is written back in one call, for the range
that changed, before the drawing's next call into the library. So reading every line's
coordinates costs one foreign call, not one per field.
"""
from __future__ import annotations

import ctypes
from typing import (TYPE_CHECKING, Any, Callable, Generic, Iterable, Iterator, List, Optional,
                    Type, TypeVar, Union, overload)

from . import _structs as s
from ._library import check, lib
from ._records import KIND_CLASSES, Record, Store

if TYPE_CHECKING:
    from ._drawing import Drawing

R = TypeVar("R", bound=Record)


class _Source:
    """How one list or table is copied out of and back into the library."""

    def __init__(self, struct: Type[ctypes.Structure], count: Callable[["Drawing"], int],
                 get: Callable[["Drawing", int, int, Any], None],
                 put: Callable[["Drawing", int, int, Any], None]) -> None:
        self.struct = struct
        self.count = count
        self.get = get
        self.put = put

    def fetch(self, drawing: "Drawing") -> Store:
        n = self.count(drawing)
        store = Store(self.struct, n)
        if n:
            self.get(drawing, 0, n, store.array)
            store.read_texts(0, n)
        return store

    def flush(self, drawing: "Drawing", store: Store) -> None:
        low, high = store.dirty_low, store.dirty_high
        if low >= high:
            return
        keep = store.bind_texts(low, high - low)
        at = ctypes.addressof(store.array) + low * ctypes.sizeof(store.struct)
        self.put(drawing, low, high - low, ctypes.c_void_p(at))
        del keep
        store.dirty_low, store.dirty_high = len(store.array), 0


def _counted(name: str, *extra: Any) -> Callable[["Drawing"], int]:
    def count(drawing: "Drawing") -> int:
        n = ctypes.c_int32()
        check(drawing._handle, getattr(lib(), name)(drawing._handle, *extra, ctypes.byref(n)))
        return n.value
    return count


def _fixed(n: int) -> Callable[["Drawing"], int]:
    return lambda drawing: n


def entity_source(kind: int) -> _Source:
    struct = s.KINDS[kind].struct
    size = ctypes.sizeof(struct)
    return _Source(
        struct, _counted("jwg_count", kind),
        lambda d, first, n, p: check(d._handle, lib().jwg_get_records(
            d._handle, kind, first, n, p, size)),
        lambda d, first, n, p: check(d._handle, lib().jwg_set_records(
            d._handle, kind, first, n, p, size)))


def table_source(struct: Type[ctypes.Structure], get: str, put: str,
                 count: Callable[["Drawing"], int], base: int = 0) -> _Source:
    size = ctypes.sizeof(struct)
    return _Source(
        struct, count,
        lambda d, first, n, p: check(d._handle, getattr(lib(), get)(
            d._handle, first + base, n, p, size)),
        lambda d, first, n, p: check(d._handle, getattr(lib(), put)(
            d._handle, first + base, n, p, size)))


ORDER = table_source(s.CEntNo, "jwg_get_order", "jwg_set_order", _counted("jwg_order_count"))
CHARACTER_KINDS = table_source(s.CMojisyu, "jwg_get_mojisyu", "jwg_set_mojisyu", _fixed(10),
                               base=1)
LAYER_GROUPS = table_source(s.CLayer, "jwg_get_layer_groups", "jwg_set_layer_groups",
                            _fixed(16))
LAYERS = table_source(s.CLayer, "jwg_get_layers", "jwg_set_layers", _fixed(256))
IND_POINTS = table_source(s.CIndPoint, "jwg_get_ind_points", "jwg_set_ind_points", _fixed(100))
RGB = _Source(ctypes.c_int32, _fixed(356),
              lambda d, first, n, p: check(d._handle, lib().jwg_get_rgb(d._handle, first, n, p)),
              lambda d, first, n, p: check(d._handle, lib().jwg_set_rgb(d._handle, first, n, p)))


class _View:
    """What a record of a list reaches its store through."""

    def __init__(self, drawing: "Drawing", source: _Source) -> None:
        self._drawing = drawing
        self._source = source

    def store(self) -> Store:
        return self._drawing._store(self._source)

    def changed(self, index: int) -> None:
        self.store().mark(index)


class RecordList(Generic[R]):
    """The records of one list of the drawing, in their order; a sequence whose records are
    live: what is set on them changes the drawing. `raw()` gives the copied C array itself."""

    def __init__(self, drawing: "Drawing", source: _Source, cls: Type[R], base: int = 0,
                 kind: Optional[int] = None) -> None:
        self._view = _View(drawing, source)
        self._cls = cls
        self._base = base
        self._kind = kind

    def __len__(self) -> int:
        return len(self._view.store().array)

    def _position(self, index: int) -> int:
        n = len(self)
        i = index - self._base
        if self._base == 0 and i < 0:
            i += n
        if not 0 <= i < n:
            raise IndexError(f"index {index} is outside the list ({n} records)")
        return i

    @overload
    def __getitem__(self, index: int) -> R: ...

    @overload
    def __getitem__(self, index: slice) -> List[R]: ...

    def __getitem__(self, index: Union[int, slice]) -> Union[R, List[R]]:
        if isinstance(index, slice):
            return [self[i + self._base] for i in range(*index.indices(len(self)))]
        return self._cls._view(self._view, self._position(index))  # type: ignore

    def __setitem__(self, index: int, record: R) -> None:
        target = self[index]
        for name in record._field_names():
            setattr(target, name, getattr(record, name))

    def __iter__(self) -> Iterator[R]:
        for i in range(len(self)):
            yield self._cls._view(self._view, i)  # type: ignore

    def raw(self) -> ctypes.Array:
        """The list's records as the C array copied out of the library, for reading many fields
        fast (`for r in d.lines.raw(): r.x1`). Its text fields are not to be read; what is
        written into it is not written back. Valid until the drawing's records change."""
        return self._view.store().array

    def column(self, field: str) -> memoryview:
        """One field of every record, as a read-only memoryview of numbers ('d' or 'i') over
        the copied C array, without a Python object per record: `sum(d.lines.column("x1"))`.
        `field` may name a field of a nested record ("att.LGrp", "lin.x1"); texts have none.
        Valid until the drawing's records change."""
        struct: Any = self._cls._struct
        offset = 0
        for name in field.split("."):
            descriptor = getattr(struct, name, None)
            if not isinstance(descriptor, type(s.CBox.x1)):
                raise AttributeError(f"{self._cls.__name__} has no field {field!r}")
            offset += descriptor.offset
            struct = dict(struct._fields_)[name]
        codes = {ctypes.c_double: "d", ctypes.c_int32: "i"}
        if struct not in codes:
            raise ValueError(f"{field} is not a number field")
        item = ctypes.sizeof(struct)
        size = ctypes.sizeof(self._cls._struct)
        view = memoryview(self.raw()).cast("B").cast(codes[struct])
        return view[offset // item::size // item].toreadonly()

    def append(self, record: R) -> int:
        """Adds a copy of the record at the end of the list and of the order list, as it is
        (no shape test, the attributes its own); returns its index in the list."""
        return self.extend([record])

    def extend(self, records: Iterable[R]) -> int:
        """Adds copies of the records, in one call; returns the index of the first."""
        if self._kind is None:
            raise TypeError("records are added to a list of entities only")
        items = list(records)
        for r in items:
            if type(r) is not self._cls:
                raise TypeError(f"this list takes {self._cls.__name__} records")
        drawing = self._view._drawing
        store = Store(self._cls._struct, len(items))
        for i, r in enumerate(items):
            ctypes.memmove(ctypes.byref(store.array[i]), ctypes.byref(r._c()[1]),
                           ctypes.sizeof(self._cls._struct))
            for path in store.texts:
                value: Any = r
                for name in path:
                    value = getattr(value, name)
                store.texts[path][i] = value
        keep = store.bind_texts(0, len(items))
        first = ctypes.c_int32(len(self))
        drawing._call("jwg_append_records", self._kind, len(items), store.array,
                      ctypes.sizeof(self._cls._struct), ctypes.byref(first))
        del keep
        return first.value

    def __repr__(self) -> str:
        return f"<{len(self)} {self._cls.__name__} records>"


class IntTable:
    """A table of integers of the drawing (the colour table RGB, entries 0..355)."""

    def __init__(self, drawing: "Drawing", source: _Source) -> None:
        self._view = _View(drawing, source)

    def __len__(self) -> int:
        return len(self._view.store().array)

    def __getitem__(self, index: int) -> int:
        return int(self._view.store().array[self._check(index)])

    def __setitem__(self, index: int, value: int) -> None:
        i = self._check(index)
        store = self._view.store()
        store.array[i] = value
        store.mark(i)

    def __iter__(self) -> Iterator[int]:
        return iter(list(self._view.store().array))

    def _check(self, index: int) -> int:
        if not 0 <= index < len(self):
            raise IndexError(f"index {index} is outside 0..{len(self) - 1}")
        return index


def entity_list(drawing: "Drawing", kind: int) -> RecordList:
    return RecordList(drawing, drawing._entity_source(kind), KIND_CLASSES[kind], kind=kind)
