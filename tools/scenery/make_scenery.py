#!/usr/bin/env python3
"""Writes the scenery templates and the campus around each level under assets/scenery/.

    python3 tools/scenery/make_scenery.py [ASSETS_DIR]     (default: the repository's assets/)

Run it after changing a piece or a layout here and commit what it writes; the game only reads the
files. Scenery is decoration: renderers only, no colliders, every object on the "Ignore Raycast"
layer, so nothing here changes how a level plays. Templates stand on the ground at their origin
and face +z; the campus files place them with per-instance overrides (see README's scene files).
Everything is fixed data (the onlookers' colours come from a seeded generator), so the same
script writes the same files.
"""

import json
import math
import pathlib
import random
import sys

LAYER = "Ignore Raycast"

# Plain colours; textures come later.
BRICK = [0.66, 0.36, 0.28, 1]
BRICK_DARK = [0.55, 0.3, 0.25, 1]
CONCRETE = [0.72, 0.71, 0.68, 1]
ROOF = [0.32, 0.33, 0.36, 1]
GLASS = [0.22, 0.32, 0.42, 1]
FRAME = [0.9, 0.9, 0.88, 1]
DOOR = [0.3, 0.22, 0.16, 1]
GYM_WALL = [0.78, 0.74, 0.62, 1]
GYM_ROOF = [0.45, 0.52, 0.58, 1]
BARK = [0.36, 0.26, 0.18, 1]
BIRCH_BARK = [0.88, 0.86, 0.8, 1]
LEAVES = [[0.22, 0.45, 0.2, 1], [0.28, 0.52, 0.22, 1], [0.18, 0.38, 0.17, 1]]
PINE = [0.12, 0.3, 0.17, 1]
BIRCH_LEAVES = [0.45, 0.62, 0.28, 1]
METAL = [0.55, 0.57, 0.6, 1]
MESH = [0.6, 0.62, 0.64, 0.35]
SEAT = [0.2, 0.35, 0.65, 1]
STEEL = [0.5, 0.5, 0.52, 1]
ASPHALT = [0.22, 0.22, 0.24, 1]
PAINT = [0.92, 0.92, 0.9, 1]
TYRE = [0.08, 0.08, 0.09, 1]
LAWN = [0.33, 0.5, 0.27, 1]
HILL = [[0.34, 0.47, 0.36, 1], [0.38, 0.5, 0.38, 1], [0.31, 0.43, 0.37, 1]]
SKINS = [[0.93, 0.76, 0.62, 1], [0.8, 0.6, 0.45, 1], [0.55, 0.38, 0.26, 1], [0.96, 0.82, 0.7, 1]]
SHIRTS = [[0.85, 0.2, 0.2, 1], [0.2, 0.4, 0.85, 1], [0.95, 0.8, 0.2, 1], [0.95, 0.95, 0.95, 1],
          [0.2, 0.6, 0.3, 1], [0.6, 0.25, 0.65, 1], [0.95, 0.55, 0.15, 1], [0.15, 0.15, 0.2, 1]]
TROUSERS = [[0.2, 0.22, 0.35, 1], [0.25, 0.25, 0.27, 1], [0.4, 0.33, 0.25, 1]]
CARS = [[0.75, 0.1, 0.1, 1], [0.15, 0.25, 0.55, 1], [0.85, 0.85, 0.85, 1], [0.1, 0.1, 0.12, 1],
        [0.5, 0.52, 0.55, 1], [0.2, 0.45, 0.3, 1], [0.9, 0.75, 0.2, 1]]


def num(x):
    r = round(x, 4)
    return 0 if r == 0 else (int(r) if r == int(r) else r)


def vec(v):
    return [num(x) for x in v]


# The material (assets/materials.json) a part of one of these colours is drawn with: its texture tinted by the colour.
MATERIAL_OF = {tuple(c): m for cs, m in (
    ([BRICK, BRICK_DARK], "brick"), ([CONCRETE, GYM_WALL], "concrete"), ([ROOF, GYM_ROOF], "roof"),
    ([ASPHALT], "asphalt"), ([LAWN] + HILL, "grass"), ([BARK], "wood")) for c in cs}


