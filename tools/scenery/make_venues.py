#!/usr/bin/env python3
"""Writes each level's venue dressing under assets/scenery/venues/ (levelN.json for the level file
LevelN.json): the track's lane numbers and hurdles, the pool hall, the gym ring, the classrooms,
the bicycle courses' kerbs, cones and gates, the javelin field's distance numbers.

    python3 tools/scenery/make_venues.py [ASSETS_DIR]     (default: the repository's assets/)

The dressing is placed on the game's own objects: positions are read from the level files, so run
this again after moving a hurdle, a lane rope or a gate, and commit what it writes. Like the campus
(make_scenery.py, whose pieces this uses) it is decoration only: renderers, no colliders, every
object on the "Ignore Raycast" layer. A level builds its venue when it first plays (its "Venue"
object's IncludeWhenActive).
"""

import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_scenery import FRAME, GLASS, METAL, PAINT, group, part, write  # noqa: E402

WHITE = [0.96, 0.96, 0.94, 1]
BLACK = [0.08, 0.08, 0.09, 1]
RED = [0.82, 0.12, 0.12, 1]
BLUE = [0.12, 0.28, 0.8, 1]
YELLOW = [0.98, 0.82, 0.12, 1]
ORANGE = [0.98, 0.45, 0.08, 1]
CHALK = [0.9, 0.92, 0.88, 1]
WOOD = [0.6, 0.43, 0.26, 1]
DARK_WOOD = [0.38, 0.26, 0.16, 1]
TILE = [0.86, 0.9, 0.92, 1]
HALL_GLASS = [0.55, 0.72, 0.82, 0.35]
STEEL_BEAM = [0.62, 0.64, 0.68, 1]
APRON = [0.12, 0.12, 0.16, 1]

# ---------------------------------------------------------------- reading the level files


