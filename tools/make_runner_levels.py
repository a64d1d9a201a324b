#!/usr/bin/env python3
"""Writes the runner levels' templates from short descriptions.

The levels (assets/LevelPrefabs/RunnerLevel<N>.json), the pickups, effects and props they nest
(assets/Prefabs/Runner*.json) and the animation controllers and clips of the unicorn and the princess
(assets/Animations/Unicorn*.json, Princess*.json) repeat many objects; this script builds them from the
tables below. Run it from anywhere:  python3 tools/make_runner_levels.py
  --out DIR       write into DIR (a --resources folder of the game) instead of the repository's assets/
  --level FILE    build only the level FILE describes (a JSON object with the keys of a LEVELS entry)

Each level is a track (straights, S-bends, arcs), a speed, and pickups in patterns at distances along
the track and lanes across it. Before writing, every level is checked with the same plan a player
would follow (lanes -1, 0, 1; a lane change needs room at the level's speed): it must be winnable
without touching a slit, and each of the losing score bands (7 or less, 8-9, 10-11) must be reachable.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

LANE_WIDTH = 1.2
WIDTH_LIMIT = 1.4
TRACK_WIDTH = 4.0
FINISH_TO_END = 21.0  # finish line to the end of the track, where the runner stops on the top step
STEP_LEN = 2.0
FIRST_STEP = 4.0      # finish line to the first step
GATES = ["Step", "Step2", "Step", "Step4", "Step", "Step6", "StepEnd"]
GATE_SCORES = {"Step2": 8, "Step4": 10, "Step6": 12}  # a body with a lower score stops at the gate

# ---------------------------------------------------------------- small builders


def obj(name, components=None, children=None, position=None, rotation=None, scale=None, tag=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"ref": path}


def tpl(path):
    return {"template": path}


def hexc(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c * 255)))) for c in rgb)


def mesh(shape, colour, shading="Lit", **params):
    fields = {"primitive": shape, "colour": hexc(colour) if isinstance(colour, tuple) else colour, "shading": shading}
    fields.update(params)
    return comp("MeshDisplay", **fields)


def part(name, shape, colour, position=(0, 0, 0), rotation=None, scale=None, active=True, tag=None, children=None,
         **params):
    return obj(name, [mesh(shape, colour, **params)], children, position=position, rotation=rotation, scale=scale,
               active=active, tag=tag)


def look_euler(frm, to):
    """Euler degrees (x pitch, y yaw) that turn +z from `frm` towards `to` (yaw: 0 along +z, 90 along +x)."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0.0)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))

# ---------------------------------------------------------------- the unicorn


# Bodies grow larger and brighter stage by stage; every body shares the part layout the clips move.
STAGES = [
    # name, scale, body, mane, snout, hoof, wing
    ("U1", 0.85, (0.74, 0.64, 0.55), (0.62, 0.47, 0.44), (0.80, 0.72, 0.64), (0.40, 0.32, 0.28), (0.85, 0.80, 0.78)),
    ("U2", 1.00, (1.00, 0.86, 0.91), (1.00, 0.48, 0.72), (1.00, 0.93, 0.95), (0.95, 0.75, 0.40), (1.00, 0.80, 0.90)),
    ("U3", 1.16, (0.88, 0.82, 1.00), (0.52, 0.46, 1.00), (0.95, 0.92, 1.00), (0.98, 0.82, 0.35), (0.78, 0.72, 1.00)),
    ("U4", 1.32, (1.00, 0.98, 1.00), (1.00, 0.55, 0.70), (1.00, 1.00, 1.00), (1.00, 0.86, 0.30), (0.70, 0.92, 1.00)),
]
RAINBOW = [(1.0, 0.55, 0.60), (1.0, 0.78, 0.45), (1.0, 0.96, 0.55), (0.62, 0.95, 0.65), (0.55, 0.80, 1.0),
           (0.78, 0.62, 1.0)]
MUD = (0.42, 0.30, 0.20)
MUD_DARK = (0.33, 0.23, 0.15)
GOLD = (1.0, 0.84, 0.30)
TEAR = (0.55, 0.82, 1.0)
EYE = (0.16, 0.12, 0.20)


def mud_blobs(name, spots, active):
    return obj(name, children=[part("Blob%d" % i, "Sphere", MUD if i % 2 else MUD_DARK, p, scale=(s, s * 0.6, s),
                                    radius=0.5, segments=10, rings=6)
                               for i, (p, s) in enumerate(spots)], active=active)


def tail(name, colour, rotation, length=0.55, active=True, stripes=None):
    kids = [part("TailMesh", "Capsule", colour, (0, -length * 0.4, 0), radius=0.08, height=length, segments=10, rings=3)]
    if stripes:
        kids += [part("Tuft%d" % i, "Sphere", c, (0, -length * (0.55 + 0.12 * i), 0.02), radius=0.09, segments=10,
                      rings=6) for i, c in enumerate(stripes)]
    return obj(name, children=kids, position=(0, 0.12, -0.58), rotation=rotation, active=active)


def unicorn_body(index):
    name, scale, body, mane, snout, hoof, wing = STAGES[index]
    first = index == 0
    last = index == 3
    mane_colours = RAINBOW if last else [mane, mix(mane, (1, 1, 1), 0.25), mane]
    head_kids = [
        part("Skull", "Sphere", body, (0, 0, 0), scale=(1, 1, 1.25), radius=0.2, segments=14, rings=10),
        part("Snout", "Sphere", snout, (0, -0.07, 0.2), radius=0.14, segments=12, rings=8),
        part("EyeL", "Sphere", EYE, (-0.12, 0.05, 0.13), radius=0.045, segments=8, rings=6),
        part("EyeR", "Sphere", EYE, (0.12, 0.05, 0.13), radius=0.045, segments=8, rings=6),
        part("EarL", "Cone", body, (-0.09, 0.21, -0.04), radius=0.06, height=0.16, segments=8),
        part("EarR", "Cone", body, (0.09, 0.21, -0.04), radius=0.06, height=0.16, segments=8),
        # The horn comes with the fourth point on the first body; larger bodies always wear one.
        part("Horn", "Cone", GOLD, (0, 0.27, 0.1), rotation=(28, 0, 0), radius=0.05 if not last else 0.06,
             height=0.38 if not last else 0.46, segments=10, active=not first),
        obj("Tears", children=[part("TearL", "Sphere", TEAR, (-0.14, -0.03, 0.14), scale=(1, 1.5, 1), radius=0.04,
                                    segments=8, rings=6),
                               part("TearR", "Sphere", TEAR, (0.14, -0.03, 0.14), scale=(1, 1.5, 1), radius=0.04,
                                    segments=8, rings=6)], active=False),
    ]
    if first:
        # The muddy unicorn is sad until the run starts (tag "Tears": the run start hides it).
        head_kids.append(obj("SadTears", tag="Tears", children=[
            part("DropL", "Sphere", TEAR, (-0.14, -0.09, 0.15), scale=(1, 1.6, 1), radius=0.035, segments=8, rings=6),
            part("DropR", "Sphere", TEAR, (0.14, -0.09, 0.15), scale=(1, 1.6, 1), radius=0.035, segments=8, rings=6)]))
    wing_size = 0.8 + 0.15 * index
    wings = obj("Wings", children=[
        part("WingL", "Sphere", wing, (-0.3, 0.22, -0.05), rotation=(0, 0, 35), scale=(0.1, 0.45, wing_size),
             radius=0.5, segments=12, rings=8),
        part("WingR", "Sphere", wing, (0.3, 0.22, -0.05), rotation=(0, 0, -35), scale=(0.1, 0.45, wing_size),
             radius=0.5, segments=12, rings=8)], active=not first)
    body_kids = [
        part("Torso", "Capsule", body, (0, 0, 0), rotation=(90, 0, 0), radius=0.32, height=1.15, segments=14, rings=5),
        part("Chest", "Sphere", body, (0, 0.05, 0.36), radius=0.31, segments=14, rings=10),
        part("Neck", "Cylinder", body, (0, 0.27, 0.48), rotation=(30, 0, 0), radius=0.14, height=0.5, segments=12),
        obj("Head", children=head_kids, position=(0, 0.55, 0.7)),
        obj("Mane", children=[part("Lock%d" % i, "Sphere", c, (0, 0.52 - 0.09 * i, 0.52 - 0.11 * i), radius=0.1,
                                   segments=10, rings=6) for i, c in enumerate(mane_colours[:5])]),
        wings,
        tail("Tail", mane, (-40, 0, 0), stripes=RAINBOW[:3] if last else None),
    ]
    if last:
        body_kids.append(tail("SecondTail", (0.60, 0.95, 0.80), (-35, 0, 22), length=0.6, active=False,
                              stripes=[(0.7, 1.0, 0.9), (0.55, 0.9, 0.75)]))
        body_kids.append(tail("ThirdTail", (1.0, 0.93, 0.50), (-35, 0, -22), length=0.6, active=False,
                              stripes=[(1.0, 0.97, 0.65), (1.0, 0.85, 0.45)]))
    if first:
        body_kids.append(mud_blobs("InitialMud", [((0.2, 0.18, 0.1), 0.24), ((-0.22, 0.1, -0.25), 0.28),
                                                  ((0.05, 0.26, -0.4), 0.22), ((-0.12, 0.5, 0.62), 0.16),
                                                  ((0.18, -0.1, 0.35), 0.2)], True))
    body_kids.append(mud_blobs("Mud", [((-0.2, 0.2, 0.2), 0.26), ((0.24, 0.12, -0.2), 0.3), ((0.0, 0.3, -0.05), 0.22),
                                       ((0.1, -0.15, 0.4), 0.2), ((-0.15, -0.1, -0.45), 0.22)], False))

    def leg(lname, x, z):
        return obj(lname, children=[
            part("LegMesh", "Cylinder", body, (0, -0.27, 0), radius=0.07, height=0.55, segments=10),
            part("Hoof", "Cylinder", hoof, (0, -0.53, 0), radius=0.085, height=0.08, segments=10)],
            position=(x, 0.55, z))

    components = [comp("Animator", controller="Animations/Unicorn" if first else "Animations/UnicornBig"),
                  comp("UnicornAnim")]
    if first:
        components.append(comp("Test"))
    return obj(name, components, [obj("Body", children=body_kids, position=(0, 0.78, 0)),
                                  leg("LegFL", -0.17, 0.35), leg("LegFR", 0.17, 0.35),
                                  leg("LegBL", -0.17, -0.35), leg("LegBR", 0.17, -0.35)],
               scale=(scale, scale, scale), tag="Unicorn1" if first else None, active=first)