def part(name, shape, position, scale, color, rotation=None, children=None):
    """A drawn primitive: an object with a Renderer, placed in its parent."""
    o = {"name": name, "layer": LAYER, "position": vec(position)}
    if rotation:
        o["rotation"] = vec(rotation)
    o["scale"] = vec(scale)
    fields = {"shape": shape, "color": vec(color)}
    if tuple(color) in MATERIAL_OF:
        fields["material"] = MATERIAL_OF[tuple(color)]
    o["components"] = [{"type": "Renderer", "fields": fields}]
    if children:
        o["children"] = children
    return o


def group(name, children, position=(0, 0, 0), rotation=None, components=None):
    o = {"name": name, "layer": LAYER, "position": vec(position)}
    if rotation:
        o["rotation"] = vec(rotation)
    if components:
        o["components"] = components
    o["children"] = children
    return o


def use(template, name, position, yaw=0.0, scale=None, overrides=None):
    """An instance of a template."""
    o = {"template": f"scenery/{template}.json", "name": name, "position": vec(position)}
    if yaw:
        o["rotation"] = [0, num(yaw), 0]
    if scale:
        o["scale"] = vec(scale if isinstance(scale, (list, tuple)) else (scale, scale, scale))
    if overrides:
        o["overrides"] = overrides
    return o


def scene(root):
    return {"objects": [root]}


# ---------------------------------------------------------------- trees

def oak():
    return group("Oak", [
        part("Trunk", "Cylinder", (0, 1.5, 0), (0.5, 1.5, 0.5), BARK),
        part("Crown", "Sphere", (0, 4.4, 0), (4.2, 3.6, 4.2), LEAVES[0]),
        part("CrownSide", "Sphere", (1.0, 3.8, 0.3), (3.0, 2.6, 3.0), LEAVES[1]),
    ])


def pine():
    tiers = [part(f"Tier{i}", "Cylinder", (0, 1.8 + 1.25 * i, 0), (3.4 - 0.8 * i, 0.55, 3.4 - 0.8 * i), PINE)
             for i in range(4)]
    return group("Pine", [part("Trunk", "Cylinder", (0, 1.5, 0), (0.35, 1.5, 0.35), BARK)] + tiers +
                 [part("Top", "Cylinder", (0, 6.5, 0), (0.6, 0.5, 0.6), PINE)])


def birch():
    return group("Birch", [
        part("Trunk", "Cylinder", (0, 2.2, 0), (0.28, 2.2, 0.28), BIRCH_BARK),
        part("Crown", "Sphere", (0, 5.6, 0), (2.4, 4.6, 2.4), BIRCH_LEAVES),
    ])


# ---------------------------------------------------------------- buildings

def window_bands(prefix, width, floors, z, floor_height, first_sill, height=1.5):
    """A band of windows a floor on a wall facing -z (z < 0) or +z (z > 0), each one box: a
    window a box would cost a draw each."""
    return [part(f"{prefix}{f}", "Box", (0, first_sill + f * floor_height + height / 2, z), (width, height, 0.12), GLASS)
            for f in range(floors)]


def piers(prefix, width, count, z, height, colour):
    """Upright strips of wall over the window bands, dividing them into windows."""
    step = width / count
    return [part(f"{prefix}{i}", "Box", (-width / 2 + step * i, height / 2, z), (0.5, height, 0.2), colour)
            for i in range(1, count)]


def school_block():
    w, h, d = 36.0, 11.0, 14.0
    windows = window_bands("Front", w - 4, 3, -d / 2 - 0.03, 3.5, 1.0) + window_bands("Back", w - 4, 3, d / 2 + 0.03, 3.5, 1.0) + \
        piers("FrontPier", w - 4, 4, -d / 2 - 0.1, h, BRICK)
    return group("SchoolBlock", [
        part("Body", "Box", (0, h / 2, 0), (w, h, d), BRICK),
        part("Plinth", "Box", (0, 0.4, 0), (w + 0.3, 0.8, d + 0.3), CONCRETE),
        part("Roof", "Box", (0, h + 0.25, 0), (w + 0.8, 0.5, d + 0.8), ROOF),
        part("Entrance", "Box", (0, 1.3, -d / 2 - 0.05), (3.0, 2.6, 0.12), DOOR),
        part("Canopy", "Box", (0, 2.9, -d / 2 - 1.0), (5.0, 0.2, 2.0), CONCRETE),
        group("Windows", windows),
    ])