def turned(origin, yaw, p):
    """`p` in a frame at `origin` turned by `yaw` degrees about the vertical, in its parent's frame."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return (origin[0] + c * p[0] + s * p[2], origin[1] + p[1], origin[2] - s * p[0] + c * p[2])


class Level:
    """World positions and headings of a level file's objects, by their path below the level object.
    The levels turn their objects about the vertical axis only, so a heading is a yaw in degrees."""

    def __init__(self, assets, number):
        root = json.loads((assets / "levels" / f"Level{number}.json").read_text())["objects"][0]
        self.objects = {}
        self._walk(root.get("children", []), "", (0.0, 0.0, 0.0), 0.0)

    def _walk(self, objects, prefix, origin, yaw):
        for o in objects:
            if "name" not in o:
                continue
            at = turned(origin, yaw, o.get("position", [0, 0, 0]))
            heading = yaw + o.get("rotation", [0, 0, 0])[1]
            path = prefix + o["name"]
            self.objects[path] = (at, heading, o)
            self._walk(o.get("children", []), path + "/", at, heading)

    def at(self, path):
        return self.objects[path][0]

    def yaw(self, path):
        return self.objects[path][1]

    def point(self, path, local):
        """The world position of `local`, a point in the frame of the object at `path`."""
        return turned(self.at(path), self.yaw(path), local)

    def scale(self, path):
        return self.objects[path][2].get("scale", [1, 1, 1])

    def named(self, prefix):
        """Paths that start with `prefix`, in file order."""
        return [p for p in self.objects if p.startswith(prefix) and "/" not in p[len(prefix):]]


# ---------------------------------------------------------------- painted figures

# Seven segments: (centre u, centre v, horizontal) in a digit 1 wide and 2 high, v up.
SEGMENTS = {"a": (0, 2, True), "b": (0.5, 1.5, False), "c": (0.5, 0.5, False), "d": (0, 0, True),
            "e": (-0.5, 0.5, False), "f": (-0.5, 1.5, False), "g": (0, 1, True)}
DIGITS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
          "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def number(name, text, position, height, color, yaw=0.0, lift=0.006, tilt=0.0):
    """`text` in digits painted flat, `height` tall, read by someone looking along the group's +z
    (the digits' tops point that way); `tilt` stands them up about x, for a sign."""
    size = height / 2
    stroke = height * 0.13
    width = size * 1.5
    strokes = []
    for i, ch in enumerate(text):
        u0 = (i - (len(text) - 1) / 2) * width
        for seg in DIGITS[ch]:
            u, v, flat = SEGMENTS[seg]
            # Looking along +z, +x is on the right.
            x, z = u0 + u * size, (v - 1) * size
            scale = (size + stroke, 0.01, stroke) if flat else (stroke, 0.01, size + stroke)
            strokes.append(part(f"D{i}{seg}", "Box", (x, lift, z), scale, color))
    return group(name, strokes, position, rotation=[tilt, yaw, 0] if yaw or tilt else None)


# ---------------------------------------------------------------- the running track

def hurdle(name, position):
    """A hurdle over the game's hurdle board: a striped top bar on two uprights with feet pointing
    back toward the start, as a hurdle stands."""
    x, _, z = position
    bar = [part("Bar", "Box", (0, 0.74, 0), (1.74, 0.12, 0.06), WHITE)]
    bar += [part(f"Stripe{i}", "Box", (u, 0.74, 0), (0.26, 0.125, 0.065), BLACK) for i, u in enumerate((-0.52, 0, 0.52))]
    legs = []
    for side, u in (("Left", -0.84), ("Right", 0.84)):
        legs.append(part(f"Upright{side}", "Box", (u, 0.36, 0), (0.05, 0.72, 0.05), METAL))
        legs.append(part(f"Foot{side}", "Box", (u, 0.02, -0.3), (0.06, 0.04, 0.66), METAL))
    return group(name, bar + legs, (x, 0, z))


def track_venue(level, lanes=3):
    """Lane numbers behind the start and past the finish, distance ticks every 10 m, hurdles that
    read as hurdles and a take-off mark before each."""
    finish = level.at("Track/FinishPaint")[2]
    # Lane 1 on the runner's left (-x, looking down the track along +z).
    lane_x = sorted({round(level.at(p)[0], 3) for p in level.named("Track/Hurdle1Lane")})
    out = []
    for i, x in enumerate(lane_x[:lanes]):
        out.append(number(f"LaneNumberStart{i + 1}", str(i + 1), (x, 0, 2.6), 1.0, WHITE))
        out.append(number(f"LaneNumberFinish{i + 1}", str(i + 1), (x, 0, finish + 2.6), 1.0, WHITE))
    edge = level.scale("Track/Surface")[0] / 2
    for i, z in enumerate(range(10, int(finish), 10)):
        for side, x in (("L", -edge + 0.25), ("R", edge - 0.25)):
            out.append(part(f"Tick{side}{z}", "Box", (x, 0.006, z), (0.5, 0.01, 0.08), WHITE))
    for p in level.named("Track/Hurdle"):
        name = p.split("/")[-1]
        out.append(hurdle(name + "Look", level.at(p)))
        x, _, z = level.at(p)
        out.append(part(name + "Mark", "Box", (x, 0.006, z - 0.02), (1.6, 0.01, 0.1), YELLOW))
    # A chequered band on the finish banner posts so the line reads from far.
    out += [part(f"FinishCheck{i}", "Box", (-3 + i * 0.5 + 0.25, 0.006, finish + 0.35), (0.5, 0.01, 0.3),
                 BLACK if i % 2 else WHITE) for i in range(12)]
    return group("Venue", out)


# ---------------------------------------------------------------- the pool hall

def lane_rope(name, x, length):
    """Floats along a lane rope: red near the walls, blue and white between."""
    floats = []
    n = int(length / 2.5)
    for i in range(n):
        colour = RED if i < 2 or i >= n - 2 else (BLUE if i % 2 else WHITE)
        floats.append(part(f"Float{i}", "Cylinder", (0, 0.1, 1.25 + 2.5 * i), (0.16, 1.2, 0.16), colour, rotation=[90, 0, 0]))
    return group(name, floats, (x, 0, 0))


def starting_block(name, x, lane):
    return group(name, [
        part("Base", "Box", (0, 0.22, -0.32), (0.5, 0.44, 0.5), WHITE),
        part("Top", "Box", (0, 0.47, -0.3), (0.56, 0.06, 0.62), BLUE, rotation=[-8, 0, 0]),
        part("Grip", "Cylinder", (0, 0.35, -0.02), (0.03, 0.24, 0.03), METAL, rotation=[0, 0, 90]),
        number("Number", str(lane), (0, 0.5, -0.3), 0.3, WHITE, lift=0.01),
    ], (x, 0, 0))


def backstroke_flags(name, z, west, east):
    """A line of pennants across the pool on two posts, 5 m from a wall."""
    posts = [part(f"Post{s}", "Cylinder", (x, 0.9, 0), (0.06, 0.9, 0.06), METAL) for s, x in (("W", west), ("E", east))]
    string = part("String", "Box", ((west + east) / 2, 1.8, 0), (east - west, 0.02, 0.02), WHITE)
    n = int((east - west) / 0.6)
    pennants = [part(f"Pennant{i}", "Box", (west + 0.3 + 0.6 * i, 1.68, 0), (0.3, 0.22, 0.01), (RED, WHITE, BLUE)[i % 3])
                for i in range(n)]
    return group(name, posts + [string] + pennants, (0, 0, z))


def hall_wall(name, centre, length, height, yaw):
    """A hall wall along its own x: a solid base, a band of tall windows with mullions, a top band."""
    pieces = [part("Base", "Box", (0, 0.6, 0), (length, 1.2, 0.3), TILE),
              part("Top", "Box", (0, height - 0.5, 0), (length, 1.0, 0.3), TILE),
              part("Glass", "Box", (0, (height + 0.2) / 2, 0), (length, height - 2.2, 0.06), HALL_GLASS)]
    n = max(1, round(length / 3))
    pieces += [part(f"Mullion{i}", "Box", (-length / 2 + i * length / n, (height + 0.2) / 2, 0),
                    (0.12, height - 2.2, 0.34), STEEL_BEAM) for i in range(n + 1)]
    return group(name, pieces, centre, rotation=[0, yaw, 0] if yaw else None)


def pool_venue(level, swimmers):
    pool = level.at("Pool")
    width = level.scale("Pool")[0]
    west, east = pool[0] - width / 2, pool[0] + width / 2
    length = level.scale("Pool")[2]
    start = level.at("StartDeck")
    deck = level.scale("StartDeck")
    finish = level.at("FinishDeck")
    south = start[2] - level.scale("StartDeck")[2] / 2
    north = finish[2] + level.scale("FinishDeck")[2] / 2
    deck_west, deck_east = start[0] - deck[0] / 2, start[0] + deck[0] / 2
    out = [lane_rope(p + "Floats", level.at(p)[0], length) for p in level.named("LaneRope")]
    lanes = sorted(level.at(s)[0] for s in swimmers)
    out += [starting_block(f"Block{i + 1}", x, i + 1) for i, x in enumerate(lanes)]
    # The pool's edge: white coping on every side, and the hall's walls round the decks.
    out += [part("CopingWest", "Box", (west - 0.15, 0.01, length / 2), (0.3, 0.02, length + 0.6), WHITE),
            part("CopingEast", "Box", (east + 0.15, 0.01, length / 2), (0.3, 0.02, length + 0.6), WHITE),
            part("CopingNorth", "Box", (pool[0], 0.01, length + 0.15), (width, 0.02, 0.3), WHITE)]
    out += [backstroke_flags("FlagsSouth", 5, west - 0.4, east + 0.4),
            backstroke_flags("FlagsNorth", length - 5, west - 0.4, east + 0.4)]
    height = 7
    mid_z, mid_x = (south + north) / 2, (deck_west + deck_east) / 2
    out += [hall_wall("WallWest", (deck_west - 0.2, 0, mid_z), north - south, height, 90),
            hall_wall("WallEast", (deck_east + 0.2, 0, mid_z), north - south, height, -90),
            hall_wall("WallNorth", (mid_x, 0, north + 0.2), deck[0] + 0.7, height, 180),
            hall_wall("WallSouth", (mid_x, 0, south - 0.2), deck[0] + 0.7, height, 0)]
    # Roof trusses only, so the views from above still see in.
    out += [part(f"Truss{i}", "Box", (mid_x, height + 0.2, z), (deck[0] + 0.8, 0.4, 0.25), STEEL_BEAM)
            for i, z in enumerate(range(int(south) + 4, int(north), 8))]
    out.append(part("RoofRidge", "Box", (mid_x, height + 0.45, mid_z), (0.3, 0.3, north - south), STEEL_BEAM))
    # A pace clock on the north wall, facing the swimmers.
    out.append(group("PaceClock", [part("Face", "Cylinder", (0, 0, 0), (1.4, 0.05, 1.4), WHITE, rotation=[90, 0, 0]),
                                   part("Hand", "Box", (0, 0.3, -0.06), (0.06, 0.6, 0.02), BLACK)],
                     (mid_x, 4.2, north)))
    return group("Venue", out)


# ---------------------------------------------------------------- the gym ring

def ring(name, centre, half):
    """A ring round a fighting mat `2 * half` wide: corner posts with pads, three ropes a side,
    and a dark apron round the mat, all at floor level so the fighters' footing is unchanged."""
    out = []
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
    pads = (RED, WHITE, BLUE, WHITE)
    for i, (x, z) in enumerate(corners):
        out.append(part(f"Post{i}", "Cylinder", (x, 0.75, z), (0.16, 0.75, 0.16), METAL))
        out.append(part(f"Pad{i}", "Box", (x, 0.85, z), (0.26, 0.9, 0.26), pads[i]))
    ropes = (RED, WHITE, BLUE)
    for side in range(4):
        (x0, z0), (x1, z1) = corners[side], corners[(side + 1) % 4]
        along_x = z0 == z1
        for tier, y in enumerate((0.45, 0.85, 1.25)):
            scale = (2 * half, 0.05, 0.05) if along_x else (0.05, 0.05, 2 * half)
            out.append(part(f"Rope{side}_{tier}", "Box", ((x0 + x1) / 2, y, (z0 + z1) / 2), scale, ropes[tier]))
    width = 0.7
    for side, (x, z, sx, sz) in enumerate(((0, -half - width / 2, 2 * (half + width), width),
                                           (0, half + width / 2, 2 * (half + width), width),
                                           (-half - width / 2, 0, width, 2 * half),
                                           (half + width / 2, 0, width, 2 * half))):
        out.append(part(f"Apron{side}", "Box", (x, 0.006, z), (sx, 0.012, sz), APRON))
    return group(name, out, centre)


def gym_venue(level):
    half = level.scale("Mat")[0] / 2
    out = [ring("Ring", level.at("Mat"), half)]
    # High windows on both long walls, a lighting rig over the ring and a scoreboard.
    for side, x in (("Left", level.at("WallLeft")[0]), ("Right", level.at("WallRight")[0])):
        out += [part(f"Window{side}{i}", "Box", (x, 6.3, z), (0.7, 1.2, 3.0), GLASS) for i, z in enumerate((-6, 0, 6))]
    out.append(group("LightRig", [part("Frame", "Box", (0, 0, 0), (2 * half, 0.15, 0.15), STEEL_BEAM),
                                  part("Cross", "Box", (0, 0, 0), (0.15, 0.15, 2 * half), STEEL_BEAM)] +
                     [part(f"Lamp{i}", "Cylinder", (x, -0.2, z), (0.45, 0.15, 0.45), YELLOW)
                      for i, (x, z) in enumerate(((-half / 2, 0), (half / 2, 0), (0, -half / 2), (0, half / 2)))],
                     (0, 6.5, 0)))
    front = level.at("WallFront")[2] + 0.32
    out.append(group("Scoreboard", [part("Board", "Box", (0, 0, 0), (3.2, 1.4, 0.1), BLACK),
                                    part("Home", "Box", (-0.8, 0, 0.06), (1.0, 0.7, 0.02), YELLOW),
                                    part("Away", "Box", (0.8, 0, 0.06), (1.0, 0.7, 0.02), RED)],
                     (0, 5.2, front)))
    return group("Venue", out)


# ---------------------------------------------------------------- the classrooms

def desk(name, position, yaw):
    """A pupil's desk with its chair behind it: the chair at the origin, the desk 0.8 m ahead along
    the group's +z, as at the exam desk."""
    legs = [part(f"Leg{i}", "Box", (x, 0.39, 0.8 + z), (0.05, 0.78, 0.05), METAL)
            for i, (x, z) in enumerate(((-0.55, -0.3), (0.55, -0.3), (-0.55, 0.3), (0.55, 0.3)))]
    chair = [part("Seat", "Box", (0, 0.5, 0), (0.5, 0.05, 0.5), [0.3, 0.3, 0.35, 1]),
             part("Back", "Box", (0, 0.8, -0.23), (0.5, 0.5, 0.04), [0.3, 0.3, 0.35, 1])]
    chair += [part(f"ChairLeg{i}", "Box", (x, 0.25, z), (0.04, 0.5, 0.04), METAL)
              for i, (x, z) in enumerate(((-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22), (0.22, 0.22)))]
    return group(name, [part("Top", "Box", (0, 0.8, 0.8), (1.2, 0.05, 0.7), WOOD)] + legs + chair, position,
                 rotation=[0, yaw, 0])


# Where the pupils' chairs stand in the exam desk's frame (+z toward the blackboard): two rows, level
# with the exam chair and one behind it, in two columns on either side, leaving the middle aisle (the
# way the exam's walk-in comes) free and the front clear for the teacher.
DESK_ROWS = (-0.2, -2.1)
DESK_COLUMNS = (-4.0, -2.0, 2.0, 4.0)


def classroom(name, level, room, exam, board, window_wall, facing):
    """Rows of desks either side of the exam desk, turned as it is to face the blackboard, the
    blackboard framed with chalk writing, and windows in the room's outer side wall. `facing` is
    +1 when the blackboard hangs on the room's +x wall, -1 on its -x wall."""
    cx, _, _ = level.at(f"School/{room}Floor")
    out = []
    for row, z in enumerate(DESK_ROWS):
        for col, x in enumerate(DESK_COLUMNS):
            ax, _, az = level.point(exam, (x, 0, z))
            out.append(desk(f"Desk{row}{col}", (ax, 0, az), level.yaw(exam)))
    bx, by, bz = level.at(f"School/{board}")
    inward = -facing * 0.06
    out.append(group("Blackboard", [
        part("Frame", "Box", (0, 0, 0), (0.04, 1.36, 4.16), DARK_WOOD),
        part("ChalkTray", "Box", (inward * 2, -0.66, 0), (0.16, 0.04, 4.0), DARK_WOOD),
    ] + [part(f"Chalk{i}", "Box", (inward, 0.35 - 0.22 * i, -1.2 + 0.3 * (i % 2)), (0.01, 0.05, 1.4 - 0.25 * i), CHALK)
         for i in range(4)] + [part("Sum", "Box", (inward, 0.1, 1.1), (0.01, 0.05, 0.8), CHALK)],
        (bx, by, bz)))
    wx0, wx1 = cx - 3.2, cx + 3.2
    wz = level.at(f"School/{room}{window_wall}")[2]
    for i in range(3):
        x = wx0 + (wx1 - wx0) * (i + 0.5) / 3
        out.append(group(f"Window{i}", [part("Glass", "Box", (0, 0, 0), (1.6, 1.2, 0.26), GLASS),
                                        part("Sill", "Box", (0, -0.64, 0), (1.8, 0.08, 0.34), FRAME),
                                        part("Lintel", "Box", (0, 0.64, 0), (1.8, 0.08, 0.3), FRAME),
                                        part("Bar", "Box", (0, 0, 0), (0.06, 1.2, 0.3), FRAME)],
                         (x, 1.7, wz)))
    out.append(group("Clock", [part("Face", "Cylinder", (0, 0, 0), (0.5, 0.03, 0.5), WHITE, rotation=[0, 0, 90]),
                               part("Hand", "Box", (-facing * 0.03, 0.1, 0), (0.01, 0.22, 0.03), BLACK)],
                     (bx, 2.6, bz)))
    return group(name, out)


def school_venue(level):
    """The maths and English classrooms, and the ring on the gym's mat."""
    mat = level.at("School/GymMat")
    return group("Venue", [
        classroom("MathsClassroom", level, "MathsRoom", "MathsExam", "MathsBoard", "SideA", -1),
        classroom("EnglishClassroom", level, "EnglishRoom", "EnglishExam", "EnglishBoard", "SideB", 1),
        ring("GymRing", mat, level.scale("School/GymMat")[0] / 2),
    ])


# ---------------------------------------------------------------- the bicycle courses

def along(start, end, step):
    """Points every `step` metres from start to end (x, z), with the heading of the line."""
    dx, dz = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dz)
    n = max(1, int(length / step))
    yaw = math.degrees(math.atan2(dx, dz))
    return [((start[0] + dx * (i + 0.5) / n, start[1] + dz * (i + 0.5) / n), yaw, length / n) for i in range(n)]


