#!/usr/bin/env python3
"""Writes the dress-up levels' templates from short descriptions.

Writes assets/LevelPrefabs/Dress*.json (the levels), assets/Prefabs/Dress*.json (the dress-up unicorn
with every accessory object, the companions, the pickups, slits, walls, photo booth and effects) and
the animation controllers, clips and the carpet's blend-shape mesh they use (assets/Prefabs/DressAnim/).
The track, stairs, princess and scenery builders are those of the runner levels (tools/
make_runner_levels.py), so both kinds of level share one look. Run it from anywhere:
    python3 tools/make_dressup_levels.py
  --out DIR       write into DIR (a --resources folder of the game) instead of the repository's assets/
  --level FILE    build only the level FILE describes (a JSON object with the keys of a LEVELS entry)

A level is a track, a speed and rows of things across its three lanes at distances along it. Before
writing, every level is checked with the plan a player would follow (one lane per row, no walls):
it must be winnable (a score of 5 or more, clean at the top) and losable at each stair band (below 2,
exactly 2, 3 or 4, and 5 or more with mud left on).
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import make_runner_levels as rl  # noqa: E402  (the shared builders)

from make_runner_levels import (RAINBOW, MUD, MUD_DARK, GOLD, TEAR, EYE, obj, comp, ref, tpl, part, mesh,  # noqa
                                hexc, mix, look_euler, key, track, cycle, flag, placed, burst)

ASSETS = os.path.join(ROOT, "assets")
ANIM = "Prefabs/DressAnim/"
LANE_WIDTH = rl.LANE_WIDTH
TRACK_WIDTH = rl.TRACK_WIDTH
FINISH_TO_END = rl.FINISH_TO_END

# ---------------------------------------------------------------- the dress-up unicorn

COAT = (0.98, 0.95, 1.0)
PLAIN_MANE = (0.86, 0.78, 0.70)
PINK = (1.0, 0.55, 0.75)
DIRT = (0.55, 0.44, 0.33)
LEG_POS = {"LegFL": (-0.17, 0.55, 0.35), "LegFR": (0.17, 0.55, 0.35), "LegBL": (-0.17, 0.55, -0.35),
           "LegBR": (0.17, 0.55, -0.35)}
LEGS = list(LEG_POS)


def sphere(name, colour, position, radius, scale=None, rotation=None, active=True, segments=12, rings=8):
    return part(name, "Sphere", colour, position, rotation=rotation, scale=scale, active=active, radius=radius,
                segments=segments, rings=rings)


def bow_parts(colour, knot, droop=0.0):
    return [part("LoopL", "Cone", colour, (-0.1, 0, 0), rotation=(0, 0, 90 - droop), radius=0.08, height=0.16,
                 segments=8),
            part("LoopR", "Cone", colour, (0.1, 0, 0), rotation=(0, 0, -90 + droop), radius=0.08, height=0.16,
                 segments=8),
            sphere("Knot", knot, (0, 0, 0), 0.05)]


def mud_spots(spots, colour_a=MUD, colour_b=MUD_DARK):
    return [sphere("Spot%d" % i, colour_a if i % 2 else colour_b, p, s, scale=(1, 0.45, 1), segments=8, rings=5)
            for i, (p, s) in enumerate(spots)]


def clothes(dirty):
    cloth = DIRT if dirty else (0.74, 0.62, 1.0)
    trim = (0.45, 0.36, 0.28) if dirty else GOLD
    kids = [part("Blanket", "Box", cloth, (0, 0.31, -0.05), size=[0.7, 0.06, 0.85]),
            part("DrapeL", "Box", cloth, (-0.34, 0.12, -0.05), rotation=(0, 0, -8), size=[0.05, 0.36, 0.8]),
            part("DrapeR", "Box", cloth, (0.34, 0.12, -0.05), rotation=(0, 0, 8), size=[0.05, 0.36, 0.8]),
            part("TrimL", "Box", trim, (-0.36, -0.06, -0.05), size=[0.06, 0.05, 0.82]),
            part("TrimR", "Box", trim, (0.36, -0.06, -0.05), size=[0.06, 0.05, 0.82]),
            part("Collar", "Torus", trim, (0, 0.3, 0.4), rotation=(60, 0, 0), radius=0.2, tubeRadius=0.035,
                 segments=14, rings=6)]
    if dirty:
        kids += mud_spots([((0.2, 0.35, 0.1), 0.1), ((-0.15, 0.35, -0.25), 0.12), ((0.36, 0.05, 0.2), 0.08),
                           ((-0.36, 0.1, -0.3), 0.09)])
    else:
        kids.append(sphere("Brooch", PINK, (0, 0.36, 0.3), 0.06))
    return obj("DirtyClothes" if dirty else "Clothes", children=kids, active=False)


def shoes(dirty):
    colour = (0.42, 0.33, 0.25) if dirty else (1.0, 0.78, 0.86)
    kids = []
    for leg, pos in LEG_POS.items():
        bits = [part("Slipper", "Cylinder", colour, (0, -0.52, 0), radius=0.1, height=0.13, segments=10)]
        bits.append(sphere("Mud", MUD_DARK, (0.05, -0.47, 0.07), 0.04) if dirty else
                    sphere("Gem", GOLD, (0, -0.47, 0.09), 0.035))
        kids.append(obj("Shoe" + leg[3:], children=bits, position=pos))
    return obj("DirtyShoes" if dirty else "Shoes", children=kids, active=False)


def dress_unicorn():
    """The runner's unicorn: every accessory is an object of its own, off until dressed."""
    mane = [sphere("Lock%d" % i, PLAIN_MANE, (0, 0.52 - 0.09 * i, 0.52 - 0.11 * i), 0.1) for i in range(5)]
    new_mane = [sphere("Lock%d" % i, RAINBOW[i], (0, 0.55 - 0.09 * i, 0.5 - 0.11 * i), 0.13) for i in range(6)]
    new_mane += [sphere("Curl", RAINBOW[0], (0, 0.8, 0.56), 0.09), sphere("CurlTop", RAINBOW[4], (0, 0.74, 0.46), 0.1)]
    head = [
        sphere("Skull", COAT, (0, 0, 0), 0.2, scale=(1, 1, 1.25), segments=14, rings=10),
        sphere("Snout", (1.0, 0.93, 0.96), (0, -0.07, 0.2), 0.14),
        sphere("EyeL", EYE, (-0.12, 0.05, 0.13), 0.045, segments=8, rings=6),
        sphere("EyeR", EYE, (0.12, 0.05, 0.13), 0.045, segments=8, rings=6),
        sphere("CheekL", (1.0, 0.72, 0.82), (-0.13, -0.05, 0.17), 0.035, segments=8, rings=6),
        sphere("CheekR", (1.0, 0.72, 0.82), (0.13, -0.05, 0.17), 0.035, segments=8, rings=6),
        part("EarL", "Cone", COAT, (-0.09, 0.21, -0.04), radius=0.06, height=0.16, segments=8),
        part("EarR", "Cone", COAT, (0.09, 0.21, -0.04), radius=0.06, height=0.16, segments=8),
        part("Horn", "Cone", GOLD, (0, 0.27, 0.1), rotation=(28, 0, 0), radius=0.05, height=0.38, segments=10),
        # Sad until the run starts (the run start hides the "Tears"), and again after a loss.
        obj("Tears", tag="Tears", children=[
            sphere("TearL", TEAR, (-0.14, -0.05, 0.14), 0.04, scale=(1, 1.6, 1), segments=8, rings=6),
            sphere("TearR", TEAR, (0.14, -0.05, 0.14), 0.04, scale=(1, 1.6, 1), segments=8, rings=6)]),
        obj("Bow", children=bow_parts(PINK, (1.0, 0.85, 0.95)), position=(0, 0.2, -0.14), active=False),
        obj("DirtyBow", children=bow_parts(DIRT, MUD_DARK, droop=35), position=(0, 0.2, -0.14), active=False),
    ]
    wings = obj("Wings", children=[
        sphere("WingL", (0.86, 0.93, 1.0), (-0.3, 0.22, -0.05), 0.5, rotation=(0, 0, 35), scale=(0.1, 0.45, 0.9)),
        sphere("WingR", (0.86, 0.93, 1.0), (0.3, 0.22, -0.05), 0.5, rotation=(0, 0, -35), scale=(0.1, 0.45, 0.9))],
        active=False)
    body = [
        part("Torso", "Capsule", COAT, (0, 0, 0), rotation=(90, 0, 0), radius=0.32, height=1.15, segments=14, rings=5),
        sphere("Chest", COAT, (0, 0.05, 0.36), 0.31, segments=14, rings=10),
        part("Neck", "Cylinder", COAT, (0, 0.27, 0.48), rotation=(30, 0, 0), radius=0.14, height=0.5, segments=12),
        obj("Head", children=head, position=(0, 0.55, 0.7)),
        obj("OriginalHair", children=mane),
        obj("Hair", children=new_mane, active=False),
        wings,
        clothes(False),
        clothes(True),
        obj("Tail", children=[part("TailMesh", "Capsule", PLAIN_MANE, (0, -0.22, 0), radius=0.08, height=0.55,
                                   segments=10, rings=3)], position=(0, 0.12, -0.58), rotation=(-40, 0, 0)),
        obj("Mud", children=mud_spots([((-0.2, 0.22, 0.2), 0.22), ((0.24, 0.14, -0.2), 0.26), ((0.0, 0.3, -0.05), 0.2),
                                       ((0.1, -0.15, 0.4), 0.18), ((-0.15, -0.1, -0.45), 0.2)]), active=False),
    ]

    def leg(name):
        return obj(name, children=[part("LegMesh", "Cylinder", COAT, (0, -0.27, 0), radius=0.07, height=0.55,
                                        segments=10),
                                   part("Hoof", "Cylinder", (0.80, 0.72, 0.90), (0, -0.53, 0), radius=0.085,
                                        height=0.08, segments=10)], position=LEG_POS[name])

    return obj("DressUnicorn", [comp("Animator", controller=ANIM + "DressUnicorn"), comp("UnicornAnim")],
               [obj("Body", children=body, position=(0, 0.78, 0))] + [leg(n) for n in LEGS] +
               [shoes(False), shoes(True)], tag="Unicorn1")


