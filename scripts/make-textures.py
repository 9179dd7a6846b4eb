#!/usr/bin/env python3
"""Makes the textures, map border artwork and canvas backgrounds that ship in resources/.

Every picture comes from a seeded random generator (one seed per picture, below), so a run gives
the same files byte for byte. Python's standard library only: zlib and struct write the PNGs.

Seamless tiling: every texture is a function on a torus. Noise is value noise on a lattice whose
period divides the picture size (lattice indices are taken modulo the period), so the left and
right edges, and the top and bottom ones, continue into each other; cell patterns (stone floor,
planks, cobbles, roof tiles) use a number of cells that divides the size, and distances in the
cobble pattern are measured around the torus. Border frames tile along their length only.

Run from the repository root:  python3 scripts/make-textures.py
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.join("resources")
SIZE = 128  # texture edge in pixels


# ---------------------------------------------------------------- PNG

def write_png(path, width, height, pixels, alpha):
    """pixels: rows of (r, g, b) or (r, g, b, a) tuples, channel values 0..255."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    channels = 4 if alpha else 3
    raw = bytearray()
    previous = bytes(width * channels)
    for row in pixels:
        line = bytes(clamp8(c) for px in row for c in px[:channels])
        # filter type 2 (up) suits smooth pictures, type 0 the rest: take the one that packs best
        up = bytes((line[i] - previous[i]) & 0xFF for i in range(len(line)))
        if len(zlib.compress(up, 9)) < len(zlib.compress(line, 9)):
            raw += b"\x02" + up
        else:
            raw += b"\x00" + line
        previous = line

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


# ---------------------------------------------------------------- noise on a torus

class TileNoise:
    """Value noise of the given lattice periods (across, and down when it differs) on a picture of
    `size` pixels: periodic in both directions with period `size`, values in 0..1, smooth
    (quintic fade) between lattice points."""

    def __init__(self, rng, period, size, period_y=None):
        self.px, self.py = period, period_y or period
        self.cx, self.cy = size / self.px, size / self.py
        self.values = [[rng.random() for _ in range(self.px)] for _ in range(self.py)]

    def at(self, x, y):
        fx, fy = x / self.cx, y / self.cy
        ix, iy = math.floor(fx), math.floor(fy)
        tx, ty = fade(fx - ix), fade(fy - iy)
        px, py = self.px, self.py
        v = self.values
        a = v[iy % py][ix % px]
        b = v[iy % py][(ix + 1) % px]
        c = v[(iy + 1) % py][ix % px]
        d = v[(iy + 1) % py][(ix + 1) % px]
        return lerp(lerp(a, b, tx), lerp(c, d, tx), ty)


def fade(t):
    return t * t * t * (t * (t * 6 - 15) + 10)


def lerp(a, b, t):
    return a + (b - a) * t


class Fbm:
    """Octaves of tileable value noise, lattice periods base, 2 base, 4 base, ...; 0..1."""

    def __init__(self, rng, base, octaves, size, gain=0.5):
        self.layers = []
        amplitude, total = 1.0, 0.0
        for i in range(octaves):
            period = base << i
            if period > size:
                break
            self.layers.append((TileNoise(rng, period, size), amplitude))
            total += amplitude
            amplitude *= gain
        self.total = total

    def at(self, x, y):
        return sum(n.at(x, y) * a for n, a in self.layers) / self.total


def mix(c1, c2, t):
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


def shade(colour, k):
    return tuple(c * k for c in colour)


def picture(width, height, fn):
    return [[fn(x, y) for x in range(width)] for y in range(height)]


# ---------------------------------------------------------------- cartography