def green_gas():
    return obj("GreenGas", [comp("ParticleSystem", looping=True, duration=1.0, rate=10, lifetime=[0.8, 1.4],
                                 speed=[0.3, 0.7], size=[0.25, 0.45], spreadAngle=35, emitRadius=0.4,
                                 gravity=-0.05, startColours=["#9BE07ACC", "#B6EC8ECC", "#7CCB6ACC"],
                                 sizeOverLife=[0.6, 1.2, 1.5], colourOverLife=["#FFFFFFFF", "#FFFFFF00"], seed=7)],
               position=(0, 0.9, -0.1), rotation=(-90, 0, 0), active=False)

# ---------------------------------------------------------------- the princess


def princess(distance, beside=True):
    skin = (1.0, 0.87, 0.78)
    dress = (1.0, 0.62, 0.80)
    figure = obj("Figure", children=[
        part("Dress", "Cone", dress, (0, 0.5, 0), radius=0.45, height=1.0, segments=16),
        part("Bodice", "Cylinder", dress, (0, 1.15, 0), radius=0.15, height=0.35, segments=12),
        part("Head", "Sphere", skin, (0, 1.5, 0), radius=0.18, segments=14, rings=10),
        part("Hair", "Sphere", GOLD, (0, 1.54, -0.05), scale=(1.05, 1.0, 1.05), radius=0.2, segments=14, rings=10),
        part("Crown", "Torus", GOLD, (0, 1.72, 0), radius=0.1, tubeRadius=0.03, segments=14, rings=6),
        part("EyeL", "Sphere", EYE, (-0.07, 1.52, 0.16), radius=0.03, segments=8, rings=6),
        part("EyeR", "Sphere", EYE, (0.07, 1.52, 0.16), radius=0.03, segments=8, rings=6),
        obj("ArmL", children=[part("ArmMesh", "Capsule", skin, (0, -0.2, 0), radius=0.05, height=0.45, segments=8,
                                   rings=3)], position=(-0.2, 1.3, 0), rotation=(0, 0, -15)),
        obj("ArmR", children=[part("ArmMesh", "Capsule", skin, (0, -0.2, 0), radius=0.05, height=0.45, segments=8,
                                   rings=3)], position=(0.2, 1.3, 0), rotation=(0, 0, 15)),
        obj("PrincessTears", children=[
            part("TearL", "Sphere", TEAR, (-0.08, 1.46, 0.17), scale=(1, 1.6, 1), radius=0.03, segments=8, rings=6),
            part("TearR", "Sphere", TEAR, (0.08, 1.46, 0.17), scale=(1, 1.6, 1), radius=0.03, segments=8, rings=6)]),
    ], rotation=(0, 180, 0))
    # The track ends where the runner stops; she stands on the top step, beside the runner's stopping
    # place and clear of its longest body, turned half towards it (`beside`), or straight ahead of it.
    place = dict(position=(1.3, 0, 1.4), rotation=(0, -35, 0)) if beside else dict(position=(0, 0, 1.8))
    return obj("PrincessSpot", [comp("TrackPlaced", track=ref("WavySpline"), distance=distance, lane=0, height=1.6)],
               [obj("Princess", [comp("Animator", controller="Animations/Princess")], [figure], **place)])

# ---------------------------------------------------------------- prefabs: pickups, effects


def fruit_prefab(name, body, parts, sway=False):
    """A fruit: its body drawn on the pickup object itself (which spins, bobs and holds the trigger)."""
    comps = [comp("TrackPlaced"), comp("Fruit"), comp("BoxCollider", size=[0.6, 0.6, 0.6], isTrigger=True), body]
    kids = list(parts)
    if sway:
        comps[1] = comp("Fruit", canMove=True, moveEndPos=ref("MoveEnd"))
        kids.append(obj("MoveEnd", position=(0, 0, 3)))
    return obj(name, comps, kids, tag="Fruit")


def apple():
    return (mesh("Sphere", (0.96, 0.30, 0.35), radius=0.28, segments=14, rings=10),
            [part("Leaf", "Sphere", (0.45, 0.85, 0.40), (0.09, 0.31, 0), rotation=(0, 0, -40), scale=(0.5, 0.12, 0.28),
                  radius=0.25, segments=10, rings=6)])


def orange():
    return (mesh("Sphere", (1.0, 0.66, 0.25), radius=0.27, segments=14, rings=10),
            [part("Leaf", "Sphere", (0.40, 0.80, 0.40), (0.0, 0.28, 0.05), rotation=(30, 0, 0), scale=(0.3, 0.1, 0.5),
                  radius=0.25, segments=10, rings=6)])


def grapes():
    spots = [(-0.12, 0.02, 0.04), (0.12, 0.02, -0.03), (0.0, -0.16, 0.02)]
    return (mesh("Sphere", (0.60, 0.42, 0.90), radius=0.12, segments=10, rings=6),
            [part("Grape%d" % i, "Sphere", (0.72, 0.52, 0.96), p, radius=0.11, segments=10, rings=6)
             for i, p in enumerate(spots)])


def mushroom_prefab(name, sway=False):
    cap = (0.62, 0.36, 0.86)
    kids = [part("Cap", "Sphere", cap, (0, 0.25, 0), scale=(1, 0.55, 1), radius=0.32, segments=14, rings=8),
            part("Spots", "Torus", (0.75, 1.0, 0.55), (0, 0.33, 0), scale=(1, 0.6, 1), radius=0.2, tubeRadius=0.05,
                 segments=12, rings=5),
            part("Eyes", "Box", EYE, (0, 0.08, 0.11), size=[0.14, 0.03, 0.02])]
    comps = [comp("TrackPlaced"), comp("Mushroom"), comp("BoxCollider", size=[0.6, 0.7, 0.6], isTrigger=True),
             mesh("Cylinder", (0.98, 0.94, 0.84), radius=0.11, height=0.4, segments=10)]
    if sway:
        comps[1] = comp("Mushroom", canMove=True, moveEndPos=ref("MoveEnd"))
        kids.append(obj("MoveEnd", position=(0, 0, 3)))
    return obj(name, comps, kids, tag="Mushroom")