# ---------------------------------------------------------------- companions


COMPANIONS = {1: ((0.70, 0.95, 0.84), (0.40, 0.80, 0.65)), 2: ((1.0, 0.86, 0.72), (1.0, 0.60, 0.45)),
              3: ((0.76, 0.88, 1.0), (0.52, 0.62, 1.0))}


def demand_icon(kind):
    """A little picture of what the companion wants, inside its thought cloud (each level shows its own)."""
    return dict(demand_shape(kind), name="Icon" + kind, active=False)


def demand_shape(kind):
    if kind == "Bow":
        return obj("Icon", children=bow_parts(PINK, (1.0, 0.85, 0.95)), scale=(1.6, 1.6, 1.6))
    if kind == "Shoes":
        return obj("Icon", children=[part("Slipper", "Cylinder", (1.0, 0.78, 0.86), (-0.08, 0, 0), radius=0.07,
                                          height=0.09, segments=10),
                                     part("Slipper2", "Cylinder", (1.0, 0.78, 0.86), (0.08, 0, 0), radius=0.07,
                                          height=0.09, segments=10)], scale=(1.6, 1.6, 1.6))
    if kind == "Hair":
        return obj("Icon", children=[sphere("Lock%d" % i, RAINBOW[i], (-0.12 + 0.06 * i, 0.02 * (i % 2), 0), 0.05)
                                     for i in range(5)], scale=(1.6, 1.6, 1.6))
    if kind == "Wings":
        return obj("Icon", children=[sphere("WingL", (0.86, 0.93, 1.0), (-0.07, 0, 0), 0.12, scale=(0.3, 1, 0.6)),
                                     sphere("WingR", (0.86, 0.93, 1.0), (0.07, 0, 0), 0.12, scale=(0.3, 1, 0.6))],
                   scale=(1.6, 1.6, 1.6))
    return obj("Icon", children=[part("Dress", "Cone", (0.74, 0.62, 1.0), (0, 0, 0), radius=0.1, height=0.2,
                                      segments=10)], scale=(1.6, 1.6, 1.6))


def companion_prefab(number):
    coat, mane = COMPANIONS[number]
    head = [sphere("Skull", coat, (0, 0, 0), 0.2, scale=(1, 1, 1.25), segments=14, rings=10),
            sphere("Snout", mix(coat, (1, 1, 1), 0.4), (0, -0.07, 0.2), 0.14),
            sphere("EyeL", EYE, (-0.12, 0.05, 0.13), 0.045, segments=8, rings=6),
            sphere("EyeR", EYE, (0.12, 0.05, 0.13), 0.045, segments=8, rings=6),
            part("EarL", "Cone", coat, (-0.09, 0.21, -0.04), radius=0.06, height=0.16, segments=8),
            part("EarR", "Cone", coat, (0.09, 0.21, -0.04), radius=0.06, height=0.16, segments=8),
            part("Horn", "Cone", (1.0, 0.9, 0.6), (0, 0.27, 0.1), rotation=(28, 0, 0), radius=0.045, height=0.3,
                 segments=10)]
    body = [part("Torso", "Capsule", coat, (0, 0, 0), rotation=(90, 0, 0), radius=0.3, height=1.05, segments=14, rings=5),
            sphere("Chest", coat, (0, 0.05, 0.34), 0.29, segments=14, rings=10),
            part("Neck", "Cylinder", coat, (0, 0.27, 0.46), rotation=(30, 0, 0), radius=0.13, height=0.48, segments=12),
            obj("Head", children=head, position=(0, 0.53, 0.67)),
            obj("Mane", children=[sphere("Lock%d" % i, mane, (0, 0.5 - 0.09 * i, 0.5 - 0.11 * i), 0.1)
                                  for i in range(4)]),
            obj("Tail", children=[part("TailMesh", "Capsule", mane, (0, -0.2, 0), radius=0.07, height=0.5, segments=10,
                                       rings=3)], position=(0, 0.1, -0.55), rotation=(-40, 0, 0))]
    legs = [obj(n, children=[part("LegMesh", "Cylinder", coat, (0, -0.27, 0), radius=0.065, height=0.55, segments=10),
                             part("Hoof", "Cylinder", mane, (0, -0.53, 0), radius=0.08, height=0.08, segments=10)],
                position=LEG_POS[n]) for n in LEGS]
    cloud = obj("DemandCloud", children=[
        sphere("Puff%d" % i, (1, 1, 1), p, r, segments=10, rings=6) for i, (p, r) in
        enumerate([((0, 0, 0), 0.32), ((-0.3, -0.05, 0), 0.24), ((0.3, -0.05, 0), 0.24), ((0.15, 0.18, 0), 0.22),
                   ((-0.15, 0.18, 0), 0.2)])] + [
        sphere("Dot1", (1, 1, 1), (-0.18, -0.42, 0), 0.08, segments=8, rings=6),
        sphere("Dot2", (1, 1, 1), (-0.28, -0.6, 0), 0.05, segments=8, rings=6),
        obj("IconSpot", children=[demand_icon(k) for k in sorted(CLEAN)], position=(0, 0.02, -0.3))],
        position=(0.2, 2.05, 0.3))
    return obj("Companion%d" % number,
               [comp("Animator", controller=ANIM + "DressCompanion")],
               [obj("Body", children=body, position=(0, 0.78, 0))] + legs + [cloud], scale=(0.8, 0.8, 0.8))


