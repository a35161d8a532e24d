#!/usr/bin/python3
"""Reads every DXF file of this folder back with ezdxf's own reading API and writes counts.json: per file
the release code, limits, extents, linetype scale, the number of linetype, layer, text style and block
entries, and the number of entities of each DXF type in the BLOCKS and in the ENTITIES section (the
vertices, attributes and sequence ends of polylines and block references included).
Run it after remaking the files.
"""
import collections
import glob
import json
import os

import ezdxf


def expanded(entity):
    """The DXF types an entity is written as: itself and the entities it carries."""
    kind = entity.dxftype()
    yield kind
    if kind == 'POLYLINE':
        for _ in entity.vertices:
            yield 'VERTEX'
        yield 'SEQEND'
    elif kind == 'INSERT' and len(entity.attribs) > 0:
        for _ in entity.attribs:
            yield 'ATTRIB'
        yield 'SEQEND'


def counted(entities):
    counts = collections.Counter()
    for entity in entities:
        counts.update(expanded(entity))
    return dict(sorted(counts.items()))


def summary(path):
    doc = ezdxf.readfile(path)
    header = doc.header
    active = doc.layouts.active_layout()
    # Model space and the active paper space go to ENTITIES; every other block's content to BLOCKS.
    in_blocks = [e for block in doc.blocks
                 if not block.is_modelspace and block.name.upper() != active.block_record_name.upper()
                 for e in block]
    in_entities = list(doc.modelspace()) + list(active)
    return {
        'release': doc.dxfversion,
        'limmin': list(header['$LIMMIN'])[:2],
        'limmax': list(header['$LIMMAX'])[:2],
        'extmin': list(header['$EXTMIN'])[:2],
        'extmax': list(header['$EXTMAX'])[:2],
        'ltscale': header['$LTSCALE'],
        'linetypes': len(doc.linetypes),
        'layers': len(doc.layers),
        'styles': len(doc.styles),
        'blocks': len(doc.blocks),
        'in_blocks': counted(in_blocks),
        'in_entities': counted(in_entities),
    }


here = os.path.dirname(os.path.abspath(__file__))
figures = {os.path.basename(p): summary(p) for p in sorted(glob.glob(os.path.join(here, '*.dxf')))}
with open(os.path.join(here, 'counts.json'), 'w') as out:
    json.dump(figures, out, indent=1, ensure_ascii=False)
    out.write('\n')
