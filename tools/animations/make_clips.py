#!/usr/bin/env python3
"""Writes the figures' skeletons and animation clips under assets/animations/.

    python3 tools/animations/make_clips.py [ASSETS_DIR]     (default: the repository's assets/)

Run it after changing a pose here and commit what it writes; the game only reads the files.
Every clip is made from parametric poses: a pose is a set of bone rotations (Euler degrees, the
engine's order: yaw about y, then pitch about x, then roll about z; +x right, +y up, +z forward),
keyed at times and sampled by the engine with slerp between keys. Cyclic motions (strides, strokes,
pedalling) are functions of the cycle's phase sampled at even steps; a looping clip's last key is
its first again, at the clip's length.

Strides and foot sliding. A foot on the ground must move backward under the hips at exactly the
speed the figure moves along its path, v (m/s), or it slides. A stride cycle of T seconds (the
state's length, played at rate r) covers v * T / r metres: one step of each foot. Each foot is on the
ground for a share s of the cycle and moves, in the figure's own space, from +D/2 to -D/2 meanwhile:
    D = v * s * T / r        (contact length)     and     stride = v * T / r = D / s.
The legs reach the feet by two-bone IK in the side plane (thigh and shin angles from the foot's
place), so the foot's path is exact. The figures' speeds come from the content:
  - race runners ("run", 0.7 s at rate 1) race along their paths at about 6 m/s: stride 4.2 m,
    contact length 0.6 m (what the legs reach from the hips' height), so s = 0.14;
  - the warm-up runners ("run", 0.7 s) jog their paths at 3 m/s: stride 2.1 m;
  - the javelin thrower's run-up ("run", 0.7 s) follows its path at 2 m/s: stride 1.4 m;
  - the player's on-foot "Run" (0.8 s) and the fighters' "walk" (0.9 s) take the controller's
    "speed" parameter, which the on-foot controller sets to the speed in m/s, as a rate: T / r
    seconds per cycle at v m/s is a stride of exactly T metres at any speed (0.8 m and 0.9 m).
"""

import json
import math
import pathlib
import sys

# ---------------------------------------------------------------- the human skeleton

THIGH = 0.42
SHIN = 0.42
HIP_WIDTH = 0.1
HIP_DROP = 0.05  # hip joints below the Hips bone
STAND_FOOT_Y = -(HIP_DROP + THIGH + SHIN)  # the foot's height under the Hips bone, legs straight

HUMAN = [
    # name, parent, position
    ("Hips", None, (0, 0, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.2, 0)),
    ("Neck", "Chest", (0, 0.25, 0)),
    ("Head", "Neck", (0, 0.1, 0)),
]
for side, x in (("Left", -1), ("Right", 1)):
    HUMAN += [
        (side + "Shoulder", "Chest", (0.06 * x, 0.2, 0)),
        (side + "UpperArm", side + "Shoulder", (0.12 * x, 0, 0)),
        (side + "LowerArm", side + "UpperArm", (0, -0.28, 0)),
        (side + "Hand", side + "LowerArm", (0, -0.26, 0)),
    ]
for side, x in (("Left", -1), ("Right", 1)):
    HUMAN += [
        (side + "UpperLeg", "Hips", (HIP_WIDTH * x, -HIP_DROP, 0)),
        (side + "LowerLeg", side + "UpperLeg", (0, -THIGH, 0)),
        (side + "Foot", side + "LowerLeg", (0, -SHIN, 0)),
    ]

DOOR = [("Frame", None, (0, 0, 0)), ("Leaf", "Frame", (-0.5, 0, 0))]

# ---------------------------------------------------------------- rotations


def quat(pitch=0.0, yaw=0.0, roll=0.0):
    """[w, x, y, z] of Ry(yaw) * Rx(pitch) * Rz(roll), angles in degrees."""
    def axis(deg, i):
        h = math.radians(deg) / 2
        q = [math.cos(h), 0.0, 0.0, 0.0]
        q[1 + i] = math.sin(h)
        return q
    return mul(mul(axis(yaw, 1), axis(pitch, 0)), axis(roll, 2))