# ---------------------------------------------------------------- pickups and hazards


ACCESSORY_LOOKS = {
    "Wings": lambda dirty: [sphere("WingL", (0.86, 0.93, 1.0), (-0.16, 0, 0), 0.3, rotation=(0, 0, 30),
                                   scale=(0.12, 0.55, 0.8)),
                            sphere("WingR", (0.86, 0.93, 1.0), (0.16, 0, 0), 0.3, rotation=(0, 0, -30),
                                   scale=(0.12, 0.55, 0.8)),
                            sphere("Sparkle", GOLD, (0, 0.05, 0), 0.06)],
    "Hair": lambda dirty: [sphere("Lock%d" % i, RAINBOW[i], (-0.2 + 0.08 * i, 0.04 * (i % 2), 0), 0.09)
                           for i in range(6)] + [sphere("Curl", RAINBOW[0], (0, 0.14, 0), 0.08)],
    "Bow": lambda dirty: [obj("Shape", children=bow_parts(DIRT if dirty else PINK, MUD_DARK if dirty else
                                                          (1.0, 0.85, 0.95), droop=35 if dirty else 0),
                              scale=(1.8, 1.8, 1.8))],
    "Clothes": lambda dirty: [part("Dress", "Cone", DIRT if dirty else (0.74, 0.62, 1.0), (0, -0.05, 0), radius=0.24,
                                   height=0.42, segments=12),
                              sphere("Top", DIRT if dirty else (0.74, 0.62, 1.0), (0, 0.2, 0), 0.1),
                              part("Trim", "Torus", (0.45, 0.36, 0.28) if dirty else GOLD, (0, -0.24, 0),
                                   radius=0.22, tubeRadius=0.025, segments=14, rings=6)],
    "Shoes": lambda dirty: [part("SlipperL", "Cylinder", (0.42, 0.33, 0.25) if dirty else (1.0, 0.78, 0.86),
                                 (-0.12, 0, 0), radius=0.11, height=0.14, segments=10),
                            part("SlipperR", "Cylinder", (0.42, 0.33, 0.25) if dirty else (1.0, 0.78, 0.86),
                                 (0.12, 0, 0), radius=0.11, height=0.14, segments=10),
                            sphere("Gem", MUD_DARK if dirty else GOLD, (0, 0.09, 0), 0.04)],
}


def pickup_prefab(kind, dirty):
    looks = ACCESSORY_LOOKS[kind](dirty)
    if dirty:
        # Mud on it and a dull, buzzing look: a few flies circling.
        looks += mud_spots([((0.1, 0.12, 0.1), 0.06), ((-0.12, -0.05, 0.08), 0.05)])
        looks += [sphere("Fly%d" % i, (0.2, 0.2, 0.22), (0.3 * math.cos(i * 2.1), 0.25, 0.3 * math.sin(i * 2.1)),
                         0.03, segments=6, rings=4) for i in range(3)]
    else:
        looks.append(part("Halo", "Torus", (1.0, 0.96, 0.75), (0, -0.3, 0), radius=0.34, tubeRadius=0.02,
                          segments=18, rings=4, shading="Unlit"))
    tag = ("Dirty" if dirty else "") + kind
    return obj(tag, [comp("TrackPlaced"), comp("PropMotion", propOffsetY=[0, 0.35, 0]),
                     comp("BoxCollider", size=[0.6, 0.6, 0.6], isTrigger=True)], looks, tag=tag)


def slit_prefab():
    return obj("Slit", [comp("TrackPlaced"), comp("BoxCollider", center=[0, 0.15, 0], size=[1.0, 0.4, 0.9],
                                                  isTrigger=True)],
               [part("Puddle", "Cylinder", MUD, (0, 0.01, 0), scale=(1, 1, 0.85), radius=0.52, height=0.03, segments=18),
                part("Splat", "Sphere", MUD_DARK, (0.2, 0.03, 0.15), scale=(1, 0.25, 1), radius=0.16, segments=10,
                     rings=6),
                part("Bubble", "Sphere", (0.58, 0.75, 0.40), (-0.1, 0.05, -0.2), radius=0.06, segments=8, rings=6)],
               tag="Slit")


def lava_slit_prefab():
    """A slit across the whole track beside a companion: lava until the companion lies a carpet over it."""
    lava = obj("LavaBoiling", [comp("ParticleSystem", looping=True, duration=1.0, rate=14, lifetime=[0.5, 0.9],
                                    speed=[0.4, 0.9], size=[0.12, 0.26], spreadAngle=20, emitRadius=1.6,
                                    gravity=0.2, startColours=["#FF8A3D", "#FFB14A", "#FF5E3A"],
                                    sizeOverLife=[0.6, 1.0, 0.2], seed=5)], rotation=(-90, 0, 0))
    carpet = obj("Carpet", [comp("BlendShapeDisplay", mesh={"asset": ANIM + "Carpet"}, weights=[100],
                                 colour="#FFFFFF", shading="Flat", doubleSided=True)], position=(0, 0.06, -0.7),
                 active=False)
    return obj("LavaSlit", [comp("TrackPlaced"), comp("BoxCollider", center=[0, 0.15, 0],
                                                      size=[TRACK_WIDTH, 0.4, 1.2], isTrigger=True)],
               [part("Pit", "Box", (0.95, 0.36, 0.22), (0, 0.01, 0), size=[TRACK_WIDTH - 0.1, 0.04, 1.2], shading="Unlit"),
                part("RimL", "Box", (0.45, 0.30, 0.25), (0, 0.03, 0.62), size=[TRACK_WIDTH, 0.06, 0.08]),
                part("RimR", "Box", (0.45, 0.30, 0.25), (0, 0.03, -0.62), size=[TRACK_WIDTH, 0.06, 0.08]),
                lava, carpet], tag="Slit")


def wall_prefab():
    stripes = [part("Stripe%d" % i, "Box", (1, 1, 1) if i % 2 else (1.0, 0.55, 0.70), (0, 0.2 + 0.3 * i, 0),
                    size=[1.1, 0.3, 0.35]) for i in range(6)]
    return obj("Wall", [comp("TrackPlaced"), comp("BoxCollider", center=[0, 0.9, 0], size=[1.0, 1.8, 0.4],
                                                  isTrigger=True)],
               stripes + [sphere("Top", GOLD, (0, 2.0, 0), 0.12)], tag="Wall")


def meet_zone_prefab(number):
    return obj("MeetZone%d" % number, [comp("TrackPlaced"), comp("BoxCollider", center=[0, 1.0, 0],
                                                                 size=[TRACK_WIDTH + 0.4, 2.0, 0.6], isTrigger=True)],
               tag="RetinueUnicorn%d" % number)