def kerbs(prefix, outline, step=2.0):
    """Red and white kerb stones along a road's edge (a list of (x, z) corners)."""
    out = []
    for k, (a, b) in enumerate(zip(outline, outline[1:])):
        for i, ((x, z), yaw, size) in enumerate(along(a, b, step)):
            out.append(part(f"{prefix}{k}_{i}", "Box", (x, 0.03, z), (0.35, 0.06, size), RED if i % 2 else WHITE,
                            rotation=[0, yaw, 0]))
    return out


def cone(name, x, z):
    return group(name, [part("Base", "Box", (0, 0.015, 0), (0.36, 0.03, 0.36), ORANGE),
                        part("Body", "Cylinder", (0, 0.3, 0), (0.18, 0.28, 0.18), ORANGE),
                        part("Band", "Cylinder", (0, 0.36, 0), (0.19, 0.05, 0.19), WHITE)], (x, 0, z))


def cones_beside(prefix, route, offset, step):
    """Cones on both sides of a route (a list of (x, z) points), `offset` metres out."""
    out = []
    for k, (a, b) in enumerate(zip(route, route[1:])):
        for i, ((x, z), yaw, _) in enumerate(along(a, b, step)):
            c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
            for side, sign in (("L", -1), ("R", 1)):
                out.append(cone(f"{prefix}{k}_{i}{side}", x + sign * offset * c, z - sign * offset * s))
    return out