def dots(rng):
    """Stipple: dark dots jittered on a grid, on transparent; the grid divides the edge."""
    cells, cell = 16, SIZE // 16
    centres = []
    for j in range(cells):
        for i in range(cells):
            if rng.random() < 0.55:
                centres.append((i * cell + rng.uniform(1.5, cell - 1.5), j * cell + rng.uniform(1.5, cell - 1.5),
                                rng.uniform(0.8, 1.5)))
    alpha = [[0.0] * SIZE for _ in range(SIZE)]
    for cx, cy, r in centres:
        for y in range(int(cy - r - 2), int(cy + r + 3)):
            for x in range(int(cx - r - 2), int(cx + r + 3)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                a = max(0.0, min(1.0, r + 0.5 - d))
                xx, yy = x % SIZE, y % SIZE
                alpha[yy][xx] = max(alpha[yy][xx], a)
    return picture(SIZE, SIZE, lambda x, y: (0, 0, 0, alpha[y][x] * 255))


def waves(rng):
    """Edge strip: two rows of wave crests, one repeat along the shore; transparent between."""
    width, height = 64, 24
    rows = [(8.0, 1.6, 0.0), (16.5, 1.2, 0.5)]

    def at(x, y):
        a = 0.0
        for base, thickness, phase in rows:
            # a crest: a half-period arc, sampled finely for the distance to the curve
            best = 99.0
            for k in range(-8, 9):
                sx = x + 0.5 + k * 0.5
                sy = base - 3.0 * abs(math.sin(math.pi * (sx / 32.0 + phase)))
                best = min(best, math.hypot(x + 0.5 - sx, y + 0.5 - sy))
            a = max(a, min(1.0, max(0.0, thickness - best + 0.5)))
        return (20, 40, 70, a * 255)

    return picture(width, height, at)


# ---------------------------------------------------------------- terrain

def grass(rng):
    base = Fbm(rng, 4, 4, SIZE)
    fine = TileNoise(rng, 64, SIZE)
    dark, light = (52, 92, 32), (118, 160, 62)
    blades = [[0.0] * SIZE for _ in range(SIZE)]
    for _ in range(900):
        x, y, length = rng.randrange(SIZE), rng.randrange(SIZE), rng.randint(3, 6)
        lean = rng.uniform(-0.4, 0.4)
        for t in range(length):
            blades[(y - t) % SIZE][int(x + lean * t) % SIZE] += rng.uniform(0.15, 0.35)
    return picture(SIZE, SIZE, lambda x, y: mix(dark, light, min(1.0, 0.6 * base.at(x, y) + 0.25 * fine.at(x, y)
                                                                   + min(0.4, blades[y][x]))))


def sand(rng):
    warp = Fbm(rng, 2, 3, SIZE)
    grain = TileNoise(rng, 128, SIZE)
    low, high = (196, 166, 112), (232, 210, 160)

    def at(x, y):
        ripple = 0.5 + 0.5 * math.sin(2 * math.pi * (6 * y / SIZE + 1.5 * warp.at(x, y)))
        return mix(low, high, 0.45 * ripple + 0.35 * warp.at(x, y) + 0.3 * grain.at(x, y))
    return picture(SIZE, SIZE, at)


def rock(rng):
    body = Fbm(rng, 4, 5, SIZE)
    cracks = Fbm(rng, 4, 3, SIZE)

    def at(x, y):
        ridge = abs(2.0 * cracks.at(x, y) - 1.0)
        crack = 0.55 if ridge < 0.04 else 1.0
        return shade(mix((88, 84, 80), (164, 158, 150), body.at(x, y)), crack)
    return picture(SIZE, SIZE, at)


def snow(rng):
    drift = Fbm(rng, 2, 4, SIZE)
    sparkle = TileNoise(rng, 128, SIZE)
    return picture(SIZE, SIZE, lambda x, y: mix((206, 218, 234), (252, 253, 255),
                                                0.75 * drift.at(x, y) + 0.25 * sparkle.at(x, y)))


def water(rng):
    warp = Fbm(rng, 2, 3, SIZE)
    body = Fbm(rng, 4, 3, SIZE)

    def at(x, y):
        ripple = 0.5 + 0.5 * math.sin(2 * math.pi * (4 * y / SIZE + 2 * x / SIZE + 2.0 * warp.at(x, y)))
        return mix((36, 84, 130), (92, 148, 190), 0.55 * body.at(x, y) + 0.45 * ripple ** 3)
    return picture(SIZE, SIZE, at)


def parchment(rng):
    stains = Fbm(rng, 2, 5, SIZE)
    fibres = TileNoise(rng, 64, SIZE)

    def at(x, y):
        s = stains.at(x, y)
        return shade(mix((204, 178, 128), (240, 226, 190), s), 0.93 + 0.07 * fibres.at(x, y))
    return picture(SIZE, SIZE, at)


# ---------------------------------------------------------------- built surfaces

def stone_floor(rng):
    """Square flagstones, 4 x 4 to the tile, mortar joints, each stone its own shade."""
    stones, edge = 4, SIZE // 4
    tones = [[rng.uniform(0.82, 1.08) for _ in range(stones)] for _ in range(stones)]
    wear = Fbm(rng, 8, 3, SIZE)

    def at(x, y):
        i, j = x // edge, y // edge
        u, v = x % edge, y % edge
        joint = min(u, v, edge - 1 - u, edge - 1 - v)
        if joint < 1:
            return (70, 66, 60)
        k = tones[j][i] * (0.86 + 0.28 * wear.at(x, y)) * (0.9 if joint == 1 else 1.0)
        return shade((150, 146, 138), k)
    return picture(SIZE, SIZE, at)


def wooden_planks(rng):
    """Horizontal planks 16 pixels wide, each with its own joint position and grain."""
    rows = SIZE // 16
    joints = [rng.randrange(SIZE) for _ in range(rows)]
    tones = [rng.uniform(0.85, 1.1) for _ in range(rows)]
    grain = [TileNoise(rng, 4, SIZE, 32) for _ in range(rows)]  # stretched along the plank
    fine = TileNoise(rng, 64, SIZE)

    def at(x, y):
        r, v = y // 16, y % 16
        if v == 15 or (x - joints[r]) % SIZE == 0:
            return (58, 36, 20)
        g = grain[r].at(x, y)
        stripes = 0.5 + 0.5 * math.sin(2 * math.pi * (g * 3.0 + v / 8.0))
        return shade(mix((122, 80, 44), (168, 118, 70), 0.6 * stripes + 0.4 * fine.at(x, y)), tones[r])
    return picture(SIZE, SIZE, at)


def cobbles(rng):
    """Rounded stones: a Worley pattern on the torus, darkened towards the cell borders."""
    cells, cell = 6, SIZE / 6
    points = []
    for j in range(cells):
        for i in range(cells):
            points.append(((i + rng.uniform(0.2, 0.8)) * cell, (j + rng.uniform(0.2, 0.8)) * cell,
                           rng.uniform(0.8, 1.1)))
    speck = TileNoise(rng, 64, SIZE)

    def torus(a, b):
        d = abs(a - b)
        return min(d, SIZE - d)

    def at(x, y):
        d1 = d2 = 1e9
        tone = 1.0
        for px, py, t in points:
            d = math.hypot(torus(x + 0.5, px), torus(y + 0.5, py))
            if d < d1:
                d1, d2, tone = d, d1, t
            elif d < d2:
                d2 = d
        gap = d2 - d1
        if gap < 1.8:
            return (60, 56, 50)
        rounding = min(1.0, gap / 10.0)
        return shade((150, 140, 124), tone * (0.6 + 0.4 * rounding) * (0.92 + 0.16 * speck.at(x, y)))
    return picture(SIZE, SIZE, at)


def roof_tiles(rng):
    """Rows of round-ended tiles 16 wide and 16 high, every other row shifted by half a tile."""
    w, h = 16, 16
    tones = [[rng.uniform(0.85, 1.1) for _ in range(SIZE // w)] for _ in range(SIZE // h)]
    speck = TileNoise(rng, 32, SIZE)

    def at(x, y):
        row = y // h
        shift = (w // 2) if row % 2 else 0
        xs = (x + shift) % SIZE
        col, u = xs // w, xs % w + 0.5
        v = y % h + 0.5
        # the lower end of each tile is a half disc; above it the tile's straight sides
        cx, r = w / 2.0, w / 2.0
        inside = v <= h - r or math.hypot(u - cx, v - (h - r)) <= r
        if not inside:
            # the tile of the row below (drawn under this one) shows through
            below = (row + 1) % (SIZE // h)
            shift2 = (w // 2) if below % 2 else 0
            col = ((x + shift2) % SIZE) // w
            return shade((150, 62, 40), tones[below][col] * 0.7)
        edge = min(u, w - u) / (w / 2.0)
        k = tones[row][col] * (0.72 + 0.28 * math.sqrt(edge)) * (0.9 + 0.2 * speck.at(x, y))
        if v > h - 1.5 and math.hypot(u - cx, v - (h - r)) > r - 1.2:
            k *= 0.6
        return shade((176, 78, 50), k)
    return picture(SIZE, SIZE, at)


# ---------------------------------------------------------------- borders

def border_frame(rng):
    """Frame band, one repeat 48 long and 24 deep: two rules and a row of diamonds with dots."""
    width, height = 48, 24
    ink, fill = (60, 40, 24), (200, 170, 110)

    def at(x, y):
        px, py = x + 0.5, y + 0.5
        if 2 <= py <= 4 or 20 <= py <= 22:
            return ink + (255,)
        if 4 < py < 20:
            dx, dy = abs((px % 24) - 12), abs(py - 12)
            diamond = dx + dy
            if diamond <= 6.5:
                return (ink + (255,)) if diamond > 5.0 else fill + (255,)
            if math.hypot((px % 24) - 0.0, py - 12) <= 2.2 or math.hypot((px % 24) - 24.0, py - 12) <= 2.2:
                return ink + (255,)
            return fill + (255,)
        return (0, 0, 0, 0)
    return picture(width, height, at)


def border_corner(rng):
    """Corner piece 40 x 40 for the top left (the others are mirrored): a framed square with a
    compass star."""
    edge = 40
    ink, fill, star = (60, 40, 24), (200, 170, 110), (140, 48, 30)

    def at(x, y):
        px, py = x + 0.5, y + 0.5
        if px < 2 or py < 2 or px > edge - 2 or py > edge - 2:
            return (0, 0, 0, 0)
        if px < 4 or py < 4 or px > edge - 4 or py > edge - 4:
            return ink + (255,)
        dx, dy = abs(px - edge / 2), abs(py - edge / 2)
        if dx + 4 * dy <= 13 or dy + 4 * dx <= 13 or dx + dy <= 6:
            return star + (255,)
        if math.hypot(dx, dy) <= 15 and math.hypot(dx, dy) >= 13.5:
            return ink + (255,)
        return fill + (255,)
    return picture(edge, edge, at)


# ---------------------------------------------------------------- backgrounds

def background(seed_colours, width=320, height=240, vignette=0.35):
    def make(rng):
        paper = Fbm(rng, 2, 5, 256)
        light, dark = seed_colours

        def at(x, y):
            u, v = (x + 0.5) / width - 0.5, (y + 0.5) / height - 0.5
            edge = 1.0 - vignette * min(1.0, (u * u + v * v) * 3.0)
            n = paper.at(x * 256 / width, y * 256 / height)
            return shade(mix(dark, light, n), edge)
        return picture(width, height, at)
    return make, width, height


# ---------------------------------------------------------------- the files

TEXTURES = [
    # path under resources/Textures, generator, seed, alpha
    ("Cartography/Dots.png", dots, 101, True),
    ("Cartography/Waves.png", waves, 102, True),
    ("Terrain/Grass.png", grass, 201, False),
    ("Terrain/Sand.png", sand, 202, False),
    ("Terrain/Rock.png", rock, 203, False),
    ("Terrain/Snow.png", snow, 204, False),
    ("Terrain/Water.png", water, 205, False),
    ("Paper/Parchment.png", parchment, 301, False),
    ("Floors/Stone Floor.png", stone_floor, 401, False),
    ("Floors/Wooden Planks.png", wooden_planks, 402, False),
    ("Floors/Cobbles.png", cobbles, 403, False),
    ("Roofs/Roof Tiles.png", roof_tiles, 501, False),
]

BORDERS = [
    ("Frames/Classic Frame.png", border_frame, 601),
    ("Corners/Classic Corner.png", border_corner, 602),
]

BACKGROUNDS = [
    ("DefaultMapImage.png", background(((236, 222, 186), (196, 168, 118))), 701),
    ("DefaultLandImage.png", background(((170, 184, 120), (112, 132, 78)), vignette=0.1), 702),
    ("Old Paper.png", background(((226, 206, 160), (168, 132, 84)), vignette=0.55), 703),
    ("Night Sea.png", background(((52, 86, 120), (18, 36, 60)), vignette=0.45), 704),
]


def main():
    for name, make, seed, alpha in TEXTURES:
        rows = make(random.Random(seed))
        write_png(os.path.join(ROOT, "Textures", name), len(rows[0]), len(rows), rows, alpha)
    for name, make, seed in BORDERS:
        rows = make(random.Random(seed))
        write_png(os.path.join(ROOT, "Borders", name), len(rows[0]), len(rows), rows, True)
    for name, (make, width, height), seed in BACKGROUNDS:
        rows = make(random.Random(seed))
        write_png(os.path.join(ROOT, "Backgrounds", name), width, height, rows, False)


if __name__ == "__main__":
    main()
