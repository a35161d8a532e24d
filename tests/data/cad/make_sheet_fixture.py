#!/usr/bin/python3
"""Writes sheet_r2000.dxf with ezdxf (Debian: python3-ezdxf), an independent DXF writer: a drawing with
block definitions, attributes, polylines and a range of entity types, layers that are off or coloured,
linetypes and text styles, for comparing a summary of the file with what the writer reads back.
The file is committed; run this only to remake it.
"""
import ezdxf


def build(name):
    doc = ezdxf.new('R2000', setup=['linetypes', 'styles'])
    doc.header['$LTSCALE'] = 2.5
    walls = doc.layers.add('WALLS', color=1, linetype='DASHED')
    doors = doc.layers.add('DOORS', color=5)
    doors.off()
    doc.layers.add('NOTES', color=256 - 2)

    door = doc.blocks.new('DOOR')
    door.add_line((0, 0), (0, 9))
    door.add_arc((0, 0), 9, 0, 90)
    window = doc.blocks.new('WINDOW')
    window.add_line((0, 0), (12, 0))
    window.add_arc((6, 0), 6, 0, 180)
    window.add_attdef('NO', (0, -2))
    window.add_attdef('SIZE', (0, -4))

    msp = doc.modelspace()
    msp.add_blockref('DOOR', (10, 10), dxfattribs={'layer': 'DOORS'})
    ref = msp.add_blockref('WINDOW', (30, 0), dxfattribs={'layer': 'WALLS'})
    ref.add_auto_attribs({'NO': 'W1', 'SIZE': '1200'})
    msp.add_polyline2d([(0, 0), (100, 0), (100, 50)], dxfattribs={'layer': 'WALLS'})
    msp.add_lwpolyline([(0, 60), (40, 60), (40, 80)])
    msp.add_line((0, 0), (150, 80))
    msp.add_circle((70, 40), 5)
    msp.add_ellipse((90, 40), major_axis=(10, 0), ratio=0.5)
    msp.add_spline([(0, 0), (10, 10), (20, 0), (30, 10)])
    msp.add_text('NOTE', dxfattribs={'layer': 'NOTES'})
    msp.add_mtext('LINE ONE\\PLINE TWO')
    msp.add_point((1, 2))
    msp.add_solid([(0, 0), (1, 0), (0, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    hatch = msp.add_hatch(color=3)
    hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
    msp.reset_limits((-10.5, -20.25), (420.0, 297.0))
    msp.reset_extents((-5.0, -7.5, 0.0), (150.0, 80.0, 0.0))
    doc.saveas(name)


build('sheet_r2000.dxf')