def gate_look(name, half, banner_colour):
    """Footings, a crossbar and a chequered band on a gate's posts (`half` out from its middle)
    and banner, and its line on the ground, so the gate reads as a gate to ride through."""
    out = [part(f"Footing{s}", "Box", (u, 0.15, 0), (0.7, 0.3, 0.7), [0.3, 0.3, 0.32, 1]) for s, u in (("L", -half), ("R", half))]
    out.append(part("Crossbar", "Cylinder", (0, 3.75, 0), (0.2, half, 0.2), banner_colour, rotation=[0, 0, 90]))
    out += [part(f"Cap{s}", "Sphere", (u, 3.75, 0), (0.42, 0.42, 0.42), banner_colour) for s, u in (("L", -half), ("R", half))]
    n = int(2 * half / 0.6)
    out += [part(f"Check{i}", "Box", (-half + 0.3 + 0.6 * i, 3.0, 0), (0.6, 0.2, 0.14), BLACK if i % 2 else WHITE)
            for i in range(n)]
    out.append(part("Line", "Box", (0, 0.008, 0), (2 * half, 0.012, 0.3), PAINT))
    return group(name, out)


def post_half_width(level, gate):
    return abs(level.objects[gate + "/PostLeft"][2]["position"][0])


def gate_dressing(name, level, gate, banner_colour):
    """A gate's look placed on the gate."""
    look = gate_look(name, post_half_width(level, gate), banner_colour)
    look["position"] = list(level.at(gate))
    if level.yaw(gate):
        look["rotation"] = [0, level.yaw(gate), 0]
    return look