def mul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return [w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2,
            w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
            w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2]


def leg(z, y, foot_pitch=0.0):
    """Hip, knee and ankle pitches (degrees) that put the ankle at (z forward, y up) from the hip
    joint, the knee bending forward and the foot at `foot_pitch` to the ground. A place out of reach
    straightens the leg toward it."""
    d = min(math.hypot(z, y), (THIGH + SHIN) * 0.9999)
    toward = math.atan2(z, -y)  # from straight down toward forward
    spread = math.acos(max(-1.0, min(1.0, (THIGH ** 2 + d ** 2 - SHIN ** 2) / (2 * THIGH * d))))
    knee = math.pi - math.acos(max(-1.0, min(1.0, (THIGH ** 2 + SHIN ** 2 - d ** 2) / (2 * THIGH * SHIN))))
    thigh = toward + spread
    # A negative pitch swings a hanging limb forward.
    return -math.degrees(thigh), math.degrees(knee), math.degrees(thigh - knee) + foot_pitch


def legs_at(pose, side, z, y, foot_pitch=0.0):
    hip, knee, ankle = leg(z, y, foot_pitch)
    pose[side + "UpperLeg"] = (hip, 0, 0)
    pose[side + "LowerLeg"] = (knee, 0, 0)
    pose[side + "Foot"] = (ankle, 0, 0)


# ---------------------------------------------------------------- clips


class Clip:
    def __init__(self, length):
        self.length = length
        self.keys = []  # (time, {bone: (pitch, yaw, roll)}, hips position or None)

    def key(self, time, pose, hips=None):
        self.keys.append((time, pose, hips))
        return self

    def json(self):
        bones = []
        for _, pose, _ in self.keys:
            bones += [b for b in pose if b not in bones]
        tracks = []
        for bone in bones:
            rows = []
            for time, pose, _ in self.keys:
                q = quat(*pose.get(bone, (0, 0, 0)))
                rows.append([num(time)] + [num(c) for c in q])
            tracks.append({"bone": bone, "rotations": steady(rows)})
        hips = [[num(t)] + [num(c) for c in h] for t, _, h in self.keys if h is not None]
        if hips:
            track = next((t for t in tracks if t["bone"] == "Hips"), None)
            if track is None:
                track = {"bone": "Hips"}
                tracks.append(track)
            track["positions"] = steady(hips)
        return {"length": num(self.length), "tracks": tracks}


def steady(rows):
    """A track that never changes keeps its first and last keys only."""
    return [rows[0], rows[-1]] if all(r[1:] == rows[0][1:] for r in rows) else rows


def num(x):
    r = round(x, 5)
    return 0 if r == 0 else (int(r) if r == int(r) else r)


def cycle(length, steps, pose_at, extra=()):
    """A looping clip keyed at `steps` even phases of one cycle and at the `extra` phases (where a
    motion changes course, so that no key segment straddles it); pose_at(phase) -> (pose, hips)."""
    clip = Clip(length)
    phases = sorted({round(i / steps, 9) for i in range(steps)} | {round(p % 1, 9) for p in extra})
    for phase in phases + [1.0]:
        pose, hips = pose_at(phase % 1)
        clip.key(length * phase, pose, hips)
    return clip


def held(length, pose, hips=None):
    return Clip(length).key(0, pose, hips).key(length, pose, hips)


def keyed(length, poses):
    """Key poses at shares of the length: [(share, pose, hips)]."""
    clip = Clip(length)
    for share, pose, *hips in poses:
        clip.key(length * share, pose, hips[0] if hips else None)
    return clip


def stand(**extra):
    pose = {"LeftUpperArm": (0, 0, -6), "RightUpperArm": (0, 0, 6), "LeftLowerArm": (-8, 0, 0),
            "RightLowerArm": (-8, 0, 0)}
    pose.update(extra)
    return pose


