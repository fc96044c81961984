#!/usr/bin/env python3
"""Writes the surface textures under assets/textures/ as 256 x 256 RGB PNGs.

Every texture repeats seamlessly (its noise wraps around the edges) and is near white with
darker grain, since the renderer multiplies it by the object's colour. The output depends only
on this script: run it again after a change and commit the PNGs.

    python3 tools/make_textures.py [OUTPUT_FOLDER]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 256


def hash01(x, y, seed):
    """A repeatable pseudo-random number in [0, 1) for a lattice point."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


def smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(u, v, cells, seed):
    """Noise in [0, 1] over a grid of `cells` a side that wraps at u, v = 0 and 1."""
    x, y = u * cells, v * cells
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = smooth(x - x0), smooth(y - y0)
    x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
    x0, y0 = x0 % cells, y0 % cells
    a, b = hash01(x0, y0, seed), hash01(x1, y0, seed)
    c, d = hash01(x0, y1, seed), hash01(x1, y1, seed)
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fractal(u, v, cells, octaves, seed):
    total, weight, amplitude = 0.0, 0.0, 1.0
    for octave in range(octaves):
        total += amplitude * value_noise(u, v, cells << octave, seed + octave)
        weight += amplitude
        amplitude *= 0.5
    return total / weight


def grey(level):
    return (level, level, level)


def grass(x, y):
    u, v = x / SIZE, y / SIZE
    clumps = fractal(u, v, 8, 3, 11)
    blades = value_noise(u, v * 0.25, 128, 12)  # stretched along v: short blades
    speck = hash01(x, y, 13)
    level = 0.62 + 0.26 * clumps + 0.14 * blades - (0.15 if speck > 0.9 else 0)
    warm = 0.06 * (fractal(u, v, 4, 2, 14) - 0.5)  # dry and lush patches
    return (level * (1 + warm), level, level * (1 - warm))


def track(x, y):
    u, v = x / SIZE, y / SIZE
    granules = hash01(x // 2, y // 2, 21)
    wear = fractal(u, v, 4, 3, 22)
    return grey(0.78 + 0.14 * granules + 0.08 * wear)


def asphalt(x, y):
    u, v = x / SIZE, y / SIZE
    grain = hash01(x, y, 31)
    stones = 0.1 if hash01(x // 2, y // 2, 32) > 0.97 else 0
    patches = fractal(u, v, 4, 3, 33)
    return grey(min(1.0, 0.6 + 0.16 * grain + 0.16 * patches + stones))


def water(x, y):
    u, v = x / SIZE, y / SIZE
    a = fractal(u, v, 4, 3, 41)
    b = fractal(u, v, 8, 2, 42)
    # Bright thin bands where the two noises cross, like light on ripples.
    band = 1 - min(1.0, abs(a - b) * 8)
    level = 0.82 + 0.1 * band + 0.06 * a
    return (level * 0.97, level, level)


def wood(x, y):
    u, v = x / SIZE, y / SIZE
    plank = y // 32  # eight planks across, the grain along them
    if y % 32 == 0:
        return grey(0.45)
    shift = hash01(plank, 0, 51)
    rings = math.sin((u * 6 + shift) * 2 * math.pi + 6 * fractal(u, v, 4, 3, 52 + plank))
    level = 0.78 + 0.08 * rings + 0.1 * fractal(u * 4 % 1, v, 8, 2, 53) + 0.05 * shift
    return (level, level * 0.96, level * 0.9)


def brick(x, y):
    row = y // 32
    offset = 32 if row % 2 else 0
    bx = ((x + offset) % SIZE) // 64
    in_mortar = y % 32 < 3 or (x + offset) % 64 < 3
    if in_mortar:
        return grey(0.95 + 0.05 * hash01(x, y, 61))
    u, v = x / SIZE, y / SIZE
    shade = 0.62 + 0.14 * hash01(bx, row, 62)
    return grey(shade + 0.1 * fractal(u, v, 16, 2, 63))


def tiles(x, y):
    if x % 64 < 2 or y % 64 < 2:
        return grey(0.6)
    u, v = x / SIZE, y / SIZE
    shade = 0.9 + 0.06 * hash01(x // 64, y // 64, 71)
    return grey(shade + 0.04 * fractal(u, v, 8, 2, 72))


def concrete(x, y):
    u, v = x / SIZE, y / SIZE
    blotches = fractal(u, v, 4, 4, 81)
    pores = 0.1 if hash01(x, y, 82) > 0.97 else 0
    return grey(0.72 + 0.22 * blotches + 0.04 * hash01(x, y, 83) - pores)


def roof(x, y):
    row = y // 32
    offset = 20 * (row % 3)
    cut = (x + offset) % 48 < 2
    depth = (y % 32) / 32.0  # each shingle darkens toward its lower edge, under the next row
    u, v = x / SIZE, y / SIZE
    level = 0.88 - 0.22 * depth * depth + 0.08 * fractal(u, v, 16, 2, 91) - (0.25 if cut else 0)
    return grey(level)


TEXTURES = {
    "grass": grass,
    "track": track,
    "asphalt": asphalt,
    "water": water,
    "wood": wood,
    "brick": brick,
    "tiles": tiles,
    "concrete": concrete,
    "roof": roof,
}


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def to_byte(c):
    return max(0, min(255, int(round(c * 255))))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, texel in TEXTURES.items():
        rows = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                row.extend(to_byte(c) for c in texel(x, y))
            rows.append(row)
        write_png(os.path.join(out, name + ".png"), rows)
        print("wrote", name + ".png")


if __name__ == "__main__":
    main()