def slit_prefab():
    # The puddle is drawn on the slit itself, flattened; one darker splat on top.
    return obj("Slit", [comp("TrackPlaced"), comp("BoxCollider", center=[0, 0.15, 0], size=[1.0, 0.4, 0.9],
                                                  isTrigger=True),
                        mesh("Cylinder", MUD, radius=0.52, height=0.03, segments=18)],
               [part("Splat", "Sphere", MUD_DARK, (0.15, 0.03, 0.1), scale=(1.3, 0.2, 1), radius=0.18, segments=10,
                     rings=6)],
               tag="Slit")


def burst(name, colours, count, speed, size, lifetime, gravity=0.0, spread=180, drag=0.0, rotation=None, seconds=1.5,
          extra=None, sfx=None):
    ps = dict(looping=False, duration=0.3, rate=0, bursts=[{"time": 0, "count": count}],
              lifetime=lifetime, speed=speed, size=size, spreadAngle=spread, gravity=gravity, drag=drag,
              startColours=colours, sizeOverLife=[1.0, 0.7, 0.0], particleLimit=count * 2)
    if extra:
        ps.update(extra)
    comps = [comp("ParticleSystem", **ps), comp("EffectLifetime", seconds=seconds)]
    if sfx is not None:  # the effect's sound, played through the sound switch when it shows
        comps.append(comp("SfxOnShow", clipIndex=sfx))
    return obj(name, comps, rotation=rotation)


PREFABS = {
    "RunnerApple": fruit_prefab("Apple", *apple()),
    "RunnerOrange": fruit_prefab("Orange", *orange()),
    "RunnerGrapes": fruit_prefab("Grapes", *grapes()),
    "RunnerMushroom": mushroom_prefab("Mushroom"),
    "RunnerMushroomSway": mushroom_prefab("Mushroom", sway=True),
    "RunnerSlit": slit_prefab(),
    "RunnerFruitFX": burst("FruitFX", ["#FFE36E", "#FF9EC7", "#FFFFFF", "#9EE6FF"], 18, [2, 4], [0.08, 0.18],
                           [0.4, 0.7], gravity=0.3, sfx=1),
    "RunnerMushroomFX": burst("MushroomFX", ["#9A6BD8", "#7FCF6A", "#B58BE8"], 16, [1, 2.5], [0.2, 0.35],
                              [0.6, 0.9], gravity=-0.1, drag=1.5, sfx=2),
    "RunnerUnlikeFX": burst("UnlikeFX", ["#5A5A7A", "#3E3E5C", "#7A6A9A"], 10, [0.8, 1.4], [0.18, 0.3], [0.7, 1.0],
                            gravity=-0.2, spread=25, rotation=(-90, 0, 0)),
    "RunnerUpgradeFX": burst("UpgradeFX", [hexc(c) for c in RAINBOW] + ["#FFFFFF"], 60, [3, 6], [0.12, 0.28],
                             [0.8, 1.2], gravity=0.2, drag=1.0, seconds=2.0, sfx=4),
    "RunnerMudExplodeFX": burst("MudExplodeFX", [hexc(MUD), hexc(MUD_DARK), "#8A6A48"], 26, [3, 5], [0.12, 0.25],
                                [0.5, 0.8], gravity=1.0, spread=55, rotation=(-90, 0, 0), sfx=3),
}

# ---------------------------------------------------------------- animation controllers and clips


def key(t, v):
    return {"time": round(t, 4), "value": [round(x, 3) for x in v]}


def track(path, prop, keys, mode=None):
    t = {"path": path, "property": prop, "keys": keys}
    if mode:
        t["mode"] = mode
    return t


def cycle(path, prop, values, length):
    n = len(values)
    return track(path, prop, [key(length * i / n, values[i]) for i in range(n)] + [key(length, values[0])])


LEG_PATHS = ["LegFL", "LegFR", "LegBL", "LegBR"]
LEG_POS = {"LegFL": (-0.17, 0.55, 0.35), "LegFR": (0.17, 0.55, 0.35), "LegBL": (-0.17, 0.55, -0.35),
           "LegBR": (0.17, 0.55, -0.35)}


def legs_gallop(length, swing):
    out = []
    for p in LEG_PATHS:
        sign = 1 if p in ("LegFL", "LegBR") else -1
        out.append(cycle(p, "rotation", [(swing * sign, 0, 0), (-swing * sign, 0, 0)], length))
    return out


def legs_pose(rot_front, rot_back, length):
    return [track(p, "rotation", [key(0, (rot_front if p.startswith("LegF") else rot_back, 0, 0)),
                                  key(length, (rot_front if p.startswith("LegF") else rot_back, 0, 0))])
            for p in LEG_PATHS]


def wings(length, up, down):
    return [cycle("Body/Wings/WingL", "rotation", [(0, 0, up), (0, 0, down)], length),
            cycle("Body/Wings/WingR", "rotation", [(0, 0, -up), (0, 0, -down)], length)]


UNICORN_CLIPS = {
    "UnicornIdle": dict(length=2.0, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.78, 0), (0, 0.81, 0)], 2.0),
        cycle("Body/Head", "rotation", [(0, 0, 0), (8, 0, 0)], 2.0),
        cycle("Body/Tail", "rotation", [(-40, 0, -12), (-40, 0, 12)], 2.0)] + legs_pose(0, 0, 2.0) +
        wings(2.0, 35, 30)),
    "UnicornRun": dict(length=0.5, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.78, 0), (0, 0.9, 0)], 0.5),
        cycle("Body/Head", "rotation", [(-8, 0, 0), (5, 0, 0)], 0.5),
        cycle("Body/Tail", "rotation", [(-60, 0, 0), (-30, 0, 0)], 0.5)] + legs_gallop(0.5, 32) + wings(0.5, 40, 25)),
    "UnicornFly": dict(length=0.6, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.95, 0), (0, 1.1, 0)], 0.6),
        cycle("Body/Head", "rotation", [(-10, 0, 0), (-4, 0, 0)], 0.6),
        cycle("Body/Tail", "rotation", [(-75, 0, 0), (-65, 0, 0)], 0.6)] + legs_pose(45, -45, 0.6) +
        wings(0.3, 70, 5)),
    "UnicornHappy": dict(length=1.0, loop=False, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.35, (0, 1.45, 0)), key(0.7, (0, 0.78, 0)),
                                   key(1.0, (0, 0.78, 0))]),
        track("Body", "rotation", [key(0, (0, 0, 0)), key(0.35, (-15, 0, 0)), key(0.7, (0, 0, 0)), key(1.0, (0, 0, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(0.35, (-25, 0, 0)), key(1.0, (0, 0, 0))]),
        cycle("Body/Tail", "rotation", [(-70, 0, -20), (-70, 0, 20)], 1.0)] + legs_pose(-30, 30, 1.0) +
        wings(0.25, 65, 10), events=[{"time": 1.0, "method": "OffHappy"}]),
    "UnicornSlip": dict(length=0.8, loop=False, tracks=[
        track("Body", "rotation", [key(0, (0, 0, 0)), key(0.2, (0, 0, 22)), key(0.4, (0, 0, -22)), key(0.6, (0, 0, 10)),
                                   key(0.8, (0, 0, 0))]),
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.3, (0, 0.6, 0)), key(0.8, (0, 0.78, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(0.3, (20, 0, 0)), key(0.8, (0, 0, 0))])] +
        legs_pose(-25, 25, 0.8), events=[{"time": 0.8, "method": "OffSlip"}]),
    "UnicornWin": dict(length=0.8, loop=True, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.3, (0, 1.3, 0)), key(0.6, (0, 0.78, 0)),
                                   key(0.8, (0, 0.78, 0))]),
        track("Body", "rotation", [key(0, (0, 0, 0)), key(0.4, (0, 180, 0)), key(0.8, (0, 360, 0))]),
        cycle("Body/Head", "rotation", [(-20, 0, 0), (-5, 0, 0)], 0.8)] + legs_pose(-20, 20, 0.8) + wings(0.4, 70, 10)),
    "UnicornDead": dict(length=1.2, loop=False, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(1.2, (0, 0.42, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(1.2, (32, 0, 0))]),
        track("Body/Tail", "rotation", [key(0, (-40, 0, 0)), key(1.2, (-5, 0, 0))])] +
        [track(p, "rotation", [key(0, (0, 0, 0)), key(1.2, ((80 if p.startswith("LegF") else -80), 0, 0))])
         for p in LEG_PATHS] + wings(1.2, 12, 10)),
    "UnicornTrick": dict(length=1.0, loop=False, tracks=[
        track("Body", "rotation", [key(0, (0, 0, 0)), key(0.5, (0, 0, 180)), key(1.0, (0, 0, 360))]),
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.5, (0, 1.6, 0)), key(1.0, (0, 0.78, 0))])]),
}