def stride(length, speed, contact, lift, lean, arm_swing, elbow, bob):
    """A running or walking cycle: each foot on the ground for `contact` metres of travel at `speed`
    m/s (see the module's text), the left foot landing at phase 0, the right at 0.5."""
    share = contact / (speed * length)  # the stance share s of the cycle
    ground = STAND_FOOT_Y + HIP_DROP + 0.04  # ankle height under the hip joint, knee slightly bent

    def foot(phase):
        """(z, y, planted) of a foot that lands at phase 0."""
        if phase <= share + 1e-6:  # on the ground, moving back at the path speed
            return contact / 2 - contact * min(phase / share, 1), ground, True
        u = (phase - share) / (1 - share)  # in the air, coming forward again
        z = -contact / 2 + contact * (0.5 - 0.5 * math.cos(math.pi * u))
        return z, ground + lift * math.sin(math.pi * u), False

    def pose_at(phase):
        pose = {"Spine": (lean, 0, 0), "Neck": (-lean / 2, 0, 0)}
        feet = [foot((phase + offset) % 1) for offset in (0.0, 0.5)]
        # The hips' bob, lowest in the middle of each stance, and never so high that a planted foot
        # is out of the legs' reach; the legs take it up.
        rise = -bob * math.cos(4 * math.pi * (phase - share / 2))
        for z, _, planted in feet:
            if planted:
                rise = min(rise, ground + math.sqrt((0.999 * (THIGH + SHIN)) ** 2 - z * z))
        for side, (z, y, _) in zip(("Left", "Right"), feet):
            legs_at(pose, side, z, y - rise)
        swing = arm_swing * math.sin(2 * math.pi * phase)
        pose["LeftUpperArm"] = (-swing, 0, -6)  # the left arm swings forward with the right leg
        pose["RightUpperArm"] = (swing, 0, 6)
        pose["LeftLowerArm"] = (-elbow, 0, 0)
        pose["RightLowerArm"] = (-elbow, 0, 0)
        pose["Chest"] = (0, 6 * math.sin(2 * math.pi * phase), 0)
        return pose, (0, rise, 0)

    # Keys where each foot lands and lifts off, and often enough between, however short the stance,
    # that the foot's path between keys stays on the ground.
    stance = [share * k / 8 for k in range(9)]
    return cycle(length, 24, pose_at, extra=stance + [0.5 + p for p in stance])


def idle(shift):
    def pose_at(phase):
        breath = math.sin(2 * math.pi * phase)
        return stand(Chest=(-1.5 * breath, 0, 0), Spine=(0, 0, shift * breath), Head=(1 + breath, 3 * shift, 0)), None
    return cycle(2, 8, pose_at)


def wave(length, repeats):
    up = stand(RightUpperArm=(-20, 0, 150), RightLowerArm=(0, 0, 20))
    poses = [(0, stand())]
    for i in range(repeats):
        a = 0.2 + 0.6 * i / repeats
        poses += [(a, dict(up, RightLowerArm=(0, 0, 35))), (a + 0.3 / repeats, dict(up, RightLowerArm=(0, 0, -5)))]
    return keyed(length, poses + [(1, stand())])


def celebrate(length=2):
    def pose_at(phase):
        pump = math.sin(2 * math.pi * phase * 2)
        arms = 160 + 15 * pump
        return stand(LeftUpperArm=(0, 0, -arms), RightUpperArm=(0, 0, arms), Head=(-15, 0, 0),
                     Chest=(-5, 0, 0)), (0, 0.05 * max(0.0, pump), 0)
    return cycle(length, 8, pose_at)


def seated_idle(length=4):  # a onlooker on a bench: hands in the lap, shifting now and then
    def pose_at(phase):
        shift = math.sin(2 * math.pi * phase)
        return sit(stand(LeftUpperArm=(-38 + 4 * shift, 0, -8), RightUpperArm=(-38 - 4 * shift, 0, 8),
                         LeftLowerArm=(-50, 0, 0), RightLowerArm=(-50, 0, 0), Head=(5 * shift, 8 * shift, 0))), None
    return cycle(length, 8, pose_at)