def photo_booth_prefab():
    post = (1.0, 0.9, 0.95)
    flowers = [sphere("Flower%d" % i, RAINBOW[i % 6], (-2.2 + 0.55 * i, 3.3 + 0.1 * (i % 2), 0), 0.14)
               for i in range(9)]
    return obj("PhotoBooth", [comp("TrackPlaced")], [
        part("PostL", "Cylinder", post, (-2.3, 1.6, 0), radius=0.13, height=3.2, segments=10),
        part("PostR", "Cylinder", post, (2.3, 1.6, 0), radius=0.13, height=3.2, segments=10),
        part("Beam", "Box", (1.0, 0.72, 0.85), (0, 3.2, 0), size=[4.8, 0.25, 0.3]),
        obj("CameraBox", children=[part("Case", "Box", (0.3, 0.3, 0.35), (0, 0, 0), size=[0.5, 0.35, 0.3]),
                                   part("Lens", "Cylinder", (0.6, 0.75, 0.95), (0, 0, 0.2), rotation=(90, 0, 0),
                                        radius=0.1, height=0.14, segments=12),
                                   part("Flash", "Box", (1, 1, 0.85), (0.15, 0.22, 0), size=[0.14, 0.08, 0.1],
                                        shading="Unlit")], position=(0, 2.8, 0.25), rotation=(0, 180, 0)),
        obj("TakePhoto", [comp("BoxCollider", center=[0, 1.5, 0], size=[TRACK_WIDTH + 0.4, 3.0, 0.4], isTrigger=True)],
            tag="TakePhoto")] + flowers)


def photo_prop():
    """A sign on the track in front of the photo camera, taken away for the picture."""
    return obj("PhotoProp", children=[part("Stand", "Cylinder", (0.95, 0.9, 0.85), (0, 0.5, 0), radius=0.05,
                                           height=1.0, segments=6),
                                      part("Board", "Box", (1.0, 0.85, 0.5), (0, 1.15, 0), size=[0.9, 0.5, 0.06]),
                                      sphere("Smile", (1.0, 0.45, 0.6), (0, 1.15, 0.04), 0.12, scale=(1, 0.5, 0.3))])


PREFABS = {
    "DressWings": pickup_prefab("Wings", False),
    "DressHair": pickup_prefab("Hair", False),
    "DressBow": pickup_prefab("Bow", False),
    "DressDirtyBow": pickup_prefab("Bow", True),
    "DressClothes": pickup_prefab("Clothes", False),
    "DressDirtyClothes": pickup_prefab("Clothes", True),
    "DressShoes": pickup_prefab("Shoes", False),
    "DressDirtyShoes": pickup_prefab("Shoes", True),
    "DressSlit": slit_prefab(),
    "DressLavaSlit": lava_slit_prefab(),
    "DressWall": wall_prefab(),
    "DressMeetZone1": meet_zone_prefab(1),
    "DressMeetZone2": meet_zone_prefab(2),
    "DressMeetZone3": meet_zone_prefab(3),
    "DressPhotoBooth": photo_booth_prefab(),
    "DressUnicorn": dress_unicorn(),
    # The same sounds as the runner's upgrade and mud effects, through the sound switch.
    "DressUpgradeFX": burst("DressUpgradeFX", [hexc(c) for c in RAINBOW] + ["#FFFFFF", "#FFD6EC"], 50, [2.5, 5],
                            [0.1, 0.24], [0.7, 1.1], gravity=0.15, drag=1.0, seconds=2.0, sfx=4),
    "DressMudExplodeFX": burst("DressMudExplodeFX", [hexc(MUD), hexc(MUD_DARK), "#8A6A48", "#9BE07A"], 26, [3, 5],
                               [0.12, 0.25], [0.5, 0.8], gravity=1.0, spread=55, rotation=(-90, 0, 0), sfx=3),
}
KIND_PREFAB = {"Wings": "DressWings", "Hair": "DressHair", "Bow": "DressBow", "DirtyBow": "DressDirtyBow",
               "Clothes": "DressClothes", "DirtyClothes": "DressDirtyClothes", "Shoes": "DressShoes",
               "DirtyShoes": "DressDirtyShoes", "Slit": "DressSlit", "Wall": "DressWall"}
CLEAN = {"Wings", "Hair", "Bow", "Clothes", "Shoes"}
DIRTY = {"DirtyBow", "DirtyClothes", "DirtyShoes"}

# ---------------------------------------------------------------- animation: controllers, clips, the carpet


def legs_swing(length, swing, shoes_too=True):
    out = []
    for leg in LEGS:
        sign = 1 if leg in ("LegFL", "LegBR") else -1
        values = [(swing * sign, 0, 0), (-swing * sign, 0, 0)]
        out.append(cycle(leg, "rotation", values, length))
        if shoes_too:
            for group in ("Shoes", "DirtyShoes"):
                out.append(cycle("%s/Shoe%s" % (group, leg[3:]), "rotation", values, length))
    return out


def legs_hold(front, back, length, shoes_too=True):
    out = []
    for leg in LEGS:
        v = (front if leg.startswith("LegF") else back, 0, 0)
        paths = [leg] + (["%s/Shoe%s" % (g, leg[3:]) for g in ("Shoes", "DirtyShoes")] if shoes_too else [])
        out += [track(p, "rotation", [key(0, v), key(length, v)]) for p in paths]
    return out


flaps = rl.wings  # the runner unicorn's wing beat, on the same part paths


DRESS_CLIPS = {
    "DressIdle": dict(length=2.0, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.78, 0), (0, 0.81, 0)], 2.0),
        cycle("Body/Head", "rotation", [(6, 0, 0), (12, 0, 0)], 2.0),
        cycle("Body/Tail", "rotation", [(-40, 0, -12), (-40, 0, 12)], 2.0)] + legs_hold(0, 0, 2.0) +
        flaps(2.0, 35, 30)),
    "DressRun": dict(length=0.5, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.78, 0), (0, 0.9, 0)], 0.5),
        cycle("Body/Head", "rotation", [(-8, 0, 0), (5, 0, 0)], 0.5),
        cycle("Body/Tail", "rotation", [(-60, 0, 0), (-30, 0, 0)], 0.5)] + legs_swing(0.5, 32) + flaps(0.5, 40, 25)),
    "DressHappy": dict(length=0.9, loop=False, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.3, (0, 1.4, 0)), key(0.6, (0, 0.78, 0)),
                                   key(0.9, (0, 0.78, 0))]),
        track("Body", "rotation", [key(0, (0, 0, 0)), key(0.3, (0, 0, 0)), key(0.6, (0, 360, 0)), key(0.9, (0, 360, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(0.3, (-25, 0, 0)), key(0.9, (0, 0, 0))])] +
        legs_hold(-30, 30, 0.9) + flaps(0.2, 65, 10), events=[{"time": 0.9, "method": "OffHappy"}]),
    "DressSlip": dict(length=0.8, loop=False, tracks=[
        track("Body", "rotation", [key(0, (0, 0, 0)), key(0.2, (0, 0, 22)), key(0.4, (0, 0, -22)), key(0.6, (0, 0, 10)),
                                   key(0.8, (0, 0, 0))]),
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.3, (0, 0.6, 0)), key(0.8, (0, 0.78, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(0.3, (20, 0, 0)), key(0.8, (0, 0, 0))])] +
        legs_hold(-25, 25, 0.8), events=[{"time": 0.8, "method": "OffSlip"}]),
    "DressWin": dict(length=0.8, loop=True, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.3, (0, 1.3, 0)), key(0.6, (0, 0.78, 0)),
                                   key(0.8, (0, 0.78, 0))]),
        cycle("Body/Head", "rotation", [(-20, 0, 0), (-5, 0, 0)], 0.8)] + legs_hold(-20, 20, 0.8) + flaps(0.4, 70, 10)),
    "DressDead": dict(length=1.2, loop=False, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(1.2, (0, 0.42, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(1.2, (32, 0, 0))]),
        track("Body/Tail", "rotation", [key(0, (-40, 0, 0)), key(1.2, (-5, 0, 0))])] +
        [t for leg in LEGS for t in
         [track(p, "rotation", [key(0, (0, 0, 0)), key(1.2, ((80 if leg.startswith("LegF") else -80), 0, 0))])
          for p in [leg, "Shoes/Shoe" + leg[3:], "DirtyShoes/Shoe" + leg[3:]]]]),
    "CompanionIdle": dict(length=2.4, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.78, 0), (0, 0.8, 0)], 2.4),
        cycle("Body/Head", "rotation", [(0, -10, 0), (8, 10, 0)], 2.4),
        cycle("DemandCloud", "position", [(0.2, 2.05, 0.3), (0.2, 2.2, 0.3)], 2.4)] + legs_hold(0, 0, 2.4, False)),
    "CompanionRun": dict(length=0.45, loop=True, tracks=[
        cycle("Body", "position", [(0, 0.78, 0), (0, 0.9, 0)], 0.45),
        cycle("Body/Tail", "rotation", [(-60, 0, 0), (-30, 0, 0)], 0.45)] + legs_swing(0.45, 34, False)),
    "CompanionLay": dict(length=0.6, loop=False, tracks=[
        track("Body", "position", [key(0, (0, 0.78, 0)), key(0.6, (0, 0.34, 0))]),
        track("Body/Head", "rotation", [key(0, (0, 0, 0)), key(0.6, (15, 0, 0))])] +
        [track(leg, "rotation", [key(0, (0, 0, 0)), key(0.6, ((-90 if leg.startswith("LegF") else 90), 0, 0))])
         for leg in LEGS]),
}