def flag(name, value):
    return {"flag": name, "is": value}


def unicorn_controller(big):
    states = [{"name": "Run", "clip": "Animations/UnicornRun"},
              {"name": "Happy", "clip": "Animations/UnicornHappy"},
              {"name": "Slip", "clip": "Animations/UnicornSlip"},
              {"name": "Win", "clip": "Animations/UnicornWin"},
              {"name": "Dead", "clip": "Animations/UnicornDead"},
              {"name": "AAA", "clip": "Animations/UnicornTrick"}]
    if not big:
        states = [{"name": "Idle", "clip": "Animations/UnicornIdle"},
                  {"name": "Fly", "clip": "Animations/UnicornFly"}] + states
    calm = [flag("isDead", False), flag("isWin", False)]
    tr = [{"fromAny": True, "to": "Dead", "conditions": [flag("isDead", True)]},
          {"fromAny": True, "to": "Win", "conditions": [flag("isWin", True), flag("isDead", False)]},
          {"fromAny": True, "to": "Slip", "conditions": [flag("isSlip", True)] + calm},
          {"fromAny": True, "to": "Happy", "conditions": [flag("isHappy", True), flag("isSlip", False)] + calm}]

    def back_to(frm, extra, exit_time=None):
        out = []
        targets = [("Run", [])] if big else [("Fly", [flag("isRun", True), flag("isFly", True)]),
                                             ("Run", [flag("isRun", True)]), ("Idle", [])]
        for to, cond in targets:
            t = {"from": frm, "to": to, "conditions": extra + cond}
            if exit_time is not None:
                t["exitTime"] = exit_time
            out.append(t)
        return out
    tr += back_to("Happy", [flag("isHappy", False)])
    tr += back_to("Slip", [flag("isSlip", False)])
    tr += back_to("AAA", [], exit_time=1.0)
    if not big:
        tr += [{"from": "Idle", "to": "Fly", "conditions": [flag("isRun", True), flag("isFly", True)]},
               {"from": "Idle", "to": "Run", "conditions": [flag("isRun", True)]},
               {"from": "Run", "to": "Fly", "conditions": [flag("isFly", True)]},
               {"from": "Run", "to": "Idle", "conditions": [flag("isRun", False)]},
               {"from": "Fly", "to": "Run", "conditions": [flag("isFly", False), flag("isRun", True)]},
               {"from": "Fly", "to": "Idle", "conditions": [flag("isRun", False)]}]
    return {"flags": {f: False for f in ["isRun", "isHappy", "isFly", "isSlip", "isWin", "isDead"]},
            "entry": "Run" if big else "Idle", "states": states, "transitions": tr}


PRINCESS_CLIPS = {
    "PrincessSad": dict(length=2.4, loop=True, tracks=[
        cycle("Figure/Head", "position", [(0, 1.5, 0), (0, 1.47, 0.02)], 2.4),
        cycle("Figure/ArmL", "rotation", [(-20, 0, -15), (-30, 0, -10)], 2.4),
        cycle("Figure/ArmR", "rotation", [(-20, 0, 15), (-30, 0, 10)], 2.4)]),
    "PrincessWin": dict(length=0.7, loop=True, tracks=[
        cycle("Figure", "position", [(0, 0, 0), (0, 0.35, 0)], 0.7),
        cycle("Figure/ArmL", "rotation", [(0, 0, -150), (0, 0, -120)], 0.7),
        cycle("Figure/ArmR", "rotation", [(0, 0, 150), (0, 0, 120)], 0.7)]),
}
PRINCESS_CONTROLLER = {
    "flags": {"isWin": False}, "entry": "Sad",
    "states": [{"name": "Sad", "clip": "Animations/PrincessSad"}, {"name": "Win", "clip": "Animations/PrincessWin"}],
    "transitions": [{"from": "Sad", "to": "Win", "conditions": [flag("isWin", True)]}]}

# ---------------------------------------------------------------- track geometry (the pen the engine's builder walks)


def walk(segments):
    """Samples (distance, x, z, heading) along the segments every half unit; headings in degrees."""
    x = z = 0.0
    h = 0.0
    d = 0.0
    out = [(0.0, x, z, h)]

    def advance(length, curvature_deg_per_unit):
        nonlocal x, z, h, d
        steps = max(1, int(math.ceil(length / 0.5)))
        ds = length / steps
        for _ in range(steps):
            mid = math.radians(h + curvature_deg_per_unit * ds / 2)
            x += math.sin(mid) * ds
            z += math.cos(mid) * ds
            h += curvature_deg_per_unit * ds
            d += ds
            out.append((d, x, z, h))

    for s in segments:
        kind = s["type"]
        if kind == "straight":
            advance(s["length"], 0.0)
        elif kind == "arc":
            r, a = s["radius"], s["angle"]
            sign = 1 if s["turn"] == "right" else -1
            advance(math.radians(a) * r, sign * math.degrees(1.0 / r))
        elif kind == "sbend":
            length, off = s["length"], s["offset"]
            if off == 0:
                advance(length, 0.0)
                continue
            phi = 2 * math.atan(abs(off) / length)
            r = length / (2 * math.sin(phi))
            sign = 1 if off > 0 else -1
            advance(phi * r, sign * math.degrees(1.0 / r))
            advance(phi * r, -sign * math.degrees(1.0 / r))
        else:
            raise ValueError("unknown segment " + kind)
    return out


def heading_at(samples, distance):
    best = min(samples, key=lambda s: abs(s[0] - distance))
    return best[3]

# ---------------------------------------------------------------- pickup patterns

KIND_PREFAB = {"apple": "RunnerApple", "orange": "RunnerOrange", "grapes": "RunnerGrapes",
               "mushroom": "RunnerMushroom", "sway": "RunnerMushroomSway", "slit": "RunnerSlit"}
KIND_TAG = {"apple": "Fruit", "orange": "Fruit", "grapes": "Fruit", "mushroom": "Mushroom", "sway": "Mushroom",
            "slit": "Slit"}
FRUITS = ["apple", "orange", "grapes"]