def gym_hall():
    w, h, d = 28.0, 9.0, 40.0
    windows = [part(f"{side}", "Box", (x, 6.6, 0), (0.12, 1.6, d - 4), GLASS)
               for side, x in (("Left", -w / 2 - 0.03), ("Right", w / 2 + 0.03))]
    return group("GymHall", [
        part("Body", "Box", (0, h / 2, 0), (w, h, d), GYM_WALL),
        part("Roof", "Box", (0, h + 0.2, 0), (w + 0.8, 0.4, d + 0.8), GYM_ROOF),
        part("RoofLight", "Box", (0, h + 0.9, 0), (w * 0.5, 1.0, d - 4), GYM_ROOF),
        part("Base", "Box", (0, 0.5, 0), (w + 0.2, 1.0, d + 0.2), BRICK_DARK),
        part("Doors", "Box", (0, 1.6, -d / 2 - 0.05), (5.0, 3.2, 0.12), DOOR),
        part("Sign", "Box", (0, 7.3, -d / 2 - 0.05), (10.0, 1.4, 0.1), [0.15, 0.3, 0.6, 1]),
        group("Windows", windows),
    ])


# ---------------------------------------------------------------- the crowd

SEAT_HEIGHT = 0.45


def onlooker():
    """A seated figure facing +z; the crowd turns its arms about the shoulders."""
    def arm(name, x):
        return group(name, [part("Sleeve", "Box", (0, -0.26, 0), (0.11, 0.52, 0.11), SHIRTS[0])],
                     position=(x, SEAT_HEIGHT + 0.6, 0), rotation=(-40, 0, 0))
    return group("Onlooker", [
        part("Body", "Box", (0, SEAT_HEIGHT + 0.38, 0), (0.4, 0.6, 0.24), SHIRTS[0]),
        part("Head", "Sphere", (0, SEAT_HEIGHT + 0.86, 0), (0.24, 0.27, 0.25), SKINS[0]),
        part("Thighs", "Box", (0, SEAT_HEIGHT + 0.08, 0.2), (0.34, 0.15, 0.42), TROUSERS[0]),
        arm("LeftArm", -0.24),
        arm("RightArm", 0.24),
    ])


def onlooker_colours(rng):
    shirt, skin, trousers = rng.choice(SHIRTS), rng.choice(SKINS), rng.choice(TROUSERS)
    return {"Body/Renderer.color": shirt, "LeftArm/Sleeve/Renderer.color": shirt,
            "RightArm/Sleeve/Renderer.color": shirt, "Head/Renderer.color": skin,
            "Thighs/Renderer.color": trousers}


def stand(rows=3, seats=10, seed=1):
    """Bleachers facing +z: rows stepping up toward -z, a onlooker in most seats (the same seats
    from the same seed), a back wall and a roof on posts. The crowd cheers at a win and despairs at a loss; its middle
    row shows from Low quality up and its back row from Medium."""
    rng = random.Random(seed)
    length, depth, rise = seats * 0.8 + 1.0, 0.9, 0.5
    parts, crowd = [], [[] for _ in range(rows)]
    for r in range(rows):
        top = rise * (r + 1)
        z = -depth * r
        parts.append(part(f"Step{r}", "Box", (0, top / 2, z), (length, top, depth), CONCRETE))
        parts.append(part(f"Bench{r}", "Box", (0, top + 0.05, z + 0.1), (length - 0.4, 0.1, 0.4), SEAT))
        for s in range(seats):
            if rng.random() < 0.2:
                continue
            x = -length / 2 + 0.9 + 0.8 * s
            crowd[r].append(use("onlooker", f"Onlooker{r}_{s}", (x, top - SEAT_HEIGHT + 0.1, z + 0.05),
                             overrides=onlooker_colours(rng)))
    back = -depth * rows + depth / 2
    height = rise * rows + 3.2
    parts += [
        part("BackWall", "Box", (0, height / 2, back - 0.15), (length, height, 0.3), CONCRETE),
        part("Roof", "Box", (0, height + 0.1, back + depth * rows / 2 - 0.3), (length + 0.6, 0.2, depth * rows + 1.4), STEEL,
             rotation=(-6, 0, 0)),
    ]
    for i, x in enumerate((-length / 2, 0, length / 2)):
        parts.append(part(f"Post{i}", "Box", (x, height / 2, back + depth * rows - 0.2), (0.15, height, 0.15), STEEL))
    cheer = {"type": "CrowdCheer", "fields": {"idle": "animations/sit_idle.clip.json",
                                              "cheer": "animations/cheer.clip.json",
                                              "dismay": "animations/dismay.clip.json"}}
    rows_shown = [group(f"Row{r}", crowd[r]) for r in range(rows)]
    # The front row always; each row behind it from one quality level higher.
    thin = [{"type": "ShownFromQuality", "fields": {"minimumQuality": r, "parts": [f"Crowd/Row{r}"]}} for r in range(1, rows)]
    return group("Stand", parts + [group("Crowd", rows_shown)], components=[cheer] + thin)