def race_venue(level):
    """The bicycle race: kerbs along the road's edges, cones round the bend, dressed gates."""
    out = kerbs("KerbOuter", [(-6.2, -20), (-6.2, 131.2), (175, 131.2)])
    out += kerbs("KerbInner", [(6.2, -20), (6.2, 93.8), (31.2, 93.8), (31.2, 118.8), (175, 118.8)])
    # Cones across the inside of the bend, where a rider would cut the corner.
    out += [cone(f"BendCone{i}", x, z) for i, ((x, z), _, _) in enumerate(along((7.5, 101), (24, 117.5), 3))]
    for p in level.named("Course/Gate") + ["Finish"]:
        out.append(gate_dressing(p.replace("/", "") + "Look", level, p, BLUE if "Gate" in p else RED))
    return group("Venue", out)


def ride_venue(level):
    """The ride round the school: cones line the route from the start through the five gates on
    it, kerbs along the front drive. The gates are shown one at a time, so their look is a
    template (RIDE_GATE) each gate of the route holds as a child."""
    start = level.at("rigid_bike")
    route = [(start[0], start[2])] + [(level.at(f"Gates/Gate{i}")[0], level.at(f"Gates/Gate{i}")[2]) for i in range(5, 10)]
    out = cones_beside("Cone", route, 5.5, 8)
    drive = level.at("FrontDrive")
    half, length = level.scale("FrontDrive")[0] / 2 + 0.2, level.scale("FrontDrive")[2]
    for side, x in (("West", drive[0] - half), ("East", drive[0] + half)):
        out += kerbs(f"Kerb{side}", [(x, drive[2] - length / 2), (x, drive[2] + length / 2)])
    return group("Venue", out)