def sections(recipe, speed):
    """Each section of the recipe as (extent along the track, [(offset, lane, kind)]).

    A section is a code and a lane sign (+, - or 0), e.g. "Z+":
      L2, L3  a line of two or three fruit in one lane
      Z       a zig-zag of four fruit (lane, centre, other lane, centre)
      Y       a zig-zag of two fruit with mushrooms in the centre between them: one fruit or the other
      A       an arc of five fruit across the track (half lanes are reached from two lanes)
      C       a choice: fruit, mushroom and slit side by side
      G       a gate: two mushrooms, one free lane and no fruit
      M       a mud wall: two slits and a fruit
      P       a fruit line beside a mushroom line
      W       two swaying mushrooms beside a fruit (on a stretch along z)
    """
    zig = max(6.0, room_needed(1, speed) + 0.8)
    out = []
    for code in recipe.split():
        kind, a = code[:-1], {"+": 1, "-": -1, "0": 0}[code[-1]]
        if kind in ("L2", "L3"):
            n = int(kind[1])
            out.append((3.0 * (n - 1), [(3.0 * i, a, "fruit") for i in range(n)]))
        elif kind == "Z":
            out.append((3 * zig, [(zig * i, lane, "fruit") for i, lane in enumerate([a, 0, -a, 0])]))
        elif kind == "Y":
            out.append((3 * zig, [(zig * i, lane, k) for i, (lane, k) in
                                  enumerate([(a, "fruit"), (0, "mushroom"), (-a, "fruit"), (0, "mushroom")])]))
        elif kind == "A":
            out.append((18.0, [(4.5 * i, lane * a, "fruit") for i, lane in enumerate([-1, -0.5, 0, 0.5, 1])]))
        elif kind == "C":
            out.append((0.0, [(0, a, "fruit"), (0, 0, "mushroom"), (0, -a, "slit")]))
        elif kind == "G":
            out.append((0.0, [(0, a, "mushroom"), (0, 0, "mushroom")]))
        elif kind == "M":
            out.append((0.0, [(0, a, "slit"), (0, 0, "slit"), (0, -a, "fruit")]))
        elif kind == "P":
            out.append((6.0, [(3.0 * i, a, "fruit") for i in range(3)] + [(3.0 * i, 0, "mushroom") for i in range(3)]))
        elif kind == "W":
            out.append((3.0, [(0, a, "sway"), (0, 0, "fruit"), (0, -a, "sway")]))
        else:
            raise ValueError("unknown section " + code)
    return out


def expand(recipe, speed, first, last):
    """(distance, lane, kind) of every pickup, the sections spread evenly between first and last."""
    secs = sections(recipe, speed)
    min_gap = room_needed(2, speed) + 0.5
    spare = (last - first) - sum(e for e, _ in secs)
    gap = spare / max(1, len(secs) - 1)
    if gap < min_gap:
        raise SystemExit("the sections need %.0f more units of track" % ((min_gap - gap) * (len(secs) - 1)))
    out = []
    fi = 0
    d = first
    for extent, items in secs:
        for off, lane, kind in items:
            if kind == "fruit":
                fi += 1
                kind = FRUITS[fi % 3]
            out.append((round(d + off, 2), lane, kind))
        d += extent + gap
    return sorted(out)

# ---------------------------------------------------------------- the plan check (as tests/e2e plays it)


def rows_of(pickups):
    rows = []
    for d, lane, kind in pickups:
        span = 3.0 if kind == "sway" else 0.0
        if rows and d - rows[-1]["end"] < 1.5:
            rows[-1]["items"].append((lane, kind))
            rows[-1]["end"] = max(rows[-1]["end"], d + span)
        else:
            rows.append({"start": d, "end": d + span, "items": [(lane, kind)]})
    return rows


def contacts(row, lane):
    x = lane * LANE_WIDTH
    hit = []
    for plane, kind in row["items"]:
        reach = 0.9 if kind == "slit" else 0.7
        if abs(plane * LANE_WIDTH - x) < reach:
            hit.append(kind)
    return hit


def room_needed(lanes_apart, speed):
    # Windows of both rows, smoothing lag, and the sideways move at 5 units a second.
    return 2.0 + 0.08 * speed + lanes_apart * LANE_WIDTH / 5.0 * speed


def reachable_scores(pickups, speed, allow_slits):
    """Final scores reachable by a lane plan, from a start on lane 0 before the first row."""
    rows = rows_of(pickups)
    states = {(0, 0, False)}  # (lane, score, muddy last body)
    prev_end = -100.0
    for row in rows:
        nxt = set()
        gap = row["start"] - prev_end
        for lane, score, _ in states:
            for to in (-1, 0, 1):
                if gap < room_needed(abs(to - lane), speed):
                    continue
                hit = contacts(row, to)
                if "slit" in hit and not allow_slits:
                    continue
                s = score
                for k in hit:
                    s = max(-1, s + (1 if KIND_TAG[k] == "Fruit" else -1))
                nxt.add((to, s, False))
        states = nxt
        prev_end = row["end"]
    return sorted({s for _, s, _ in states})

# ---------------------------------------------------------------- levels


LEVELS = [
    dict(file="RunnerLevel1", name="Meadow Dash", speed=8.0, mud=3.5, change="LV1_ChangeCam",
         ground=(0.72, 0.90, 0.66), road=(1.0, 0.86, 0.90),
         segments=[{"type": "straight", "length": 60}, {"type": "sbend", "length": 40, "offset": 4},
                   {"type": "straight", "length": 30}, {"type": "arc", "radius": 40, "angle": 45, "turn": "left"},
                   {"type": "arc", "radius": 40, "angle": 45, "turn": "right"}, {"type": "straight", "length": 60}],
         recipe="L30 W+ Z+ C- A+ G- L3+ M+ Z- C+ L2- G+ A- C+"),
    dict(file="RunnerLevel2", name="Rainbow Bend", speed=8.5, mud=3.5, change="Ondisable",
         ground=(0.78, 0.88, 0.98), road=(0.95, 0.88, 1.0),
         segments=[{"type": "straight", "length": 45}, {"type": "arc", "radius": 45, "angle": 60, "turn": "right"},
                   {"type": "straight", "length": 25}, {"type": "sbend", "length": 45, "offset": -5},
                   {"type": "arc", "radius": 45, "angle": 60, "turn": "left"}, {"type": "straight", "length": 30},
                   {"type": "sbend", "length": 40, "offset": 4}, {"type": "straight", "length": 55}],
         recipe="L30 W- Z- C+ Y+ G+ P+ M- A+ C- G+ L2- Y- M+ C- G- L2+"),
    dict(file="RunnerLevel3", name="Candy Curves", speed=9.0, mud=3.5, change="LV1_ChangeCam", light_swap="ChangeLight",
         ground=(0.98, 0.86, 0.78), road=(0.86, 0.95, 1.0),
         segments=[{"type": "straight", "length": 40}, {"type": "arc", "radius": 35, "angle": 90, "turn": "left"},
                   {"type": "straight", "length": 20}, {"type": "arc", "radius": 35, "angle": 90, "turn": "right"},
                   {"type": "sbend", "length": 40, "offset": 5}, {"type": "sbend", "length": 40, "offset": -5},
                   {"type": "arc", "radius": 50, "angle": 60, "turn": "right"},
                   {"type": "arc", "radius": 50, "angle": 60, "turn": "left"}, {"type": "straight", "length": 55}],
         recipe="L20 W+ Y+ G- C- P- M+ A+ G+ C+ Y- M- G+ L2+ C- G- Y+ M- C+ L20"),
    dict(file="RunnerLevel4", name="Cloud Ribbon", speed=9.5, mud=3.5, change="Ondisable",
         ground=(0.84, 0.92, 1.0), road=(1.0, 0.93, 0.80),
         segments=[{"type": "straight", "length": 40}, {"type": "sbend", "length": 35, "offset": 4},
                   {"type": "sbend", "length": 35, "offset": -4}, {"type": "arc", "radius": 60, "angle": 80,
                                                                    "turn": "right"},
                   {"type": "straight", "length": 25}, {"type": "arc", "radius": 60, "angle": 80, "turn": "left"},
                   {"type": "sbend", "length": 35, "offset": 5}, {"type": "straight", "length": 25},
                   {"type": "sbend", "length": 35, "offset": -5}, {"type": "straight", "length": 55}],
         recipe="L20 W- Y- G+ C+ P+ M- G- C- Y+ G+ M+ L2- C+ G- Z+ M- C- G+ Y- L2+ G-"),
    dict(file="RunnerLevel5", name="Starlight Loop", speed=10.0, mud=3.5, change="LV1_ChangeCam",
         light_swap="ChangeLight", ground=(0.80, 0.76, 0.95), road=(1.0, 0.85, 0.95),
         segments=[{"type": "straight", "length": 40}, {"type": "arc", "radius": 40, "angle": 120, "turn": "left"},
                   {"type": "straight", "length": 20}, {"type": "arc", "radius": 40, "angle": 120, "turn": "right"},
                   {"type": "sbend", "length": 40, "offset": 5}, {"type": "straight", "length": 30},
                   {"type": "arc", "radius": 55, "angle": 70, "turn": "right"},
                   {"type": "arc", "radius": 55, "angle": 70, "turn": "left"}, {"type": "sbend", "length": 40,
                                                                               "offset": -4},
                   {"type": "straight", "length": 60}],
         recipe="L20 W+ Y+ G- C- G+ P- M+ Y- G- C+ L2- M- G+ C- G- Y+ M+ C+ G- L2+ G+ C- M-"),
    dict(file="RunnerLevel6", name="Crystal Castle", speed=10.5, mud=3.5, change="Ondisable",
         ground=(0.90, 0.84, 1.0), road=(0.88, 1.0, 0.95),
         segments=[{"type": "straight", "length": 40}, {"type": "sbend", "length": 35, "offset": -4},
                   {"type": "arc", "radius": 45, "angle": 100, "turn": "right"}, {"type": "straight", "length": 20},
                   {"type": "arc", "radius": 45, "angle": 100, "turn": "left"}, {"type": "sbend", "length": 35,
                                                                               "offset": 5},
                   {"type": "sbend", "length": 35, "offset": -5}, {"type": "arc", "radius": 60, "angle": 90,
                                                                    "turn": "left"},
                   {"type": "straight", "length": 25}, {"type": "arc", "radius": 60, "angle": 90, "turn": "right"},
                   {"type": "straight", "length": 60}],
         recipe="L20 W- G+ Y- C+ G- M- G+ Y+ C- G+ L2+ M+ G- C- C+ G+ Y- M- G- C- Y+ G+ M+ C- L2+ G-"),
]


