#!/usr/bin/env python3
"""Writes a large ASCII DXF drawing (R2000 layout, CR LF line ends) for the load benchmarks.

Usage: make_big_dxf.py [output path] [--mb SIZE]
The default output is bench/data/big.dxf next to this script, about 130 MB.
"""
import argparse
import math
import os
import random

LAYERS = ["0", "WALLS", "DOORS", "WINDOWS", "DIMENSIONS", "TEXT", "FURNITURE", "GRID", "HATCH", "ELECTRIC"] + [
    "LAYER%02d" % i for i in range(40)
]
LINETYPES = ["CONTINUOUS", "DASHED", "CENTER", "HIDDEN"]


class Writer:
    def __init__(self, out):
        self.out = out
        self.parts = []
        self.handle = 0x100

    def pair(self, code, value):
        self.parts.append("%3d\r\n%s\r\n" % (code, value))

    def pairs(self, *items):
        for code, value in items:
            self.pair(code, value)

    def next_handle(self):
        self.handle += 1
        return "%X" % self.handle

    def flush(self):
        self.out.write("".join(self.parts).encode("ascii"))
        self.parts = []

    def section(self, name):
        self.pairs((0, "SECTION"), (2, name))

    def endsec(self):
        self.pair(0, "ENDSEC")


def header(w):
    w.section("HEADER")
    for name, code, value in [
        ("$ACADVER", 1, "AC1015"), ("$ACADMAINTVER", 70, 6), ("$DWGCODEPAGE", 3, "ANSI_932"),
        ("$INSBASE", 10, 0.0), ("$EXTMIN", 10, 0.0), ("$EXTMAX", 10, 100000.0), ("$LIMMIN", 10, 0.0),
        ("$LIMMAX", 10, 420.0), ("$ORTHOMODE", 70, 0), ("$LTSCALE", 40, 1.0), ("$TEXTSIZE", 40, 2.5),
        ("$CLAYER", 8, "0"), ("$CELTYPE", 6, "BYLAYER"), ("$CECOLOR", 62, 256), ("$DIMSCALE", 40, 1.0),
        ("$INSUNITS", 70, 4), ("$HANDSEED", 5, "FFFFFF"),
    ]:
        w.pair(9, name)
        w.pair(code, value)
        if code == 10:
            w.pairs((20, 0.0), (30, 0.0))
    w.endsec()


def classes(w):
    w.section("CLASSES")
    for name, cpp in [("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"), ("XRECORD", "AcDbXrecord"),
                      ("LWPOLYLINE", "AcDbPolyline")]:
        w.pairs((0, "CLASS"), (1, name), (2, cpp), (3, "AutoCAD 2000"), (90, 0), (280, 0), (281, 1))
    w.endsec()


def table(w, name, records):
    w.pairs((0, "TABLE"), (2, name), (5, w.next_handle()), (330, 0), (100, "AcDbSymbolTable"), (70, len(records)))
    for record in records:
        w.pairs((0, name), (5, w.next_handle()), (330, 2), (100, "AcDbSymbolTableRecord"))
        w.pairs(*record)
    w.pair(0, "ENDTAB")


def tables(w):
    w.section("TABLES")
    table(w, "VPORT", [[(100, "AcDbViewportTableRecord"), (2, "*ACTIVE"), (70, 0), (10, 0.0), (20, 0.0),
                        (11, 1.0), (21, 1.0), (12, 210.0), (22, 148.5), (40, 297.0), (41, 1.414)]])
    table(w, "LTYPE", [[(100, "AcDbLinetypeTableRecord"), (2, lt), (70, 0), (3, lt.title() + " line"),
                        (72, 65), (73, 0), (40, 0.0)] for lt in LINETYPES])
    table(w, "LAYER", [[(100, "AcDbLayerTableRecord"), (2, name), (70, 0), (62, (i % 7) + 1 if i % 5 else -(i % 7) - 1),
                        (6, LINETYPES[i % len(LINETYPES)]), (370, -3), (390, "F")] for i, name in enumerate(LAYERS)])
    table(w, "STYLE", [[(100, "AcDbTextStyleTableRecord"), (2, "STANDARD"), (70, 0), (40, 0.0), (41, 1.0),
                        (50, 0.0), (71, 0), (42, 2.5), (3, "txt"), (4, "")]])
    table(w, "APPID", [[(100, "AcDbRegAppTableRecord"), (2, "ACAD"), (70, 0)]])
    table(w, "DIMSTYLE", [[(100, "AcDbDimStyleTableRecord"), (2, "STANDARD"), (70, 0), (40, 1.0), (41, 2.5)]])
    table(w, "BLOCK_RECORD", [[(100, "AcDbBlockTableRecord"), (2, name)] for name in
                              ["*MODEL_SPACE", "*PAPER_SPACE", "CHAIR", "DOOR"]])
    w.endsec()