def dress_controller():
    calm = [flag("isDead", False), flag("isWin", False)]
    tr = [{"fromAny": True, "to": "Dead", "conditions": [flag("isDead", True)]},
          {"fromAny": True, "to": "Win", "conditions": [flag("isWin", True), flag("isDead", False)]},
          {"fromAny": True, "to": "Slip", "conditions": [flag("isSlip", True)] + calm},
          {"fromAny": True, "to": "Happy", "conditions": [flag("isHappy", True), flag("isSlip", False)] + calm}]
    for frm, cond in (("Happy", flag("isHappy", False)), ("Slip", flag("isSlip", False))):
        tr += [{"from": frm, "to": "Run", "conditions": [cond, flag("isRun", True)]},
               {"from": frm, "to": "Idle", "conditions": [cond]}]
    tr += [{"from": "Idle", "to": "Run", "conditions": [flag("isRun", True)]},
           {"from": "Run", "to": "Idle", "conditions": [flag("isRun", False)]}]
    return {"flags": {f: False for f in ["isRun", "isHappy", "isSlip", "isWin", "isDead"]}, "entry": "Idle",
            "states": [{"name": s, "clip": ANIM + "Dress" + s} for s in ["Idle", "Run", "Happy", "Slip", "Win", "Dead"]],
            "transitions": tr}


COMPANION_CONTROLLER = {
    "flags": {"isRun": False, "isLay": False}, "entry": "Idle",
    "states": [{"name": s, "clip": ANIM + "Companion" + s} for s in ["Idle", "Run", "Lay"]],
    "transitions": [{"fromAny": True, "to": "Lay", "conditions": [flag("isLay", True)]},
                    {"from": "Idle", "to": "Run", "conditions": [flag("isRun", True), flag("isLay", False)]},
                    {"from": "Run", "to": "Idle", "conditions": [flag("isRun", False)]}]}


def carpet_mesh():
    """A runner carpet 3.6 wide and 1.6 long in strips; its blend shape "Rolled" rolls it up at the far end."""
    width, length, strips = 3.6, 1.6, 16
    positions, colours, rolled, indices = [], [], [], []
    radius = 0.18
    for i in range(strips + 1):
        z = length * i / strips
        # Rolled up: the strip is wound around a roll of `radius` sitting at the near edge.
        angle = z / radius
        rz = radius * math.sin(angle)
        ry = radius - radius * math.cos(angle)
        for x in (-width / 2, width / 2):
            positions.append([x, 0.0, round(z, 4)])
            rolled.append([0.0, round(ry, 4), round(rz - z, 4)])
            colours.append("#E8374F" if i in (0, strips) else ("#FFD34D" if i in (1, strips - 1) else "#F25A72"))
    for i in range(strips):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        indices += [a, c, b, b, c, d]
    return {"positions": positions, "colours": colours, "indices": indices,
            "blendShapes": [{"name": "Rolled", "positions": rolled}]}

# ---------------------------------------------------------------- levels


LEVELS = [
    dict(file="DressLevel1", name="Royal Parade", speed=7.0, slow=3.0,
         ground=(0.80, 0.93, 0.78), road=(1.0, 0.90, 0.95),
         segments=[{"type": "straight", "length": 40}, {"type": "sbend", "length": 35, "offset": 4},
                   {"type": "straight", "length": 30}, {"type": "arc", "radius": 40, "angle": 45, "turn": "left"},
                   {"type": "straight", "length": 20}, {"type": "arc", "radius": 40, "angle": 45, "turn": "right"},
                   {"type": "straight", "length": 50}],
         conditions={1: "Bow", 2: "Shoes", 3: "Hair"},
         rows=[
             (16, [(-1, "DirtyBow"), (0, "Wings"), (1, "DirtyShoes")]),
             (28, [(-1, "Slit"), (1, "Hair", "cond3")]),
             (40, [(-1, "Wall"), (0, "Wall")]),
             (52, [(-1, "Bow", "cond1"), (1, "DirtyClothes")]),
             (64, "meet1"),
             (84, [(-1, "Clothes"), (0, "Slit"), (1, "DirtyBow")]),
             (98, "photo"),
             (114, [(-1, "Shoes", "cond2"), (0, "DirtyShoes"), (1, "Wall")]),
             (126, "meet2"),
             (146, [(0, "Wall"), (1, "Wall")]),
             (158, [(-1, "DirtyClothes"), (0, "Hair"), (1, "Slit")]),
             (170, "meet3"),
             (184, [(-1, "Slit"), (0, "Bow"), (1, "DirtyShoes")]),
             (198, [(-1, "Slit"), (1, "Wings")]),
         ]),
    dict(file="DressLevel2", name="Glitter Gala", speed=7.5, slow=3.0,
         ground=(0.90, 0.84, 0.98), road=(0.93, 0.97, 1.0),
         segments=[{"type": "straight", "length": 35}, {"type": "arc", "radius": 45, "angle": 45, "turn": "right"},
                   {"type": "straight", "length": 25}, {"type": "sbend", "length": 35, "offset": -5},
                   {"type": "arc", "radius": 45, "angle": 45, "turn": "left"}, {"type": "straight", "length": 20},
                   {"type": "sbend", "length": 30, "offset": 4}, {"type": "straight", "length": 21}],
         conditions={1: "Clothes", 2: "Wings", 3: "Shoes"},
         rows=[
             (16, [(-1, "Hair"), (0, "DirtyClothes"), (1, "Slit")]),
             (28, [(-1, "Clothes", "cond1"), (1, "Wall")]),
             (40, "meet1"),
             (60, [(-1, "DirtyShoes"), (0, "Wall"), (1, "Bow")]),
             (72, "photo"),
             (88, [(-1, "Wall"), (0, "Wings", "cond2"), (1, "DirtyBow")]),
             (100, "meet2"),
             (120, [(-1, "Slit"), (0, "DirtyBow"), (1, "Shoes", "cond3")]),
             (132, [(-1, "Wall"), (1, "Wall")]),
             (144, "meet3"),
             (158, [(-1, "Bow"), (0, "Slit"), (1, "DirtyClothes")]),
             (170, "photo"),
             (186, [(-1, "Hair"), (0, "DirtyShoes"), (1, "Slit")]),
             (200, [(-1, "Slit"), (0, "Clothes")]),
         ]),
]