def track_length(segments):
    return walk(segments)[-1][0]


def placed(name, distance, lane, height=0.0, face=True, components=None, children=None, tag=None, active=True):
    comps = [comp("TrackPlaced", track=ref("WavySpline"), distance=round(distance, 3), lane=round(lane, 4),
                  height=round(height, 3), faceAlong=face)]
    return obj(name, comps + (components or []), children, tag=tag, active=active)


def pickup_instance(i, d, lane, kind, height):
    return {"template": "Prefabs/" + KIND_PREFAB[kind], "name": "%s%02d" % (KIND_TAG[kind], i),
            "overrides": {"": {"TrackPlaced": {"track": ref("WavySpline"), "distance": round(d, 3),
                                               "lane": lane, "height": height}}}}


def decorations(level, length, finish, samples, rnd):
    """Trees, candy, clouds and flowers beside the track."""
    items = []
    d = 8.0
    i = 0
    while d < finish - 4:
        side = -1 if i % 2 == 0 else 1
        lane = side * (3.2 + rnd() * 3.5)
        kind = i % 4
        if kind == 0:
            kids = [part("Leaves", "Cone", mix(level["ground"], (0.25, 0.6, 0.3), 0.55), (0, 2.1, 0), radius=0.9,
                         height=2.2, segments=10, shading="Flat")]
            items.append(placed("Tree%02d" % i, d, lane / LANE_WIDTH, height=0.6, children=kids,
                                components=[mesh("Cylinder", (0.62, 0.45, 0.32), radius=0.18, height=1.2, segments=8)]))
        elif kind == 1:
            c = RAINBOW[i % len(RAINBOW)]
            kids = [part("Swirl", "Torus", c, (0, 0.9, 0), rotation=(90, 0, 0), radius=0.35, tubeRadius=0.14,
                         segments=18, rings=8)]
            items.append(placed("Candy%02d" % i, d, lane / LANE_WIDTH, height=0.7, children=kids,
                                components=[mesh("Cylinder", (1, 1, 1), radius=0.05, height=1.4, segments=6)]))
        elif kind == 2:
            kids = [part("Puff", "Sphere", (1, 1, 1), (0.7, -0.1, 0), radius=0.45, segments=10, rings=8,
                         shading="Flat")]
            items.append(placed("Cloud%02d" % i, d, lane / LANE_WIDTH * 1.4, height=5 + rnd() * 2, children=kids,
                                components=[mesh("Sphere", (1, 1, 1), radius=0.6, segments=10, rings=8, shading="Flat")]))
        else:
            c = RAINBOW[(i * 2) % len(RAINBOW)]
            kids = [part("Petals", "Torus", c, (0, 0.27, 0), radius=0.11, tubeRadius=0.07, segments=10, rings=5),
                    part("Heart", "Sphere", (1.0, 0.92, 0.4), (0, 0.28, 0), radius=0.07, segments=8, rings=6)]
            items.append(placed("Flower%02d" % i, d, lane / LANE_WIDTH, height=0.25, children=kids,
                                components=[mesh("Cylinder", (0.4, 0.75, 0.4), radius=0.03, height=0.5, segments=6)]))
        d += 9.0 + rnd() * 5.0
        i += 1
    return items


def stairs(finish, road, gate_scores=None):
    """The finish arch, the triggers of the finish line and the seven steps, their blocks and the top;
    over each gated step a gate showing the score it lets through (`gate_scores`, the runner's by default)."""
    gate_scores = GATE_SCORES if gate_scores is None else gate_scores
    out = []
    post = (1.0, 1.0, 1.0)
    arch = [part("PostL", "Cylinder", post, (-2.2, 1.6, 0), radius=0.12, height=3.2, segments=10),
            part("PostR", "Cylinder", post, (2.2, 1.6, 0), radius=0.12, height=3.2, segments=10)]
    arch += [part("Flag%d" % k, "Box", (0.2, 0.2, 0.25) if k % 2 else (1, 1, 1), (-2.0 + k * 0.5 + 0.25, 3.0, 0),
                  size=[0.5, 0.5, 0.08]) for k in range(8)]
    out.append(placed("FinishArch", finish, 0, children=arch))
    out.append(placed("FinishLine", finish, 0, tag="FinishLine",
                      components=[comp("BoxCollider", center=[0, 1.5, 0], size=[4.4, 3.0, 0.4], isTrigger=True)]))
    for k, tag in enumerate(GATES):
        d = finish + FIRST_STEP + k * STEP_LEN
        top = 0.2 * (k + 1) if tag != "StepEnd" else 1.6
        length = STEP_LEN if tag != "StepEnd" else FINISH_TO_END - FIRST_STEP - k * STEP_LEN + 4.0
        colour = mix(road, RAINBOW[k % len(RAINBOW)], 0.55)
        out.append(placed("StepBlock%d" % k, d + length / 2, 0, height=top / 2,
                          components=[mesh("Box", colour, size=[4.2, top, length])]))
        if tag in gate_scores:
            # A gate over the step, with the score it lets through written above it.
            gate = [part("GatePostL", "Cylinder", colour, (-2.1, top + 1.3, 0), radius=0.1, height=2.6, segments=10),
                    part("GatePostR", "Cylinder", colour, (2.1, top + 1.3, 0), radius=0.1, height=2.6, segments=10),
                    part("GateBar", "Box", RAINBOW[k % len(RAINBOW)], (0, top + 2.6, 0), size=[4.4, 0.5, 0.2]),
                    obj("GateScore", [comp("Text3D", text=str(gate_scores[tag]), colour="#6A2C7E", size=0.45)],
                        position=(0, top + 2.6, -0.15))]
            out.append(placed("Gate%d_%s" % (k, tag), d, 0, children=gate))
        gate_name = "Trigger%d_%s" % (k, tag)
        out.append(placed(gate_name, d, 0, tag=tag,
                          components=[comp("BoxCollider", center=[0, 2.0, 0], size=[4.4, 4.0, 0.4], isTrigger=True)]))
    return out


def camera_clearance():
    """Keeps a riding camera out of the arch, the gates and whatever else it would pass through."""
    return comp("CameraClearance", target=ref("Follow/Player"))