# ---------------------------------------------------------------- campus pieces

FENCE_LENGTH = 12


def fence():
    """A chain-link segment along x, centred on its origin."""
    half = FENCE_LENGTH / 2
    return group("Fence", [
        part("PostLeft", "Cylinder", (-half, 1.0, 0), (0.08, 1.0, 0.08), METAL),
        part("PostRight", "Cylinder", (half, 1.0, 0), (0.08, 1.0, 0.08), METAL),
        part("Rail", "Cylinder", (0, 1.95, 0), (0.05, half, 0.05), METAL, rotation=(0, 0, 90)),
        part("Mesh", "Box", (0, 1.0, 0), (FENCE_LENGTH, 1.9, 0.02), MESH),
    ])


def flag():
    return group("FlagPole", [
        part("Base", "Box", (0, 0.15, 0), (0.8, 0.3, 0.8), CONCRETE),
        part("Pole", "Cylinder", (0, 4.5, 0), (0.12, 4.5, 0.12), FRAME),
        part("Knob", "Sphere", (0, 9.05, 0), (0.22, 0.22, 0.22), [0.85, 0.7, 0.2, 1]),
        part("Flag", "Box", (1.0, 8.2, 0), (1.9, 1.2, 0.03), [0.15, 0.3, 0.7, 1]),
        part("Stripe", "Box", (1.0, 8.2, 0), (1.92, 0.3, 0.04), [0.95, 0.8, 0.2, 1]),
    ])


def car():
    """A car along z, on its wheels."""
    # One cylinder an axle shows as the wheels on both sides.
    wheels = [part(f"Wheels{i}", "Cylinder", (0, 0.32, z), (0.64, 0.9, 0.64), TYRE, rotation=(0, 0, 90))
              for i, z in enumerate((1.3, -1.3))]
    return group("Car", [
        part("Body", "Box", (0, 0.65, 0), (1.75, 0.6, 4.2), CARS[0]),
        part("Cabin", "Box", (0, 1.2, -0.25), (1.55, 0.55, 2.1), GLASS),
        part("Roof", "Box", (0, 1.5, -0.25), (1.5, 0.06, 1.9), CARS[0]),
    ] + wheels)


def parking_lot():
    """Ten bays in a row along x, the cars nosed in toward +z; a few bays are free."""
    bays, width = 10, 2.8
    length = bays * width
    lines = [part(f"Line{i}", "Box", (-length / 2 + width * i, 0.025, 0.5), (0.12, 0.01, 5.0), PAINT)
             for i in range(bays + 1)]
    cars = []
    rng = random.Random(7)
    for i in range(bays):
        if i in (2, 6):
            continue
        colour = rng.choice(CARS)
        cars.append(use("car", f"Car{i}", (-length / 2 + width * (i + 0.5), 0.02, 0.6), yaw=rng.choice((0, 180)),
                        overrides={"Body/Renderer.color": colour, "Roof/Renderer.color": colour}))
    thin = {"type": "ShownFromQuality", "fields": {"minimumQuality": 1, "parts": ["Cars"]}}
    return group("ParkingLot", [part("Asphalt", "Box", (0, 0.01, 0), (length + 2, 0.02, 12), ASPHALT)] +
                 lines + [group("Cars", cars)], components=[thin])