def pickup(name, d, lane, kind, height=None):
    if height is None:
        height = 0.0 if kind in ("Slit", "Wall") else 1.2
    return {"template": "Prefabs/" + KIND_PREFAB[kind], "name": name,
            "overrides": {"": {"TrackPlaced": {"track": ref("WavySpline"), "distance": round(d, 3),
                                               "lane": lane, "height": height}}}}


def nested(template, name, d, lane=0.0, height=0.0, extra=None):
    o = {"template": template, "name": name,
         "overrides": {"": {"TrackPlaced": {"track": ref("WavySpline"), "distance": round(d, 3), "lane": lane,
                                            "height": height}}}}
    if extra:
        o["overrides"].update(extra)
    return o


def photo_distance(d, level):
    """Near `d`, where the runner's first contact with the photo trigger overlaps it by half a frame's run
    at 60 frames a second. The run stops at that contact; an overlap of next to nothing could be lost to
    rounding while the runner is pulled sideways, and the next run forward would touch it again."""
    step = level["speed"] / 60.0
    reach = 0.2 + 0.5  # half the trigger's depth and half the runner's
    k = math.floor((d - reach) / step)
    return (k + 0.5) * step + reach


def companion_group(level, number, d, side):
    """Companion `number` beside the track at `d`, its meeting zone across the track and, for 1 and 2, the
    lava slit ahead of it that it covers with a carpet where it lies down (its spot)."""
    out = [nested("Prefabs/DressMeetZone%d" % number, "MeetZone%d" % number, d)]
    wants = level["conditions"][number]
    stand = placed("Companion%dSpot" % number, d + 2.0, side * 2.9, face=True,
                   children=[{"template": "Prefabs/DressCompanion%d" % number, "name": "RetinueUnicorn%d" % number,
                              "rotation": [0, -90 * side, 0],
                              "overrides": {"DemandCloud/IconSpot/Icon" + wants: {"active": True}}}])
    out.append(stand)
    if number in (1, 2):
        slit_d = d + 10.0
        out.append(nested("Prefabs/DressLavaSlit", "Slit%d" % number, slit_d))
        out.append(placed("RetinuePos%d" % number, slit_d, 0.0))
    return out, wants


def dress_rig(level):
    """Follow (the path follower) with the runner, its unicorn, the cameras that ride along and markers."""
    first_cam_pos = (1.6, 1.5, 3.6)
    first_cam = obj("FirstCam", [comp("Camera", viewAngle=50),
                                 comp("LV1_ChangeCam", followCam=ref("Follow/FollowCam"))],
                    position=first_cam_pos, rotation=look_euler(first_cam_pos, (0, 0.9, 0)), tag="FirstCam")
    follow_cam_pos = (0, 3.0, -5.2)
    photo_cam_pos = (0.6, 1.7, 4.6)
    player = obj("Player", [
        comp("UR_Lv2_PlayeController", **controller_fields(level)),
        comp("SlideController", widthLimit=rl.WIDTH_LIMIT, speed=0.4),
        comp("MovingBody"),
        comp("BoxCollider", center=[0, 0.6, 0], size=[0.8, 1.2, 1.0])],
        [obj("Model", children=[{"template": "Prefabs/DressUnicorn", "name": "DressUnicorn"}]),
         rl.green_gas(), obj("FxPos", position=(0, 1.3, 0.4)), obj("MudExplodePos", position=(0, 0.1, 0.3))],
        tag="Player")
    return obj("Follow", [comp("PathFollower", track=ref("WavySpline"), speed=0, distance=0)], [
        player,
        obj("StepTargetPos"),
        obj("EndPos"),
        obj("TurnAround", rotation=(0, 180, 0)),
        obj("RetinueParent"),
        obj("RetinuePosition", children=[obj("RetinuePos3", position=(1.3, 0, -1.6))]),
        first_cam,
        obj("FollowCam", [comp("Camera", viewAngle=55), rl.camera_clearance()], position=follow_cam_pos,
            rotation=look_euler(follow_cam_pos, (0, 1.0, 3.0)), active=False),
        obj("PhotoCam", [comp("Camera", viewAngle=45)], position=photo_cam_pos,
            rotation=look_euler(photo_cam_pos, (0, 1.0, 0)), active=False),
    ], tag="Follow")


def controller_fields(level):
    u = "Follow/Player/Model/DressUnicorn/"
    f = {
        "self": ref("Follow/Player"), "playerUnicorn": ref(u[:-1]), "tears": ref(u + "Body/Head/Tears"),
        "mud": ref(u + "Body/Mud"), "originalHair": ref(u + "Body/OriginalHair"), "hair": ref(u + "Body/Hair"),
        "shoes": ref(u + "Shoes"), "dirtyShoes": ref(u + "DirtyShoes"), "wings": ref(u + "Body/Wings"),
        "bow": ref(u + "Body/Head/Bow"), "dirtyBow": ref(u + "Body/Head/DirtyBow"),
        "clothes": ref(u + "Body/Clothes"), "dirtyClothes": ref(u + "Body/DirtyClothes"),
        "wavySpline": ref("WavySpline"), "fatherFollow": ref("Follow"),
        "playerOriginalMoveSpeed": level["speed"], "playerSlowMoveSpeed": level["slow"],
        "fxPos": ref("Follow/Player/FxPos"), "mudExplodePos": ref("Follow/Player/MudExplodePos"),
        "upgradeFX": tpl("Prefabs/DressUpgradeFX"), "mudExplodeFX": tpl("Prefabs/DressMudExplodeFX"),
        "greenGasFX": ref("Follow/Player/GreenGas"),
        "stepTargetPos": ref("Follow/StepTargetPos"), "stepSpeed": 2.5,
        "followCam": ref("Follow/FollowCam"), "endCam": ref("EndCamAnchor/EndCam"),
        "winCam": ref("WinCamAnchor/WinCam"),
        "princess": ref("PrincessSpot/Princess"),
        "princessTears": ref("PrincessSpot/Princess/Figure/PrincessTears"),
        "turnAround": ref("Follow/TurnAround"), "endPos": ref("Follow/EndPos"),
        "prop": ref("Props/PhotoProp0"), "virtalRenderCam": ref("Follow/PhotoCam"),
        "light1": ref("Lights/PhotoLight"), "light2": ref("Lights/Sun"),
        "retinueParent": ref("Follow/RetinueParent"), "retinuePosition": ref("Follow/RetinuePosition"),
        "retinueSpeed": 3.0,
        "retinuePos3": ref("Follow/RetinuePosition/RetinuePos3"),
    }
    for n in (1, 2, 3):
        c = "Companions/Companion%dSpot/RetinueUnicorn%d" % (n, n)
        f["retinueUnicorn%d" % n] = ref(c)
        f["demandCloud%d" % n] = ref(c + "/DemandCloud")
        f["ru%dFollowCondition" % n] = ref("Pickups/Condition%d" % n)
    for n in (1, 2):
        f["retinuePos%d" % n] = ref("Companions/RetinuePos%d" % n)
        f["slit%d" % n] = ref("Companions/Slit%d" % n)
        f["lavaBoiling%d" % n] = ref("Companions/Slit%d/LavaBoiling" % n)
        f["carpet%d" % n] = ref("Companions/Slit%d/Carpet" % n)
    return f


