#!/usr/bin/python3
"""Writes the DXF files of this folder with ezdxf (Debian: python3-ezdxf), an independent DXF writer.

R12 and R2000 in Shift-JIS (code page ANSI_932), R2018 in UTF-8; each with two layers named in
Japanese and a line, a circle and a text on each. The files are committed; run this only to remake them.
"""
import ezdxf


def build(version, shift_jis, name):
    doc = ezdxf.new(version)
    if shift_jis:
        doc.header['$DWGCODEPAGE'] = 'ANSI_932'
        doc.encoding = 'cp932'
    msp = doc.modelspace()
    for i, (layer, color) in enumerate([('壁', 1), ('窓', 3)]):
        doc.layers.add(layer, color=color)
        msp.add_line((0, i), (10, i), dxfattribs={'layer': layer})
        msp.add_circle((5, 5), 2.5 + i, dxfattribs={'layer': layer})
        msp.add_text('テキスト%d' % i, dxfattribs={'layer': layer, 'insert': (1, i)})
    doc.saveas(name)


build('R12', True, 'r12_sjis.dxf')
build('R2000', True, 'r2000_sjis.dxf')
build('R2018', False, 'r2018_utf8.dxf')