def hills(radius=440, count=18, seed=3):
    """Hills in a ring on the horizon, fading into the fog."""
    rng = random.Random(seed)
    out = []
    for i in range(count):
        a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / count
        r = radius + rng.uniform(-40, 60)
        width = rng.uniform(170, 260)
        out.append(part(f"Hill{i}", "Sphere", (r * math.sin(a), -12, r * math.cos(a)),
                        (width, rng.uniform(70, 120), width * 0.7), HILL[i % 3], rotation=(0, math.degrees(a) + 90, 0)))
    return group("Hills", out)


def lawn():
    """The ground around the playfields, reaching into the fog; its top just under theirs."""
    return group("Lawn", [part("Grass", "Box", (0, -0.7, 0), (1300, 1, 1300), LAWN)])


TEMPLATES = {
    "tree_oak": oak, "tree_pine": pine, "tree_birch": birch,
    "school_block": school_block, "gym_hall": gym_hall,
    "onlooker": onlooker, "stand": stand,
    "fence": fence, "flag": flag, "car": car, "parking_lot": parking_lot,
    "hills": hills, "lawn": lawn,
}


# ---------------------------------------------------------------- the campus around each level

def trees(prefix, start, end, count, seed, kinds=("tree_oak", "tree_pine", "tree_birch")):
    """Trees along the line from start to end (x, z), spaced evenly with a fixed jitter; every
    third one shows from Medium quality up."""
    rng = random.Random(seed)
    out = []
    for i in range(count):
        t = i / max(1, count - 1)
        x = start[0] + (end[0] - start[0]) * t + rng.uniform(-2, 2)
        z = start[1] + (end[1] - start[1]) * t + rng.uniform(-2, 2)
        out.append(use(rng.choice(kinds), f"{prefix}{i}", (x, 0, z), yaw=rng.uniform(0, 360),
                       scale=round(rng.uniform(0.85, 1.25), 2)))
    thin = {"type": "ShownFromQuality", "fields": {"minimumQuality": 2, "parts": [f"{prefix}/{o['name']}" for o in out[1::3]]}}
    return [group(prefix, out, components=[thin])]


def fences(prefix, start, end):
    """Fence segments from start to end (x, z)."""
    dx, dz = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dz)
    n = max(1, round(length / FENCE_LENGTH))
    yaw = math.degrees(math.atan2(-dz, dx))
    return [use("fence", f"{prefix}{i}", (start[0] + dx * (i + 0.5) / n, 0, start[1] + dz * (i + 0.5) / n), yaw=yaw)
            for i in range(n)]


def campus(centre, pieces):
    """A level's scenery: the lawn and hills centred on the level, and its own pieces. The level
    builds it when it first plays (its "Scenery" object's IncludeWhenActive)."""
    return {"objects": [use("lawn", "Lawn", (centre[0], 0, centre[1])),
                        use("hills", "Hills", (centre[0], 0, centre[1]))] + pieces}


def flags(prefix, positions, colours=((0.15, 0.3, 0.7, 1), (0.8, 0.15, 0.15, 1), (0.1, 0.55, 0.3, 1))):
    return [use("flag", f"{prefix}{i}", (x, 0, z), yaw=yaw, overrides={"Flag/Renderer.color": list(colours[i % len(colours)])})
            for i, (x, z, yaw) in enumerate(positions)]