def make_level(level):
    samples = rl.walk(level["segments"])
    length = samples[-1][0]
    finish = length - FINISH_TO_END
    last_row = max(d for d, _ in level["rows"])
    if last_row > finish - 8:
        raise SystemExit("%s: the last row at %.0f is too near the finish at %.0f" % (level["file"], last_row, finish))
    check_plan(level)

    seed = [sum(map(ord, level["file"]))]

    def rnd():
        seed[0] = (seed[0] * 1103515245 + 12345) % (2 ** 31)
        return seed[0] / 2 ** 31

    xs = [s[1] for s in samples]
    zs = [s[2] for s in samples]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    size = (max(xs) - min(xs) + 80, max(zs) - min(zs) + 80)

    pickups, companions, booths, props = [], [], [], []
    counter = {}
    photos = 0
    sides = {1: 1, 2: -1, 3: -1}
    for d, row in level["rows"]:
        if row == "photo":
            booths.append(nested("Prefabs/DressPhotoBooth", "PhotoBooth%d" % photos, photo_distance(d, level)))
            if photos == 0:  # the controller hides one prop, at the first stop
                props.append(placed("PhotoProp%d" % photos, d + 3.0, 0.0, children=[photo_prop()]))
            photos += 1
            continue
        if isinstance(row, str) and row.startswith("meet"):
            n = int(row[4:])
            objs, _ = companion_group(level, n, d, sides[n])
            companions += objs
            continue
        for item in row:
            lane, kind = item[0], item[1]
            if len(item) > 2:
                name = "Condition" + item[2][4:]
            else:
                counter[kind] = counter.get(kind, 0) + 1
                name = "%s%02d" % (kind, counter[kind])
            pickups.append(pickup(name, d, lane, kind))

    children = [
        obj("LevelName", [comp("SetLevelNameText"), comp("Text3D", colour="#B47FFF", size=1.1, outline="#3E2270E0", fitWidth=0.9),
                          comp("TrackPlaced", track=ref("WavySpline"), distance=9, lane=0, height=3.4)]),
        obj("Lights", children=[
            obj("Sun", [comp("Light", kind="Directional", colour="#FFF6EC", intensity=1.0)], rotation=(50, 30, 0)),
            obj("PhotoLight", [comp("Light", kind="Directional", colour="#FFE9F4", intensity=1.35)],
                rotation=(25, 160, 0), active=False),
            obj("Ambient", [comp("Light", kind="Ambient", colour="#ECE4FF", intensity=0.5)])]),
        obj("Ground", [mesh("Plane", level["ground"], size=[round(size[0], 1), 1, round(size[1], 1)])],
            position=(cx, -0.03, cz)),
        obj("WavySpline", [comp("Track", segments=level["segments"], laneWidth=LANE_WIDTH, width=TRACK_WIDTH)],
            tag="WavySpline"),
        obj("Road", [comp("RoadRibbon", track=ref("WavySpline"), fromSide=-TRACK_WIDTH / 2, toSide=TRACK_WIDTH / 2,
                          lift=0.0, spacing=1.0), mesh("None", level["road"], doubleSided=True)]),
        obj("CurbL", [comp("RoadRibbon", track=ref("WavySpline"), fromSide=-TRACK_WIDTH / 2 - 0.25,
                           toSide=-TRACK_WIDTH / 2, lift=0.04, spacing=1.0), mesh("None", "#FFD6EC", doubleSided=True)]),
        obj("CurbR", [comp("RoadRibbon", track=ref("WavySpline"), fromSide=TRACK_WIDTH / 2,
                           toSide=TRACK_WIDTH / 2 + 0.25, lift=0.04, spacing=1.0),
                      mesh("None", "#FFD6EC", doubleSided=True)]),
        dress_rig(level),
        obj("Pickups", children=pickups),
        obj("Companions", children=companions),
        obj("PhotoBooths", children=booths),
        obj("Props", children=props),
        # The runner's gates show the runner's scores: the dress-up stairs go without them.
        obj("Finish", children=rl.stairs(finish, level["road"], gate_scores={})),
        # Straight ahead of the runner's stopping place: the companions are handed to her there.
        rl.princess(length, beside=False),
    ]
    end_cam_pos = (2.6, 4.6, 0)
    children.append(placed("EndCamAnchor", finish + 19, 0, children=[
        obj("EndCam", [comp("Camera", viewAngle=55)], position=end_cam_pos,
            rotation=look_euler(end_cam_pos, (0, 1.2, -9)), active=False)]))
    win_cam_pos = (3.2, 3.8, 0)
    children.append(placed("WinCamAnchor", finish + 13, 0, children=[
        obj("WinCam", [comp("Camera", viewAngle=55)], position=win_cam_pos,
            rotation=look_euler((3.2, 3.8, 13), (0, 2.2, FINISH_TO_END + 0.8)), active=False)]))
    children.append(placed("FireworkPos", length, 0, height=7))
    children.append(obj("Scenery", children=rl.decorations(level, length, finish, samples, rnd)))
    return obj(level["name"], [comp("LevelBehaviour")], children), finish

# ---------------------------------------------------------------- the plan check (as the autoplay bot plans)


def outcome(score, muddy):
    if score < 2:
        return "Step2"
    if score == 2:
        return "Step4"
    if score in (3, 4) or muddy:
        return "Step6"
    return "won"


def reachable(level):
    """Every (outcome, score) a plan of one lane per row can reach, walls avoided."""
    states = {(0, False, False, False)}  # (score, muddy, condition 1 taken, condition 2 taken)
    for d, row in level["rows"]:
        nxt = set()
        for score, muddy, c1, c2 in states:
            if row == "photo" or row == "meet3":
                nxt.add((score, muddy, c1, c2))
                continue
            if row in ("meet1", "meet2"):
                covered = c1 if row == "meet1" else c2
                nxt.add((score, muddy, c1, c2) if covered else (score - 1, True, c1, c2))
                continue
            by_lane = {lane: (kind, len(item) > 2 and item[2]) for item in row for lane, kind in [item[:2]]}
            for lane in (-1, 0, 1):
                kind, cond = by_lane.get(lane, (None, None))
                s, m, a, b = score, muddy, c1, c2
                if kind == "Wall":
                    continue
                if kind in CLEAN:
                    s, m = s + 1, False
                    a = a or cond == "cond1"
                    b = b or cond == "cond2"
                elif kind in DIRTY:
                    s -= 1
                elif kind == "Slit":
                    s, m = s - 1, True
                nxt.add((s, m, a, b))
        states = nxt
    return {(outcome(s, m), s) for s, m, _, _ in states}


BANDS = (("Step2", "a score below 2"), ("Step4", "a score of exactly 2"), ("Step6", "a score of 3 or 4, clean"),
         ("won", "a score of 5 or more, clean"))