def runner_rig(level):
    """Follow (the path follower) with the runner, its four bodies, the cameras that ride along, and markers."""
    first_cam_pos = (1.6, 1.5, 3.6)
    first_cam = obj("FirstCam", [comp("Camera", viewAngle=50)], position=first_cam_pos,
                    rotation=look_euler(first_cam_pos, (0, 0.9, 0)), tag="FirstCam")
    if level["change"] == "LV1_ChangeCam":
        first_cam["components"].append(comp("LV1_ChangeCam", followCam=ref("Follow/FollowCam")))
    else:
        first_cam["components"].append(comp("Ondisable", light1=ref("Lights/DawnLight"), light2=ref("Lights/Sun"),
                                            followCam=ref("Follow/FollowCam")))
    if level.get("light_swap") == "ChangeLight":
        first_cam["components"].append(comp("ChangeLight", light1=ref("Lights/DawnLight"), light2=ref("Lights/Sun")))
    # Wide enough that the runner stays whole on a portrait screen at either edge of its steering.
    follow_cam_pos = (0, 3.2, -5.4)
    u4_cam_pos = (0, 3.9, -7.0)
    model = obj("Model", children=[unicorn_body(i) for i in range(4)])
    player = obj("Player", [
        comp("UR_PlayeController", **controller_fields(level)),
        comp("SlideController", widthLimit=WIDTH_LIMIT, speed=0.4),
        comp("MovingBody"),
        comp("BoxCollider", center=[0, 0.6, 0], size=[0.8, 1.2, 1.0])],
        [model, green_gas(), obj("FxPos", position=(0, 1.3, 0.4)), obj("MudExplodePos", position=(0, 0.1, 0.3))],
        tag="Player")
    return obj("Follow", [comp("PathFollower", track=ref("WavySpline"), speed=0, distance=0)], [
        player,
        obj("StepTargetPos"),
        obj("EndPos"),
        obj("TurnAround", rotation=(0, 180, 0)),
        first_cam,
        obj("FollowCam", [comp("Camera", viewAngle=68), camera_clearance()], position=follow_cam_pos,
            rotation=look_euler(follow_cam_pos, (0, 1.0, 3.0)), active=False),
        obj("U4Cam", [comp("Camera", viewAngle=58), camera_clearance()], position=u4_cam_pos,
            rotation=look_euler(u4_cam_pos, (0, 1.3, 3.0)), active=False),
    ], tag="Follow")


def controller_fields(level):
    p = "Follow/Player/Model/"
    return {
        "fatherFollow": ref("Follow"), "wavySpline": ref("WavySpline"),
        "playerOriginalMoveSpeed": level["speed"], "playerOnMudMoveSpeed": level["mud"],
        "u1Player": ref(p + "U1"), "u1InitialMud": ref(p + "U1/Body/InitialMud"), "u1Mud": ref(p + "U1/Body/Mud"),
        "u1Horn": ref(p + "U1/Body/Head/Horn"), "u1Wings": ref(p + "U1/Body/Wings"),
        "u2Player": ref(p + "U2"), "u2Mud": ref(p + "U2/Body/Mud"),
        "u3Player": ref(p + "U3"), "u3Mud": ref(p + "U3/Body/Mud"),
        "u4Cam": ref("Follow/U4Cam"),
        "u4Player": ref(p + "U4"), "u4Mud": ref(p + "U4/Body/Mud"),
        "u4SecondTail": ref(p + "U4/Body/SecondTail"), "u4ThirdTail": ref(p + "U4/Body/ThirdTail"),
        "fxPos": ref("Follow/Player/FxPos"), "mudExplodePos": ref("Follow/Player/MudExplodePos"),
        "self": ref("Follow/Player"),
        "upgradeFX": tpl("Prefabs/RunnerUpgradeFX"), "greenGasFX": ref("Follow/Player/GreenGas"),
        "fruitFX": tpl("Prefabs/RunnerFruitFX"), "mushroomFX": tpl("Prefabs/RunnerMushroomFX"),
        "mudExplodeFX": tpl("Prefabs/RunnerMudExplodeFX"), "unlikeFX": tpl("Prefabs/RunnerUnlikeFX"),
        "stepTargetPos": ref("Follow/StepTargetPos"), "stepSpeed": 2.5,
        "followCam": ref("Follow/FollowCam"), "endCam": ref("EndCamAnchor/EndCam"),
        "winCam": ref("WinCamAnchor/WinCam"),
        "princess": ref("PrincessSpot/Princess"),
        "princessTears": ref("PrincessSpot/Princess/Figure/PrincessTears"),
        "turnAround": ref("Follow/TurnAround"), "endPos": ref("Follow/EndPos"),
        "u1Tears": ref(p + "U1/Body/Head/Tears"), "u2Tears": ref(p + "U2/Body/Head/Tears"),
        "u3Tears": ref(p + "U3/Body/Head/Tears"), "u4Tears": ref(p + "U4/Body/Head/Tears"),
    }


def make_level(level):
    segments = level["segments"]
    samples = walk(segments)
    length = samples[-1][0]
    finish = length - FINISH_TO_END
    pickups = expand(level["recipe"], level["speed"], 14.0, finish - 10.0)
    for d, lane, kind in pickups:
        if kind == "sway" and abs(math.sin(math.radians(heading_at(samples, d)))) > 0.02:
            raise SystemExit("%s: the swaying mushroom at %.1f is not on a stretch along z" % (level["file"], d))
    check_plan(level, pickups)

    seed = [sum(map(ord, level["file"]))]

    def rnd():
        seed[0] = (seed[0] * 1103515245 + 12345) % (2 ** 31)
        return seed[0] / 2 ** 31

    xs = [s[1] for s in samples]
    zs = [s[2] for s in samples]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    size = (max(xs) - min(xs) + 80, max(zs) - min(zs) + 80)

    children = [
        obj("LevelName", [comp("SetLevelNameText"), comp("Text3D", colour="#FF7FB8", size=0.6, outline="#6E1F4BE0", fitWidth=0.9),
                          comp("TrackPlaced", track=ref("WavySpline"), distance=14, lane=0, height=3.0)]),
        obj("Lights", children=[
            obj("Sun", [comp("Light", kind="Directional", colour="#FFF6EC", intensity=1.0)], rotation=(50, 30, 0),
                active=level["change"] == "LV1_ChangeCam" and level.get("light_swap") != "ChangeLight"),
            obj("DawnLight", [comp("Light", kind="Directional", colour="#FFC9B8", intensity=0.9)],
                rotation=(20, -40, 0), active=level["change"] != "LV1_ChangeCam" or level.get("light_swap") == "ChangeLight"),
            obj("Ambient", [comp("Light", kind="Ambient", colour="#E8E4FF", intensity=0.45)])]),
        obj("Ground", [mesh("Plane", level["ground"], size=[round(size[0], 1), 1, round(size[1], 1)])],
            position=(cx, -0.03, cz)),
        obj("WavySpline", [comp("Track", segments=segments, laneWidth=LANE_WIDTH, width=TRACK_WIDTH)],
            tag="WavySpline"),
        obj("Road", [comp("RoadRibbon", track=ref("WavySpline"), fromSide=-TRACK_WIDTH / 2, toSide=TRACK_WIDTH / 2,
                          lift=0.0, spacing=1.0),
                     mesh("None", level["road"], doubleSided=True)]),
        obj("CurbL", [comp("RoadRibbon", track=ref("WavySpline"), fromSide=-TRACK_WIDTH / 2 - 0.25,
                           toSide=-TRACK_WIDTH / 2, lift=0.04, spacing=1.0), mesh("None", "#FFFFFF", doubleSided=True)]),
        obj("CurbR", [comp("RoadRibbon", track=ref("WavySpline"), fromSide=TRACK_WIDTH / 2,
                           toSide=TRACK_WIDTH / 2 + 0.25, lift=0.04, spacing=1.0),
                      mesh("None", "#FFFFFF", doubleSided=True)]),
        runner_rig(level),
    ]
    pickup_objs = []
    for i, (d, lane, kind) in enumerate(pickups):
        height = 0.0 if kind == "slit" else (1.2 if KIND_TAG[kind] == "Fruit" else 1.1)
        pickup_objs.append(pickup_instance(i, d, lane, kind, height))
    children.append(obj("Pickups", children=pickup_objs))
    children.append(obj("Finish", children=stairs(finish, level["road"])))
    end = length
    children.append(princess(end))
    end_cam_pos = (2.6, 4.6, 0)
    children.append(placed("EndCamAnchor", finish + 19, 0, children=[
        obj("EndCam", [comp("Camera", viewAngle=55)], position=end_cam_pos,
            rotation=look_euler(end_cam_pos, (0, 1.2, -9)), active=False)]))
    win_cam_pos = (3.2, 3.8, 0)
    children.append(placed("WinCamAnchor", finish + 13, 0, children=[
        obj("WinCam", [comp("Camera", viewAngle=55)], position=win_cam_pos,
            rotation=look_euler((3.2, 3.8, 13), (0, 2.2, FINISH_TO_END + 0.8)), active=False)]))
    children.append(placed("FireworkPos", end, 0, height=7))
    children.append(obj("Scenery", children=decorations(level, length, finish, samples, rnd)))
    return obj(level["name"], [comp("LevelBehaviour")], children), pickups, finish