def track_campus(length):
    """Around the straight athletics track (the track along +z from 0 to `length`)."""
    mid = length / 2
    return campus((0, mid), [
        use("stand", "StandEast", (22, 0, mid - 30), yaw=-90),
        use("stand", "StandEastFar", (22, 0, mid + 30), yaw=-90),
        use("school_block", "SchoolBlock", (-70, 0, mid - 40), yaw=90),
        use("school_block", "SchoolBlockNorth", (-70, 0, mid + 40), yaw=90),
        use("gym_hall", "GymHall", (60, 0, length + 50), yaw=180),
        use("parking_lot", "ParkingLot", (55, 0, -30), yaw=180),
    ] + fences("FenceWest", (-32, -40), (-32, length + 40)) + fences("FenceEast", (32, -40), (32, length + 40))
      + flags("Flag", [(-20, length + 14, 0), (-16, length + 14, 0), (-12, length + 14, 0)])
      + trees("TreesWest", (-45, -30), (-45, length + 30), 14, 11)
      + trees("TreesEast", (40, -20), (40, length + 30), 12, 12)
      + trees("TreesSouth", (-40, -55), (40, -55), 8, 13)
      + trees("TreesNorth", (-40, length + 35), (20, length + 35), 6, 14))


def bicycle_campus():
    """Around the school grounds the bicycle course winds through (x -40..40, z -35..140)."""
    return campus((0, 60), [
        use("stand", "StandStart", (-48, 0, -18), yaw=90),
        use("school_block", "SchoolBlockWest", (-95, 0, 130), yaw=90),
        use("school_block", "SchoolBlockEast", (95, 0, 135), yaw=-90),
        use("gym_hall", "GymHall", (10, 0, 178), yaw=180),
        use("parking_lot", "ParkingLot", (70, 0, -35)),
        use("parking_lot", "ParkingLotNorth", (-70, 0, 160), yaw=180),
    ] + flags("Flag", [(8, -28, 0), (12, -28, 0), (16, -28, 0)])
      + fences("FenceSouth", (-40, -52), (40, -52))
      + trees("TreesSouth", (-100, -50), (100, -50), 14, 21)
      + trees("TreesWest", (-110, -30), (-110, 110), 10, 22)
      + trees("TreesEast", (110, -20), (110, 110), 10, 23)
      + trees("TreesInner", (55, 80), (55, 130), 4, 24)
      + trees("TreesNorth", (-60, 190), (80, 190), 10, 25))


def corridor_campus():
    """Around the school's corridor, classrooms and gym (x -11..11, z 0..86)."""
    return campus((0, 40), [
        use("school_block", "WingWest", (-40, 0, 30), yaw=90),
        use("school_block", "WingEast", (40, 0, 45), yaw=-90),
        use("gym_hall", "GymHall", (0, 0, 115), yaw=180),
        use("parking_lot", "ParkingLot", (18, 0, -32), yaw=180),
    ] + flags("Flag", [(-8, -12, 0), (-4, -12, 0), (0, -12, 0)])
      + fences("FenceFront", (-30, -22), (-4, -22))
      + trees("TreesFront", (-30, -28), (30, -40), 8, 31)
      + trees("TreesWest", (-20, -10), (-20, 80), 8, 32)
      + trees("TreesEast", (22, -5), (22, 85), 8, 33))


def javelin_campus():
    """Around the javelin field (x -12..12, z -10..80), with its own stand on the west."""
    return campus((0, 35), [
        use("stand", "StandEast", (22, 0, 20), yaw=-90),
        use("stand", "StandEastFar", (22, 0, 45), yaw=-90),
        use("school_block", "SchoolBlock", (-10, 0, -45)),
        use("gym_hall", "GymHall", (-55, 0, 40), yaw=90),
        use("parking_lot", "ParkingLot", (30, 0, -30), yaw=180),
    ] + flags("Flag", [(14, -14, 0), (17, -14, 0), (20, -14, 0)])
      + fences("FenceNorth", (-24, 96), (24, 96))
      + fences("FenceEast", (30, -10), (30, 90))
      + trees("TreesNorth", (-40, 105), (40, 105), 10, 41)
      + trees("TreesEast", (40, -20), (40, 100), 10, 42)
      + trees("TreesWest", (-30, 0), (-30, 100), 8, 43))