def cheer(length=1.2):  # a onlooker at a win: arms up, pumping twice a cycle
    def pose_at(phase):
        pump = math.sin(2 * math.pi * phase * 2)
        arms = 150 + 20 * pump
        return stand(LeftUpperArm=(-10, 0, -arms), RightUpperArm=(-10, 0, arms), Head=(-10, 0, 0)), None
    return cycle(length, 8, pose_at)


def dismay(length=2.4):  # a onlooker at a loss: hands up to the forehead, rocking slowly
    def pose_at(phase):
        rock = math.sin(2 * math.pi * phase)
        pitch = 40 + 3 * rock  # forward, so that the hands come to the forehead rather than over it
        return stand(LeftUpperArm=(pitch, 0, 158 + 4 * rock), RightUpperArm=(pitch, 0, -158 + 4 * rock),
                     Head=(20, 0, 0)), None
    return cycle(length, 8, pose_at)


def crying(length=2, seated=False):
    def pose_at(phase):
        sob = math.sin(2 * math.pi * phase * 2)
        pose = stand(Head=(30 + 4 * sob, 0, 0), Neck=(10, 0, 0), Chest=(12 + 2 * sob, 0, 0),
                     LeftUpperArm=(-70, 0, 15), RightUpperArm=(-70, 0, -15),
                     LeftLowerArm=(-110, 0, 0), RightLowerArm=(-110, 0, 0))
        if seated:
            sit(pose)
        return pose, None
    return cycle(length, 8, pose_at)


def sit(pose):
    for side in ("Left", "Right"):
        pose[side + "UpperLeg"] = (-90, 0, 0)
        pose[side + "LowerLeg"] = (90, 0, 0)
    return pose


def writing(length=3):
    def pose_at(phase):
        scribble = math.sin(2 * math.pi * phase * 6)
        pose = sit({"Spine": (15, 0, 0), "Head": (25, 2 * math.sin(2 * math.pi * phase), 0),
                    "RightUpperArm": (-45, 0, -10), "RightLowerArm": (-60, 4 * scribble, 0),
                    "RightHand": (10 * scribble, 0, 0), "LeftUpperArm": (-40, 0, 15), "LeftLowerArm": (-70, 0, 0)})
        return pose, None
    return cycle(length, 24, pose_at)