def coordinate(rng):
    return "%.6f" % rng.uniform(-50000.0, 50000.0)


def entity(w, rng, kind):
    layer = LAYERS[rng.randrange(len(LAYERS))]
    w.pairs((0, kind), (5, w.next_handle()), (330, "1F"), (100, "AcDbEntity"), (8, layer))
    if kind == "LINE":
        w.pairs((100, "AcDbLine"), (10, coordinate(rng)), (20, coordinate(rng)), (30, 0.0),
                (11, coordinate(rng)), (21, coordinate(rng)), (31, 0.0))
    elif kind == "CIRCLE":
        w.pairs((62, rng.randrange(1, 8)), (100, "AcDbCircle"), (10, coordinate(rng)), (20, coordinate(rng)),
                (30, 0.0), (40, "%.4f" % rng.uniform(0.1, 500.0)))
    elif kind == "ARC":
        w.pairs((100, "AcDbCircle"), (10, coordinate(rng)), (20, coordinate(rng)), (30, 0.0),
                (40, "%.4f" % rng.uniform(0.1, 500.0)), (100, "AcDbArc"),
                (50, "%.3f" % rng.uniform(0, 360)), (51, "%.3f" % rng.uniform(0, 360)))
    elif kind == "TEXT":
        w.pairs((6, "CONTINUOUS"), (100, "AcDbText"), (10, coordinate(rng)), (20, coordinate(rng)), (30, 0.0),
                (40, 2.5), (1, "ROOM %d / AREA %.2f m2" % (rng.randrange(1, 999), rng.uniform(5, 80))),
                (50, "%.1f" % rng.choice([0.0, 90.0, 45.0])), (7, "STANDARD"), (100, "AcDbText"))
    else:
        count = rng.randrange(3, 12)
        w.pairs((100, "AcDbPolyline"), (90, count), (70, rng.choice([0, 1])), (43, 0.0))
        x, y = rng.uniform(-50000, 50000), rng.uniform(-50000, 50000)
        for _ in range(count):
            angle = rng.uniform(0, 2 * math.pi)
            x += 100 * math.cos(angle)
            y += 100 * math.sin(angle)
            w.pairs((10, "%.6f" % x), (20, "%.6f" % y))


def blocks(w, rng):
    w.section("BLOCKS")
    for name in ["*MODEL_SPACE", "*PAPER_SPACE", "CHAIR", "DOOR"]:
        w.pairs((0, "BLOCK"), (5, w.next_handle()), (330, "1F"), (100, "AcDbEntity"), (8, "0"),
                (100, "AcDbBlockBegin"), (2, name), (70, 0), (10, 0.0), (20, 0.0), (30, 0.0), (3, name), (1, ""))
        if not name.startswith("*"):
            for kind in ["LINE", "LINE", "ARC", "CIRCLE"]:
                entity(w, rng, kind)
        w.pairs((0, "ENDBLK"), (5, w.next_handle()), (330, "1F"), (100, "AcDbEntity"), (8, "0"),
                (100, "AcDbBlockEnd"))
    w.endsec()


def entities(w, rng, target_bytes):
    w.section("ENTITIES")
    kinds = ["LINE"] * 5 + ["CIRCLE", "ARC", "ARC", "TEXT", "LWPOLYLINE", "LWPOLYLINE"]
    written = 0
    while written < target_bytes:
        for _ in range(2000):
            entity(w, rng, rng.choice(kinds))
        chunk = "".join(w.parts).encode("ascii")
        w.parts = []
        w.out.write(chunk)
        written += len(chunk)
    w.endsec()


def objects(w):
    w.section("OBJECTS")
    w.pairs((0, "DICTIONARY"), (5, "C"), (330, 0), (100, "AcDbDictionary"), (281, 1), (3, "ACAD_GROUP"),
            (350, "D"))
    w.pairs((0, "DICTIONARY"), (5, "D"), (330, "C"), (100, "AcDbDictionary"), (281, 1))
    w.endsec()


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "big.dxf")
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", nargs="?", default=default)
    parser.add_argument("--mb", type=float, default=130.0, help="approximate size in MB (10^6 bytes)")
    args = parser.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    rng = random.Random(20240607)
    with open(args.output, "wb") as out:
        w = Writer(out)
        header(w)
        classes(w)
        tables(w)
        blocks(w, rng)
        w.flush()
        entities(w, rng, int(args.mb * 1e6) - 4000)
        objects(w)
        w.pair(0, "EOF")
        w.flush()
    print("%s: %d bytes" % (args.output, os.path.getsize(args.output)))


if __name__ == "__main__":
    main()