def pool_campus(west, east, seed):
    """Around the swimming pool (lanes along +z from 0 to 50, decks from `west` to `east` in x)."""
    return campus((0, 25), [
        use("stand", "StandWest", (west - 6, 0, 20), yaw=90),
        use("stand", "StandEast", (east + 6, 0, 25), yaw=-90),
        use("school_block", "SchoolBlockWest", (west - 45, 0, 25), yaw=90),
        use("school_block", "SchoolBlockEast", (east + 45, 0, 10), yaw=-90),
        use("gym_hall", "GymHall", (0, 0, 105), yaw=180),
        use("parking_lot", "ParkingLot", (east + 30, 0, -30), yaw=180),
    ] + flags("Flag", [(-6, 72, 180), (-2, 72, 180), (2, 72, 180), (6, 72, 180)])
      + fences("FenceNorth", (west - 10, 68), (east + 10, 68))
      + trees("TreesNorth", (-60, 82), (60, 82), 12, seed)
      + trees("TreesSouth", (-50, -40), (50, -40), 10, seed + 1)
      + trees("TreesWest", (west - 25, -20), (west - 25, 70), 6, seed + 2)
      + trees("TreesEast", (east + 25, -10), (east + 25, 70), 6, seed + 3))


def yard_campus():
    """Around the fenced yard behind the gym (x -12..12, z -12..12, the gym's wall on the north)."""
    return campus((0, 0), [
        use("gym_hall", "GymHall", (0, 0, 33), yaw=180),
        use("stand", "StandWest", (-17, 0, 0), yaw=90),
        use("stand", "StandEast", (17, 0, 0), yaw=-90),
        use("school_block", "SchoolBlockWest", (-50, 0, 25), yaw=90),
        use("school_block", "SchoolBlockEast", (50, 0, 20), yaw=-90),
        use("parking_lot", "ParkingLot", (0, 0, -40), yaw=180),
    ] + flags("Flag", [(-20, -16, 0), (-17, -16, 0)])
      + trees("TreesSouth", (-40, -25), (40, -25), 10, 61)
      + trees("TreesWest", (-28, -15), (-28, 30), 6, 62)
      + trees("TreesEast", (28, -15), (28, 30), 6, 63))


def race_campus():
    """Around the bicycle race: north up the start straight (x 0, z -11..117), then east to the
    finish at (140, 125)."""
    return campus((70, 60), [
        use("stand", "StandFinish", (140, 0, 105)),
        use("stand", "StandFinishNorth", (125, 0, 145), yaw=180),
        use("stand", "StandStraight", (-18, 0, 40), yaw=90),
        use("school_block", "SchoolBlock", (45, 0, 40), yaw=-90),
        use("gym_hall", "GymHall", (95, 0, 55), yaw=-90),
        use("parking_lot", "ParkingLot", (60, 0, 95)),
        use("school_block", "SchoolBlockNorth", (60, 0, 175), yaw=180),
    ] + flags("Flag", [(150, 108, 0), (154, 108, 0), (158, 108, 0)])
      + fences("FenceStraight", (12, -20), (12, 100))
      + trees("TreesWest", (-35, -40), (-35, 150), 14, 71)
      + trees("TreesNorth", (-20, 160), (200, 160), 14, 72)
      + trees("TreesSouth", (20, -40), (200, -40), 12, 73)
      + trees("TreesEast", (190, -20), (190, 140), 8, 74))


def ring_campus():
    """Around the walled gym ring (x -11..11, z -10..10): little shows over its walls."""
    return campus((0, 0), [
        use("school_block", "SchoolBlockNorth", (0, 0, 40), yaw=180),
        use("gym_hall", "GymHall", (-45, 0, 0), yaw=90),
    ] + trees("TreesSouth", (-40, -30), (40, -30), 8, 91)
      + trees("TreesEast", (30, -20), (30, 30), 5, 92))


LEVELS = {
    # the level file's number: the campus around it
    1: bicycle_campus,
    2: corridor_campus,
    3: javelin_campus,
    4: lambda: track_campus(200),
    5: lambda: pool_campus(-8, 6, 51),
    6: yard_campus,
    7: race_campus,
    8: lambda: pool_campus(-8, 16, 81),
    9: ring_campus,
    10: lambda: track_campus(240),
}


def write(path, value):
    path.write_text(json.dumps(value, indent=1) + "\n")


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
    out = root / "scenery"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in TEMPLATES.items():
        write(out / f"{name}.json", scene(make()))
    for number, make in LEVELS.items():
        write(out / f"level{number}.json", make())


if __name__ == "__main__":
    main()
