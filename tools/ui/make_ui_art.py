#!/usr/bin/env python3
"""Draws the interface's pictures into assets/ui: the button icons, the sound switch, the coin,
the splash picture and the menu background.

Every shape is a signed distance in pixels, so edges come out smooth at one sample a pixel, and
the same run always writes the same bytes (plain float maths, no randomness, zlib at level 9).

    python3 tools/ui/make_ui_art.py [ASSETS_UI_DIR]
"""
import math
import os
import struct
import sys
import zlib


# --- pictures -------------------------------------------------------------------------------------

class Picture:
    """RGBA floats, premultiplied, row 0 at the top."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [0.0] * (width * height * 4)

    def fill(self, distance, color, box=None, soft=1.0):
        """Lays `color` over the pixels whose centre lies inside the shape `distance(x, y)` (< 0
        inside, in pixels), with an edge `soft` pixels wide."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        r, g, b, a = color
        px = self.px
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * self.width
            for x in range(x0, x1):
                d = distance(x + 0.5, cy)
                cover = 0.5 - d / soft
                if cover <= 0:
                    continue
                k = a * (1.0 if cover >= 1 else cover)
                i = (row + x) * 4
                keep = 1 - k
                px[i] = r * k + px[i] * keep
                px[i + 1] = g * k + px[i + 1] * keep
                px[i + 2] = b * k + px[i + 2] * keep
                px[i + 3] = k + px[i + 3] * keep

    def gradient(self, top, bottom, y0=0, y1=None):
        """Paints rows y0..y1 opaque, from `top` to `bottom`."""
        y1 = self.height if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = [top[j] + (bottom[j] - top[j]) * t for j in range(3)] + [1.0]
            for x in range(self.width):
                i = (y * self.width + x) * 4
                self.px[i:i + 4] = c

    def save(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                i = (y * self.width + x) * 4
                a = self.px[i + 3]
                un = 1 / a if a > 0 else 0
                rows += bytes(_byte(self.px[i + j] * un) for j in range(3)) + bytes([_byte(a)])
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(_chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)))
            f.write(_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
            f.write(_chunk(b"IEND", b""))


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


# --- shapes: functions of (x, y) giving the signed distance in pixels --------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, r):
    """A capsule of radius r around the segment from a to b."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r
    return d


def polygon(points):
    """A closed polygon's signed distance (inside negative), any winding."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-12):
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, width, start, end):
    """A stroke of `width` along the circle of radius r from angle `start` to `end` (degrees,
    counter-clockwise from +x with y up on the picture), with round ends."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(-(y - cy), x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def star(cx, cy, outer, inner, points, turn=90.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return polygon(pts)


def wave(x0, x1, y, amplitude, period, width):
    """A stroked sine wave: the distance to a fine polyline along it."""
    steps = 48
    pts = [(x0 + (x1 - x0) * i / steps, y - amplitude * math.sin(2 * math.pi * (x1 - x0) * i / steps / period))
           for i in range(steps + 1)]
    parts = [segment(*pts[i], *pts[i + 1], width / 2) for i in range(steps)]

    def d(x, yy):
        if yy < y - amplitude - width or yy > y + amplitude + width:
            return min(yy - (y + amplitude + width), (y - amplitude - width) - yy) * -1
        return min(p(x, yy) for p in parts)
    return d


# --- icons: white on clear, 128 pixels, for tinting ------------------------------------------------

S = 128
WHITE = (1, 1, 1, 1)


def icon_pause():
    return union(box(46, 64, 12, 38, 6), box(82, 64, 12, 38, 6))


def speaker():
    return union(box(34, 64, 14, 18, 4), polygon([(40, 52), (70, 26), (70, 102), (40, 76)]))


def icon_sound_on():
    return union(speaker(), arc(70, 64, 22, 9, -50, 50), arc(70, 64, 40, 9, -50, 50))


def icon_sound_off():
    return union(speaker(), segment(84, 48, 112, 80, 5), segment(84, 80, 112, 48, 5))


def icon_shop():
    bag = polygon([(26, 46), (102, 46), (110, 112), (18, 112)])
    return union(bag, arc(64, 46, 22, 9, 0, 180))


def icon_settings():
    teeth = []
    for a in range(0, 360, 45):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))

        def tooth(x, y, ca=ca, sa=sa):
            # the tooth in the frame of its spoke: u along it, v across it
            dx, dy = x - 64, 64 - y
            return box(42, 0, 12, 10, 3)(dx * ca + dy * sa, -dx * sa + dy * ca)
        teeth.append(tooth)
    return minus(union(circle(64, 64, 40), *teeth), circle(64, 64, 16))


def icon_jump():
    arrow = polygon([(64, 10), (100, 50), (76, 50), (76, 86), (52, 86), (52, 50), (28, 50)])
    return union(arrow, box(64, 108, 44, 6, 6))


def icon_swim():
    return union(wave(14, 114, 36, 8, 50, 10), wave(14, 114, 66, 8, 50, 10), wave(14, 114, 96, 8, 50, 10))


def icon_attack():
    return star(64, 64, 58, 26, 8, 90 + 22.5 / 2)


def icon_block():
    shield = polygon([(20, 22), (64, 8), (108, 22), (104, 66), (64, 120), (24, 66)])
    return minus(shield, polygon([(38, 34), (64, 25), (90, 34), (87, 64), (64, 98), (41, 64)]))


def icon_brake():
    octagon = polygon([(64 + 56 * math.cos(math.radians(22.5 + 45 * i)), 64 - 56 * math.sin(math.radians(22.5 + 45 * i)))
                       for i in range(8)])
    inner = polygon([(64 + 44 * math.cos(math.radians(22.5 + 45 * i)), 64 - 44 * math.sin(math.radians(22.5 + 45 * i)))
                     for i in range(8)])
    return union(minus(octagon, inner), box(64, 64, 28, 8, 4))


def icon_reverse():
    # a U-turn: down the right, round the top, and an arrowhead coming down on the left
    return union(segment(88, 104, 88, 58, 7), arc(64, 58, 24, 14, 0, 180), polygon([(20, 62), (60, 62), (40, 96)]))


def icon_forward():
    return polygon([(64, 12), (104, 56), (78, 56), (78, 112), (50, 112), (50, 56), (24, 56)])


def icon_reset():
    return union(arc(64, 66, 38, 12, 110, 400), polygon([(38, 10), (62, 30), (34, 48)]))


def icon_sprint():
    return polygon([(74, 8), (30, 72), (60, 72), (48, 120), (98, 52), (68, 52), (84, 8)])


def icon_lock():
    return union(minus(box(64, 82, 36, 30, 8), circle(64, 78, 8)), arc(64, 52, 22, 12, 0, 180),
                 segment(42, 52, 42, 60, 6), segment(86, 52, 86, 60, 6))


def icon_home():
    return polygon([(64, 14), (116, 62), (100, 62), (100, 112), (28, 112), (28, 62), (12, 62)])


def icon_next():
    return union(polygon([(22, 24), (70, 64), (22, 104)]), polygon([(62, 24), (110, 64), (62, 104)]))


def icon_play():
    return polygon([(34, 16), (110, 64), (34, 112)])


def icon_left():
    return union(segment(80, 20, 38, 64, 11), segment(38, 64, 80, 108, 11))


def icon_right():
    return union(segment(48, 20, 90, 64, 11), segment(90, 64, 48, 108, 11))


def icon_star():
    return star(64, 66, 60, 25, 5)


ICONS = {
    "icon_pause": icon_pause, "icon_shop": icon_shop, "icon_settings": icon_settings, "icon_jump": icon_jump,
    "icon_swim": icon_swim, "icon_attack": icon_attack, "icon_block": icon_block, "icon_brake": icon_brake,
    "icon_reverse": icon_reverse, "icon_forward": icon_forward, "icon_reset": icon_reset, "icon_sprint": icon_sprint,
    "icon_lock": icon_lock, "icon_home": icon_home, "icon_next": icon_next, "icon_play": icon_play, "icon_star": icon_star,
    "icon_left": icon_left, "icon_right": icon_right,
}


def draw_icon(shape):
    p = Picture(S, S)
    p.fill(shape, WHITE)
    return p


# --- full-colour pictures -------------------------------------------------------------------------

GOLD, GOLD_DARK = (1.0, 0.80, 0.18, 1), (0.80, 0.52, 0.05, 1)


def coin():
    p = Picture(S, S)
    p.fill(circle(64, 66, 56), (0.55, 0.33, 0.02, 1))
    p.fill(circle(64, 62, 56), GOLD_DARK)
    p.fill(circle(64, 62, 46), GOLD)
    p.fill(star(64, 62, 30, 13, 5), (1.0, 0.93, 0.55, 1))
    return p


def sound_switch(on):
    """The menu's sound button: the whole tile in the switch's colour with the speaker on it."""
    p = Picture(S, S)
    p.fill(box(64, 64, 64, 64), (0.16, 0.68, 0.38, 1) if on else (0.55, 0.58, 0.64, 1))
    p.fill((icon_sound_on if on else icon_sound_off)(), WHITE)
    return p


# The scenes' pictures share a sky, a low sun, far hills and the school.
SKY_TOP, SKY_LOW = (0.24, 0.52, 0.88), (0.70, 0.86, 0.98)


def school(p, x, ground, w, h, brick=(0.72, 0.33, 0.24, 1)):
    """A two-storey school front with a clock gable, centred on x, standing on `ground`."""
    p.fill(box(x, ground - h / 2, w / 2, h / 2), brick)
    p.fill(polygon([(x - w * 0.18, ground - h), (x, ground - h * 1.45), (x + w * 0.18, ground - h)]), brick)
    p.fill(box(x, ground - h - 2, w / 2 + 6, 5), (0.45, 0.2, 0.16, 1))
    p.fill(circle(x, ground - h * 1.17, h * 0.13), (0.97, 0.95, 0.88, 1))
    p.fill(segment(x, ground - h * 1.17, x, ground - h * 1.25, 2.5), (0.2, 0.2, 0.25, 1))
    p.fill(segment(x, ground - h * 1.17, x + h * 0.06, ground - h * 1.17, 2.5), (0.2, 0.2, 0.25, 1))
    cols = 8
    for row in range(2):
        for c in range(cols):
            wx = x - w / 2 + w * (c + 0.5) / cols
            wy = ground - h * (0.72 if row == 0 else 0.32)
            if row == 1 and c in (cols // 2 - 1, cols // 2):
                continue
            p.fill(box(wx, wy, w / cols * 0.28, h * 0.12, 2), (0.95, 0.92, 0.7, 1))
            p.fill(box(wx, wy, w / cols * 0.28, 1.5), (0.45, 0.2, 0.16, 1))
    p.fill(box(x, ground - h * 0.17, w / cols * 0.8, h * 0.17, 3), (0.28, 0.18, 0.12, 1))


def landscape(width, height):
    p = Picture(width, height)
    horizon = int(height * 0.62)
    p.gradient(SKY_TOP, SKY_LOW, 0, horizon)
    p.gradient((0.36, 0.66, 0.30), (0.22, 0.50, 0.22), horizon, height)
    p.fill(circle(width * 0.9, height * 0.14, height * 0.07), (1.0, 0.95, 0.7, 1))
    for i, (cx, r) in enumerate([(0.1, 0.35), (0.45, 0.45), (0.9, 0.4)]):
        p.fill(circle(width * cx, horizon + height * r * 0.8, height * r), (0.42, 0.66, 0.4 - 0.03 * i, 1),
               box=(0, 0, width, horizon + 2))
    for cx, cy, s in [(0.08, 0.3, 1.0), (0.62, 0.33, 0.8), (0.36, 0.38, 0.6)]:
        x, y, r = width * cx, height * cy, height * 0.04 * s
        p.fill(union(circle(x, y, r), circle(x + r * 1.2, y - r * 0.4, r * 1.3), circle(x + r * 2.5, y, r * 0.9),
                     box(x + r * 1.2, y + r * 0.4, r * 1.3, r * 0.5)), (1, 1, 1, 0.9))
    return p, horizon


def ellipse_ring(cx, cy, rx, ry):
    """The distance to the ellipse's outline, to first order: its implicit value over its slope."""
    def d(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        f = math.hypot(u, v)
        if f == 0:
            return -min(rx, ry)
        slope = math.hypot(u / rx, v / ry) / f
        return (f - 1) / slope
    return d


def track(p, horizon):
    """An oval running track on the field in front of the school, with lane lines."""
    w, h = p.width, p.height
    cx, cy = w * 0.5, horizon + (h - horizon) * 0.62
    outer = ellipse_ring(cx, cy, w * 0.47, (h - horizon) * 0.34)
    inner = ellipse_ring(cx, cy, w * 0.36, (h - horizon) * 0.17)
    p.fill(minus(outer, inner), (0.78, 0.34, 0.24, 1), box=(0, horizon, w, h))
    p.fill(inner, (0.30, 0.60, 0.27, 1), box=(0, horizon, w, h))
    for k in range(1, 4):
        t = k / 4
        lane = ellipse_ring(cx, cy, w * (0.36 + 0.11 * t), (h - horizon) * (0.17 + 0.17 * t))
        p.fill(lambda x, y, lane=lane: abs(lane(x, y)) - 0.9, (1, 1, 1, 0.8), box=(0, horizon, w, h))


def tree(p, x, ground, size):
    p.fill(box(x, ground - size * 0.35, size * 0.08, size * 0.35), (0.42, 0.27, 0.15, 1))
    p.fill(union(circle(x, ground - size * 0.85, size * 0.38), circle(x - size * 0.25, ground - size * 0.6, size * 0.28),
                 circle(x + size * 0.25, ground - size * 0.6, size * 0.28)), (0.18, 0.46, 0.2, 1))


def flag(p, x, ground, height):
    p.fill(segment(x, ground, x, ground - height, 2), (0.85, 0.86, 0.9, 1))
    p.fill(polygon([(x + 2, ground - height), (x + height * 0.35, ground - height * 0.9), (x + 2, ground - height * 0.8)]),
           (0.92, 0.25, 0.22, 1))


def ball(p, x, y, r):
    p.fill(circle(x, y, r), (1, 1, 1, 1))
    p.fill(star(x, y, r * 0.45, r * 0.37, 5), (0.12, 0.12, 0.15, 1))
    p.fill(lambda px, py: abs(circle(x, y, r)(px, py)) - 1, (0.12, 0.12, 0.15, 1))


def schoolyard(p, horizon, school_width, school_height):
    w, h = p.width, p.height
    for tx, size in [(0.08, 0.2), (0.17, 0.15), (0.86, 0.18), (0.94, 0.22)]:
        tree(p, w * tx, horizon + 6, h * size)
    flag(p, w * 0.26, horizon + 6, h * 0.3)
    school(p, w * 0.5, horizon + 8, w * school_width, h * school_height)
    track(p, horizon)


def splash():
    w, h = 960, 540
    p, horizon = landscape(w, h)
    schoolyard(p, horizon, 0.44, 0.23)
    ball(p, w * 0.16, h * 0.86, h * 0.05)
    p.fill(segment(w * 0.62, h * 0.74, w * 0.82, h * 0.64, 2.2), (0.9, 0.9, 0.95, 1))
    p.fill(polygon([(w * 0.82, h * 0.64), (w * 0.835, h * 0.638), (w * 0.822, h * 0.646)]), (0.2, 0.2, 0.25, 1))
    # a banner across the top for the title the scene lays over it
    banner = box(w * 0.5, h * 0.14, w * 0.3, h * 0.08, 20)
    p.fill(banner, (0.08, 0.13, 0.32, 1))
    p.fill(lambda x, y: abs(banner(x, y)) - 2.5, GOLD)
    return p


def menu_background():
    w, h = 960, 540
    p, horizon = landscape(w, h)
    schoolyard(p, horizon, 0.5, 0.26)
    # a dusk veil so the menu's buttons stand out
    p.fill(lambda x, y: -1.0, (0.05, 0.08, 0.2, 0.45))
    return p


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "ui")
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for name, shape in ICONS.items():
        draw_icon(shape()).save(os.path.join(out, "icons", name[len("icon_"):] + ".png"))
    coin().save(os.path.join(out, "icons", "coin.png"))
    sound_switch(True).save(os.path.join(out, "sound_on.png"))
    sound_switch(False).save(os.path.join(out, "sound_off.png"))
    splash().save(os.path.join(out, "splash.png"))
    menu_background().save(os.path.join(out, "menu_background.png"))


if __name__ == "__main__":
    main()