def viable_lanes(pickups, speed, allow_slits):
    """For each row, the lanes some whole plan (from lane 0 to past the last row) can be in there."""
    rows = rows_of(pickups)
    forward, lanes, prev_end = [], {0}, -100.0
    for row in rows:
        gap = row["start"] - prev_end
        lanes = {to for lane in lanes for to in (-1, 0, 1)
                 if gap >= room_needed(abs(to - lane), speed) and (allow_slits or "slit" not in contacts(row, to))}
        forward.append(lanes)
        prev_end = row["end"]
    viable = [set() for _ in rows]
    after = {-1, 0, 1}
    for i in range(len(rows) - 1, -1, -1):
        gap = rows[i + 1]["start"] - rows[i]["end"] if i + 1 < len(rows) else 1e9
        viable[i] = {lane for lane in forward[i]
                     if any(gap >= room_needed(abs(to - lane), speed) for to in after)}
        after = viable[i]
    return rows, viable


def first_dead_row(pickups, speed, allow_slits):
    """The distance of the first row no plan can reach a lane of, or None."""
    lanes, prev_end = {0}, -100.0
    for row in rows_of(pickups):
        gap = row["start"] - prev_end
        lanes = {to for lane in lanes for to in (-1, 0, 1)
                 if gap >= room_needed(abs(to - lane), speed) and (allow_slits or "slit" not in contacts(row, to))}
        if not lanes:
            return row["start"]
        prev_end = row["end"]
    return None


def unreachable_fruit(pickups, speed):
    """(distance, lane) of each fruit that no plan clear of the slits can take."""
    rows, viable = viable_lanes(pickups, speed, False)
    out = []
    for row, lanes in zip(rows, viable):
        for plane, kind in row["items"]:
            if KIND_TAG[kind] == "Fruit" and not any(abs(plane - lane) * LANE_WIDTH < 0.7 for lane in lanes):
                out.append((row["start"], plane))
    return out


def plan_problems(level, pickups):
    """Why the level's pickups cannot make the four ends; empty when they can."""
    speed = level["speed"]
    clean = reachable_scores(pickups, speed, False)
    lose = reachable_scores(pickups, speed, True)
    problems = []
    if not clean:
        dead = first_dead_row(pickups, speed, True)
        if dead is not None:
            problems.append("no plan gets past the row at %.0f: at a speed of %g the rows before it are too close "
                            "together to reach any lane of it in time" % (dead, speed))
        else:
            problems.append("no plan gets past the row at %.0f without a slit: every lane of it that can be "
                            "reached in time holds one" % first_dead_row(pickups, speed, False))
    elif max(clean) < 12:
        fruit = sum(1 for _, _, kind in pickups if KIND_TAG[kind] == "Fruit")
        missed = unreachable_fruit(pickups, speed)
        why = "no winning plan: a win needs a score of 12 or more without a slit, the best plan scores %d" % max(clean)
        why += " (%d fruit on the track" % fruit
        if missed:
            why += "; %d of them no plan clear of the slits can take: %s" % (
                len(missed), ", ".join("at %.0f in lane %+d" % (d, lane) for d, lane in missed))
        problems.append(why + ")")
    for gate, band, text in (("Step2", range(-1, 8), "7 or less"), ("Step4", (8, 9), "8 or 9"),
                             ("Step6", (10, 11), "10 or 11")):
        if not any(s in band for s in lose):
            problems.append("no plan that loses at %s: that needs a final score of %s, the plans reach %s" %
                            (gate, text, ", ".join(map(str, lose)) or "none"))
    return problems


def check_plan(level, pickups):
    problems = plan_problems(level, pickups)
    if problems:
        raise SystemExit("%s: %s" % (level["file"], "; ".join(problems)))
    return max(s for s in reachable_scores(pickups, level["speed"], False) if s >= 12)

# ---------------------------------------------------------------- writing


OUT = [ASSETS]  # where write() puts files: the repository's assets, or the folder given with --out


def write(path, data):
    full = os.path.join(OUT[0], path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


LEVEL_KEYS = {"file", "name", "speed", "mud", "change", "ground", "road", "segments", "recipe"}
OPTIONAL_KEYS = {"light_swap"}


def load_description(path, required, optional=frozenset()):
    """A level description from a JSON file: an object with exactly the `required` keys (and any of the
    `optional` ones), whose "file" is a plain name. Both generators read theirs through this."""
    try:
        with open(path, encoding="utf-8") as f:
            level = json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit("%s: cannot read the level description: %s" % (path, e))
    if not isinstance(level, dict):
        raise SystemExit("%s: the level description must be a JSON object" % path)
    missing = sorted(required - set(level))
    unknown = sorted(set(level) - required - optional)
    if missing or unknown:
        raise SystemExit("%s: %s" % (path, "; ".join(
            (["missing " + ", ".join(missing)] if missing else []) + (["unknown " + ", ".join(unknown)] if unknown else []))))
    if not isinstance(level["file"], str) or not level["file"] or "/" in level["file"] or "\\" in level["file"] \
            or level["file"].startswith("."):
        raise SystemExit("%s: file must be a plain name (the template becomes LevelPrefabs/<file>.json)" % path)
    return level


def read_description(path):
    """One level's description from a JSON file: an object with the keys of a LEVELS entry."""
    level = load_description(path, LEVEL_KEYS, OPTIONAL_KEYS)
    if level["change"] not in ("LV1_ChangeCam", "Ondisable"):
        raise SystemExit("%s: change must be LV1_ChangeCam or Ondisable, not %r" % (path, level["change"]))
    return level


def parse_arguments(what, argv):
    """The generators' command line: --out (sets OUT) and --level."""
    import argparse
    parser = argparse.ArgumentParser(description="Writes the %s levels' templates." % what)
    parser.add_argument("--out", help="the folder to write into (a --resources folder of the game); "
                                      "default: the repository's assets/")
    parser.add_argument("--level", help="a level description file (JSON, the keys of a LEVELS entry): build "
                                        "that one level only, as LevelPrefabs/<file>.json")
    args = parser.parse_args(argv)
    if args.out:
        OUT[0] = os.path.abspath(args.out)
    return args


def build_level(level):
    root, pickups, finish = make_level(level)
    write("LevelPrefabs/%s.json" % level["file"], root)
    best = max(reachable_scores(pickups, level["speed"], False))
    print("%s \"%s\": %.0f units, finish at %.0f, %d pickups, best clean score %d" %
          (level["file"], level["name"], finish + FINISH_TO_END, finish, len(pickups), best))


def main(argv=None):
    args = parse_arguments("runner", argv)
    if args.level:
        # The shared pickups, effects and animations come from the shipped assets behind a --resources
        # folder, so one level is one file.
        build_level(read_description(args.level))
        return 0
    for name, data in PREFABS.items():
        write("Prefabs/%s.json" % name, data)
    for name, clip in {**UNICORN_CLIPS, **PRINCESS_CLIPS}.items():
        c = {"name": name, "length": clip["length"], "loop": clip["loop"], "tracks": clip["tracks"]}
        if clip.get("events"):
            c["events"] = clip["events"]
        write("Animations/%s.json" % name, c)
    write("Animations/Unicorn.json", unicorn_controller(False))
    write("Animations/UnicornBig.json", unicorn_controller(True))
    write("Animations/Princess.json", PRINCESS_CONTROLLER)
    for level in LEVELS:
        build_level(level)
    return 0


if __name__ == "__main__":
    sys.exit(main())