# ---------------------------------------------------------------- the javelin field

def javelin_venue(level):
    """Distance numbers beside each line and on boards at the field's edge, flags at the sector's
    far corners, the runway's edge lines and the arc at the foul line."""
    out = []
    half = level.scale("Field")[0] / 2
    for p in level.named("Distance"):
        metres = p[len("Distance"):-1]
        x, _, z = level.at(p)
        for side, u in (("W", -1), ("E", 1)):
            out.append(number(f"{p}Paint{side}", metres, (x + u * (half - 1.3), 0, z + 1.4), 1.6, WHITE))
            out.append(group(f"{p}Board{side}", [
                part("Post", "Cylinder", (0, 0.6, 0), (0.08, 0.6, 0.08), METAL),
                part("Board", "Box", (0, 1.4, 0), (1.3, 0.8, 0.05), WHITE),
                number("Number", metres, (0, 1.4, -0.04), 0.55, BLACK, tilt=-90, lift=0),
            ], (x + u * (half - 0.8), 0, z)))
    runway = level.at("Runway")
    rw, rl = level.scale("Runway")[0] / 2, level.scale("Runway")[2]
    for side, u in (("W", -1), ("E", 1)):
        out.append(part(f"RunwayEdge{side}", "Box", (runway[0] + u * rw, 0.008, runway[2]), (0.06, 0.012, rl), WHITE))
    foul = level.at("FoulLine")[2]
    for i in range(9):
        a = math.radians(-40 + 10 * i)
        out.append(part(f"Arc{i}", "Box", (runway[0] + 4 * math.sin(a), 0.012, foul - 4 + 4 * math.cos(a)),
                        (0.72, 0.012, 0.07), WHITE, rotation=[0, math.degrees(a), 0]))
    return group("Venue", out)


LEVELS = {
    # the level file's number: its venue
    1: ride_venue,
    2: school_venue,
    3: javelin_venue,
    4: track_venue,
    5: lambda level: pool_venue(level, ["swimMainPlayer", "swimAiPlayer1", "swimAiPlayer2", "swimAiPlayer3"]),
    7: race_venue,
    8: lambda level: pool_venue(level, ["swim2MainPlayer", "swim2AiPlayer1", "swim2AiPlayer2", "swim2AiPlayer3",
                                        "HeatSwimmer1", "HeatSwimmer2", "HeatSwimmer3", "HeatSwimmer4", "TeamMate"]),
    9: gym_venue,
    10: track_venue,
}


RIDE_GATE = "ride_gate"  # assets/scenery/venues/ride_gate.json, the look of Level1.json's route gates


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
    out = root / "scenery" / "venues"
    out.mkdir(parents=True, exist_ok=True)
    for number_, make in LEVELS.items():
        write(out / f"level{number_}.json", {"objects": [make(Level(root, number_))]})
    ride = Level(root, 1)
    write(out / f"{RIDE_GATE}.json", {"objects": [gate_look("GateLook", post_half_width(ride, "Gates/Gate5"), ORANGE)]})


if __name__ == "__main__":
    main()