def race_end():
    hands_on_knees = {"Spine": (35, 0, 0), "Chest": (15, 0, 0), "Head": (-25, 0, 0),
                      "LeftUpperArm": (-50, 0, -10), "RightUpperArm": (-50, 0, 10),
                      "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-20, 0, 0)}
    legs_at(hands_on_knees, "Left", 0.1, STAND_FOOT_Y + HIP_DROP + 0.08)
    legs_at(hands_on_knees, "Right", -0.05, STAND_FOOT_Y + HIP_DROP + 0.08)
    return keyed(1.2, [(0, stand(Spine=(15, 0, 0))), (0.5, hands_on_knees, (0, -0.08, 0)),
                       (1, hands_on_knees, (0, -0.08, 0))])


def crouched(depth, **extra):
    pose = dict(extra)
    for side in ("Left", "Right"):
        legs_at(pose, side, 0.05, STAND_FOOT_Y + HIP_DROP + depth)
    return pose


def jump():  # the on-foot jump and hurdle: take-off, knees tucked over the bar
    tuck = {"Spine": (20, 0, 0), "LeftUpperLeg": (-80, 0, 0), "LeftLowerLeg": (40, 0, 0),
            "RightUpperLeg": (-10, 0, 0), "RightLowerLeg": (100, 0, 0), "LeftUpperArm": (-60, 0, -10),
            "RightUpperArm": (30, 0, 10)}
    return keyed(0.5, [(0, crouched(0.2, Spine=(15, 0, 0))), (0.4, tuck), (1, tuck)])


def fall():
    def pose_at(phase):
        flail = 10 * math.sin(2 * math.pi * phase)
        return stand(LeftUpperArm=(-30, 0, -50 - flail), RightUpperArm=(-30, 0, 50 + flail),
                     LeftUpperLeg=(-25, 0, 0), LeftLowerLeg=(30, 0, 0), RightUpperLeg=(-5, 0, 0),
                     RightLowerLeg=(15, 0, 0)), None
    return cycle(1, 4, pose_at)


def land():
    return keyed(0.25, [(0, crouched(0.05)), (0.5, crouched(0.25, Spine=(20, 0, 0)), (0, -0.2, 0)),
                        (1, crouched(0.1), (0, -0.05, 0))])


def arm_swing():  # the on-foot arms layer
    def pose_at(phase):
        s = 35 * math.sin(2 * math.pi * phase)
        return {"LeftUpperArm": (-s, 0, -6), "RightUpperArm": (s, 0, 6),
                "LeftLowerArm": (-60, 0, 0), "RightLowerArm": (-60, 0, 0)}, None
    return cycle(1, 12, pose_at)


def arm_wave():  # the arms layer's wave: arms only
    clip = wave(1.5, 3)
    for _, pose, _ in clip.keys:
        for bone in [b for b in pose if "Arm" not in b and "Hand" not in b]:
            del pose[bone]
    return clip


def dive():  # from the block: crouch, spring forward, stretched flat into the water
    block = crouched(0.3, Spine=(60, 0, 0), LeftUpperArm=(-10, 0, 0), RightUpperArm=(-10, 0, 0))
    flight = {"Hips": (80, 0, 0), "LeftUpperArm": (-170, 0, 0), "RightUpperArm": (-170, 0, 0),
              "Head": (10, 0, 0)}
    entry = dict(flight, Hips=(95, 0, 0))
    return keyed(0.9, [(0, stand()), (0.3, block, (0, -0.25, 0)), (0.6, flight, (0, 0.2, 0.6)),
                       (1, entry, (0, -0.4, 1.2))])


def swim():  # front crawl: the body flat, arms in turn, a flutter kick six times a cycle
    def pose_at(phase):
        a = 2 * math.pi * phase
        kick = 20 * math.sin(3 * a)
        return {"Hips": (90, 0, 8 * math.sin(a)), "Head": (-60, 25 * max(0.0, math.sin(a)), 0),
                "LeftUpperArm": (-math.degrees(a) % 360 - 180, 0, -10), "RightUpperArm": (-math.degrees(a + math.pi) % 360 - 180, 0, 10),
                "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-20, 0, 0),
                "LeftUpperLeg": (kick, 0, 0), "RightUpperLeg": (-kick, 0, 0),
                "LeftLowerLeg": (10 + kick / 2, 0, 0), "RightLowerLeg": (10 - kick / 2, 0, 0)}, None
    return cycle(1.2, 24, pose_at)


def tread_water():  # upright in the water, sculling
    def pose_at(phase):
        a = 2 * math.pi * phase
        return {"LeftUpperArm": (-20, 25 * math.sin(a), -60), "RightUpperArm": (-20, -25 * math.sin(a), 60),
                "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-30, 0, 0),
                "LeftUpperLeg": (-30 + 15 * math.sin(a), 0, 0), "RightUpperLeg": (-30 - 15 * math.sin(a), 0, 0),
                "LeftLowerLeg": (60, 0, 0), "RightLowerLeg": (60, 0, 0), "Head": (-5, 0, 0)}, (0, 0.03 * math.sin(2 * a), 0)
    return cycle(2, 12, pose_at)


def punch():
    guard = fight_guard()
    strike = dict(guard, RightUpperArm=(-90, 0, 0), RightLowerArm=(0, 0, 0), Chest=(0, -25, 0))
    return keyed(0.6, [(0, guard), (0.35, strike), (1, guard)])


def fight_guard(**extra):
    pose = {"LeftUpperArm": (-60, 0, -20), "RightUpperArm": (-50, 0, 20), "LeftLowerArm": (-110, 0, 0),
            "RightLowerArm": (-120, 0, 0), "Chest": (0, 10, 0), "Head": (10, 0, 0)}
    legs_at(pose, "Left", 0.15, STAND_FOOT_Y + HIP_DROP + 0.05)
    legs_at(pose, "Right", -0.15, STAND_FOOT_Y + HIP_DROP + 0.05)
    pose.update(extra)
    return pose


def block():
    def pose_at(phase):
        sway = 3 * math.sin(2 * math.pi * phase)
        return fight_guard(LeftUpperArm=(-100, 0, -5), RightUpperArm=(-100, 0, 5), LeftLowerArm=(-140, 0, 0),
                           RightLowerArm=(-140, 0, 0), Head=(20, 0, 0), Spine=(10 + sway, 0, 0)), (0, -0.04, 0)
    return cycle(1, 4, pose_at)


def throw():  # the javelin: withdraw, crossover, plant, release, follow-through
    withdraw = stand(RightUpperArm=(60, 0, 80), RightLowerArm=(-20, 0, 0), Chest=(0, 40, 0), Spine=(-10, 0, 0))
    plant = dict(withdraw, Spine=(-20, 0, 0))
    legs_at(plant, "Left", 0.35, STAND_FOOT_Y + HIP_DROP + 0.02)
    legs_at(plant, "Right", -0.3, STAND_FOOT_Y + HIP_DROP + 0.08)
    release = dict(plant, RightUpperArm=(-150, 0, 20), RightLowerArm=(-10, 0, 0), Chest=(10, -20, 0), Spine=(20, 0, 0))
    follow = dict(release, RightUpperArm=(-60, 0, 10), Spine=(40, 0, 0), Chest=(10, -35, 0))
    return keyed(1.2, [(0, withdraw), (0.35, plant), (0.55, release), (0.8, follow), (1, stand())])


def pedal(length, backward=False, lean=25.0, legs_only=False):
    """Seated pedalling: each foot on a crank of 0.17 m, the crank ahead of and below the hips."""
    crank, ahead, below = 0.17, 0.25, STAND_FOOT_Y + HIP_DROP + 0.12

    def pose_at(phase):
        a = 2 * math.pi * (-phase if backward else phase)
        pose = {} if legs_only else {"Spine": (lean, 0, 0), "Head": (-lean, 0, 0),
                                     "LeftUpperArm": (-70, 0, -5), "RightUpperArm": (-70, 0, 5),
                                     "LeftLowerArm": (-15, 0, 0), "RightLowerArm": (-15, 0, 0)}
        for side, offset in (("Left", 0.0), ("Right", math.pi)):
            legs_at(pose, side, ahead + crank * math.sin(a + offset), below + crank * math.cos(a + offset))
        return pose, None

    return cycle(length, 24, pose_at)


def riding(**extra):
    pose = {"Spine": (25, 0, 0), "Head": (-25, 0, 0), "LeftUpperArm": (-70, 0, -5), "RightUpperArm": (-70, 0, 5)}
    pose.update(extra)
    return pose


def stunt(length, poses):
    return keyed(length, [(share, riding(**pose), *hips) for share, pose, *hips in poses])


def lean_and_seat(lean, along):
    """The torso's share of the rider's lean (into the turn) and seat (fore, aft); the hips stay
    with the base layer, which flips them in stunts."""
    return held(1, {"Spine": (25 + 15 * along, 0, -20 * lean), "Chest": (5 * along, 0, -10 * lean),
                    "Head": (-25 - 15 * along, 0, 25 * lean)})


def foot_down():  # at rest on the bicycle: the right foot down on the ground beside it
    pose = {}
    legs_at(pose, "Right", 0.1, STAND_FOOT_Y + HIP_DROP - 0.15)
    pose["RightUpperLeg"] = (pose["RightUpperLeg"][0], 0, 12)
    return held(1, pose)


def door(opening):
    closed, wide = {"Leaf": (0, 0, 0)}, {"Leaf": (0, -95, 0)}
    return keyed(0.6, [(0, closed), (1, wide)]) if opening else held(1, wide)


# ---------------------------------------------------------------- the files

CLIPS = {
    "idle": lambda: idle(1),
    "idle_shift": lambda: idle(-2),
    "greet": lambda: wave(1.5, 2),
    "celebrate": celebrate,
    "crying": crying,
    "crying_seated": lambda: crying(2.5, seated=True),
    "sit_write": writing,
    "sit_idle": seated_idle,
    "cheer": cheer,
    "dismay": dismay,
    "race_run": lambda: stride(0.7, 6.0, 0.6, 0.3, 14, 45, 95, 0.04),
    "race_end": race_end,
    "jog": lambda: stride(0.7, 3.0, 0.6, 0.18, 8, 32, 85, 0.03),
    "runup_run": lambda: stride(0.7, 2.0, 0.6, 0.15, 8, 30, 80, 0.03),
    "throw": throw,
    "run": lambda: stride(0.8, 1.0, 0.4, 0.12, 6, 30, 80, 0.02),
    "hurdle_jump": jump,
    "fall": fall,
    "land": land,
    "arms_swing": arm_swing,
    "arms_wave": arm_wave,
    "walk": lambda: stride(0.9, 1.0, 0.55, 0.08, 3, 20, 20, 0.015),
    "punch": punch,
    "block": block,
    "dive": dive,
    "swim": swim,
    "swim_idle": tread_water,
    "pedal": lambda: pedal(0.8),
    "ride": lambda: pedal(1),
    "pedal_backward": lambda: pedal(1, backward=True, legs_only=True),
    "foot_down": foot_down,
    "lean_neutral": lambda: lean_and_seat(0, 0),
    "lean_left": lambda: lean_and_seat(-1, 0),
    "lean_right": lambda: lean_and_seat(1, 0),
    "seat_forward": lambda: lean_and_seat(0, 1),
    "seat_back": lambda: lean_and_seat(0, -1),
    "stunt_bunny_hop": lambda: stunt(0.6, [(0, {}), (0.3, {"Hips": (0, 0, 0)}, (0, -0.15, 0)),
                                            (0.6, {"Spine": (10, 0, 0)}, (0, 0.2, 0)), (1, {})]),
    "stunt_manual": lambda: stunt(1.2, [(0, {}), (0.25, {"Spine": (-10, 0, 0)}, (0, 0, -0.2)),
                                         (0.75, {"Spine": (-10, 0, 0)}, (0, 0, -0.2)), (1, {})]),
    "stunt_back_flip": lambda: stunt(1.7, [(0, {}), (0.25, {"Hips": (-90, 0, 0)}), (0.5, {"Hips": (-180, 0, 0)}),
                                            (0.75, {"Hips": (-270, 0, 0)}), (1, {"Hips": (-360, 0, 0)})]),
    "stunt_right_flip": lambda: stunt(1.2, [(0, {}), (0.5, {"Hips": (0, 90, 0)}), (1, {"Hips": (0, 180, 0)})]),
    "door_open": lambda: door(True),
    "door_opened": lambda: door(False),
}


def skeleton(bones):
    return {"bones": [dict({"name": n}, **({"parent": p} if p else {}), position=[num(c) for c in pos])
                      for n, p, pos in bones]}


def write(path, value):
    """One track (or bone) a line."""
    lines = []
    for key, items in value.items():
        if isinstance(items, list):
            body = ",\n".join("    " + json.dumps(i, separators=(", ", ": ")) for i in items)
            lines.append(f'  "{key}": [\n{body}\n  ]')
        else:
            lines.append(f'  "{key}": {json.dumps(items)}')
    path.write_text("{\n" + ",\n".join(lines) + "\n}\n")


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
    out = root / "animations"
    out.mkdir(parents=True, exist_ok=True)
    write(out / "human.skeleton.json", skeleton(HUMAN))
    write(out / "door.skeleton.json", skeleton(DOOR))
    for name, make in CLIPS.items():
        write(out / f"{name}.clip.json", make().json())


if __name__ == "__main__":
    main()