def plan_problems(level):
    """Why no one-lane-per-row plan reaches each end of the stairs; empty when every end is reached."""
    ends = reachable(level)
    scores = sorted({s for _, s in ends})
    clean_items = sum(1 for _, row in level["rows"] if isinstance(row, list) for item in row if item[1] in CLEAN)
    walled = [d for d, row in level["rows"] if isinstance(row, list) and
              all(any(item[0] == lane and item[1] == "Wall" for item in row) for lane in (-1, 0, 1))]
    if walled:
        return ["the row at %s has a wall in every lane: no plan gets past it" %
                ", ".join("%.0f" % d for d in walled)]
    problems = []
    for band, needs in BANDS:
        if any(e == band for e, _ in ends):
            continue
        what = "no plan that wins" if band == "won" else "no plan that ends at " + band
        reached = ", ".join("%d (%s)" % (sc, e) for e, sc in sorted(ends, key=lambda x: x[1]))
        why = "%s: that needs %s at the stairs; the plans end with %s" % (what, needs, reached)
        if band == "won":
            why += "; the track has %d clean item(s) and each dirty one, slit or uncovered meeting costs one" % clean_items
        problems.append(why)
    if not any(e == "Step6" and sc >= 5 for e, sc in ends):
        best = max(scores) if scores else 0
        problems.append("no plan that loses at Step6 with mud on: that needs a score of 5 or more with a slit "
                        "(or an uncovered meeting) after the last clean item; the best score any plan makes is %d" % best)
    return problems


def check_plan(level):
    problems = plan_problems(level)
    if problems:
        raise SystemExit("%s: %s" % (level["file"], "; ".join(problems)))


# ---------------------------------------------------------------- the flash and the photo frame


def ui(name, anchor_min, anchor_max, size, position, colour, children=None, active=True, rotation=None):
    o = {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": [0.5, 0.5],
                                      "sizeDelta": list(size), "anchoredPosition": list(position)}},
        {"type": "UiImage", "fields": {"color": colour, "raycastTarget": False}}]}
    if rotation is not None:
        o["rotation"] = [0, 0, rotation]
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def photo_panels():
    """The in-level flash (a white screen) and the photo frame (a pastel border with gold corners)."""
    flash = ui("FlashLight", (0, 0), (1, 1), (0, 0), (0, 0), "#FFFFFFF0", active=False)
    border = "#FFB8D6"
    edges = [ui("Top", (0, 1), (1, 1), (0, 120), (0, -60), border),
             ui("Bottom", (0, 0), (1, 0), (0, 220), (0, 110), border),
             ui("Left", (0, 0), (0, 1), (70, 0), (35, 0), border),
             ui("Right", (1, 0), (1, 1), (70, 0), (-35, 0), border),
             ui("InnerTop", (0, 1), (1, 1), (-140, 10), (0, -125), "#FFD95A"),
             ui("InnerBottom", (0, 0), (1, 0), (-140, 10), (0, 225), "#FFD95A"),
             ui("InnerLeft", (0, 0), (0, 1), (10, -350), (75, 45), "#FFD95A"),
             ui("InnerRight", (1, 0), (1, 1), (10, -350), (-75, 45), "#FFD95A")]
    corners = [ui("Corner%d" % i, a, a, (90, 90), off, "#FFC93A", rotation=45)
               for i, (a, off) in enumerate([((0, 1), (70, -120)), ((1, 1), (-70, -120)), ((0, 0), (70, 220)),
                                             ((1, 0), (-70, 220))])]
    dots = [ui("Heart%d" % i, (0.5, 0), (0.5, 0), (46, 46), (-220 + 110 * i, 110), hexc(RAINBOW[i]), rotation=45)
            for i in range(5)]
    frame = ui("PhotoFrame", (0, 0), (1, 1), (0, 0), (0, 0), "#00000000", children=edges + corners + dots,
               active=False)
    return [flash, frame]


def merge_panels():
    """Puts the two panels under the in-level UI of the Main scene (the object with UIManagerNew, which
    finds them by name among its children) and the haptics switch under "[UI]", replacing earlier copies
    and leaving everything else."""
    path = os.path.join(OUT[0], "Scenes", "Main.json")
    if not os.path.exists(path):
        path = os.path.join(ASSETS, "Scenes", "Main.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    path = os.path.join(OUT[0], "Scenes", "Main.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    holders = [o for o in scene["objects"] if any(c.get("type") == "UIManagerNew" for c in o.get("components", []))]
    if len(holders) != 1:
        raise SystemExit("Scenes/Main: expected one root object with UIManagerNew, found %d" % len(holders))
    panels = photo_panels()
    names = {p["name"] for p in panels}
    kids = [k for k in holders[0].get("children", []) if k.get("name") not in names]
    holders[0]["children"] = kids + panels
    # The haptics switch reads the stored "VibratorEnable" when it is created, at the start of the game.
    roots = [o for o in scene["objects"] if o.get("name") == "[UI]"]
    if len(roots) != 1:
        raise SystemExit("Scenes/Main: expected one root object named [UI], found %d" % len(roots))
    switch = {"name": "VibratorManager", "components": [{"type": "VibratorManager"}]}
    roots[0]["children"] = [k for k in roots[0].get("children", []) if k.get("name") != "VibratorManager"] + [switch]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")

# ---------------------------------------------------------------- writing


OUT = rl.OUT  # where write() puts files: the repository's assets, or the folder given with --out
write = rl.write


LEVEL_KEYS = {"file", "name", "speed", "slow", "ground", "road", "segments", "conditions", "rows"}


def read_description(path):
    """One level's description from a JSON file: an object with the keys of a LEVELS entry; rows as
    [distance, row] pairs, a row a list of [lane, kind] or [lane, kind, "condN"] items, or a word."""
    level = rl.load_description(path, LEVEL_KEYS)
    # JSON keys are text and pairs are lists: back to the table's forms.
    level["conditions"] = {int(k): v for k, v in level["conditions"].items()}
    level["rows"] = [(d, [tuple(item) for item in row] if isinstance(row, list) else row) for d, row in level["rows"]]
    return level


def build_level(level):
    root, finish = make_level(level)
    write("LevelPrefabs/%s.json" % level["file"], root)
    scores = sorted(s for e, s in reachable(level) if e == "won")
    print("%s \"%s\": finish at %.0f, best clean score %d" % (level["file"], level["name"], finish, scores[-1]))


def main(argv=None):
    args = rl.parse_arguments("dress-up", argv)
    if args.level:
        # The dress-up unicorn, companions, pickups and panels come from the shipped assets behind a
        # --resources folder, so one level is one file.
        build_level(read_description(args.level))
        return 0
    for name, data in PREFABS.items():
        write("Prefabs/%s.json" % name, data)
    for n in (1, 2, 3):
        write("Prefabs/DressCompanion%d.json" % n, companion_prefab(n))
    for name, clip in DRESS_CLIPS.items():
        c = {"name": name, "length": clip["length"], "loop": clip["loop"], "tracks": clip["tracks"]}
        if clip.get("events"):
            c["events"] = clip["events"]
        write(ANIM + name + ".json", c)
    write(ANIM + "DressUnicorn.json", dress_controller())
    write(ANIM + "DressCompanion.json", COMPANION_CONTROLLER)
    write(ANIM + "Carpet.json", carpet_mesh())
    merge_panels()
    for level in LEVELS:
        build_level(level)
    return 0


if __name__ == "__main__":
    sys.exit(main())
