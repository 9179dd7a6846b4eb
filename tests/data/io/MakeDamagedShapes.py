#!/usr/bin/env python3
"""Writes shapefiles in the byte layout other programs write, with the damage real files carry:
multi-part polygons with holes, null shape records, a main file without its index and table, a
main file cut short in a record, and a layer of null shapes only. Each file beside the expected
points of its paths (in the import's coordinates: x + 180, 90 - y), one figure a line.

Run from this folder: python3 MakeDamagedShapes.py"""
import struct

NULL = None


def box(rings):
    xs = [x for ring in rings for x, _ in ring]
    ys = [y for ring in rings for _, y in ring]
    return min(xs), min(ys), max(xs), max(ys)


def content(shape_type, rings):
    if rings is NULL:
        return struct.pack('<i', 0)
    points = [p for ring in rings for p in ring]
    starts, at = [], 0
    for ring in rings:
        starts.append(at)
        at += len(ring)
    out = struct.pack('<i4d2i', shape_type, *box(rings), len(rings), len(points))
    out += b''.join(struct.pack('<i', s) for s in starts)
    out += b''.join(struct.pack('<2d', x, y) for x, y in points)
    return out


def header(shape_type, length_bytes, shapes):
    drawn = [r for r in shapes if r is not NULL]
    bounds = box([p for rings in drawn for p in rings]) if drawn else (0, 0, 0, 0)
    # the file code, the unused words and the length are big-endian, the rest little-endian
    return (struct.pack('>7i', 9994, 0, 0, 0, 0, 0, length_bytes // 2) +
            struct.pack('<2i', 1000, shape_type) + struct.pack('<4d', *bounds) + struct.pack('<4d', 0, 0, 0, 0))


def write(base, shape_type, shapes, names=None, index=True, cut=None):
    records, offsets = b'', []
    for number, rings in enumerate(shapes, 1):
        body = content(shape_type, rings)
        offsets.append((100 + len(records), len(body)))
        records += struct.pack('>2i', number, len(body) // 2) + body
    main = header(shape_type, 100 + len(records), shapes) + records
    if cut is not None:
        main = main[:cut(offsets)]
    open(base + '.shp', 'wb').write(main)
    if index:
        shx = header(shape_type, 100 + 8 * len(offsets), shapes)
        shx += b''.join(struct.pack('>2i', o // 2, n // 2) for o, n in offsets)
        open(base + '.shx', 'wb').write(shx)
    if names is not None:
        width = 20
        dbf = struct.pack('<4BIHH20x', 3, 126, 1, 1, len(names), 32 + 32 + 1, 1 + width)
        dbf += struct.pack('<11sc4xBB14x', b'NAME', b'C', width, 0) + b'\r'
        for name in names:
            dbf += b' ' + name.encode('utf-8').ljust(width, b' ')
        open(base + '.dbf', 'wb').write(dbf + b'\x1a')
    with open(base + '.expected', 'w') as out:
        for i, rings in enumerate(shapes):
            if rings is NULL:
                out.write('path %d\n' % i)
                continue
            out.write('path %d\n' % i)
            for ring in rings:
                out.write(' '.join('%.6f,%.6f' % (x + 180.0, 90.0 - y) for x, y in ring) + '\n')


island_with_lake = [
    [(10.0, 40.0), (10.0, 44.0), (16.0, 44.0), (16.0, 40.0), (10.0, 40.0)],   # outer ring, clockwise
    [(12.0, 41.0), (14.0, 41.0), (14.0, 43.0), (12.0, 43.0), (12.0, 41.0)],   # lake, anticlockwise
]
two_islands = [
    [(20.5, 40.25), (20.5, 41.75), (22.0, 41.75), (20.5, 40.25)],
    [(23.0, 40.0), (23.0, 42.0), (25.5, 42.0), (25.5, 40.0), (23.0, 40.0)],
]
shore = [[(-5.0, 50.0), (-4.0, 50.5), (-3.25, 50.0), (-2.0, 51.0)]]

write('RingsAndNulls', 5, [island_with_lake, NULL, two_islands], names=['Isle of Lakes', 'Lost', 'Twins'])
write('NullsOnly', 5, [NULL, NULL], names=['One', 'Two'])
write('Unindexed', 5, [island_with_lake], index=False)
# cut in the middle of the second record's points
write('CutShort', 5, [island_with_lake, two_islands, island_with_lake], names=['A', 'B', 'C'],
      cut=lambda offsets: offsets[1][0] + 8 + 60)
write('CoastLines', 3, [shore, NULL, shore + two_islands], names=['Shore', 'None', 'Many'])
# degenerate parts GIS layers carry: a ring of one vertex, a ring of two, a ring whose vertices
# all coincide, a polyline part of one vertex and one of two equal vertices
write('Slivers', 5, [[[(1.0, 1.0)]], [[(2.0, 2.0), (3.0, 2.0)]], [[(4.0, 4.0)] * 4],
                     [[(5.0, 5.0), (6.0, 5.0), (6.0, 6.0), (5.0, 5.0)]]], names=['Dot', 'Dash', 'Same', 'Real'])
write('Stubs', 3, [[[(1.0, 1.0)]], [[(2.0, 2.0), (2.0, 2.0)]], [[(3.0, 3.0), (4.0, 3.5)]]],
      names=['Dot', 'Still', 'Line'])
