#!/usr/bin/env python3
"""Writes the shipped levels (assets/levels/level_NN.json) and the game scene's level list from a short
description of each course: the table at the bottom of this file.

A course is a straight lane. Its stages come one after another; each ends at a target (how many people it
needs) followed by a move gate (how many moves it grants). Pieces stand in a stage at a distance before
its target, so a piece written "spikes -2 -6" stands 2 left of the lane's middle, 6 before the target
(the stage camera sees roughly the last 14 units before the target). The last stretch holds one or two
dye doors, each with an optional enemy group behind it, an optional jump pad and the reward box.

Pieces (x across the lane, dz along it measured back from the stage's target, all in units):
  spikes X DZ                  a patch of spikes (hazard layer): breaks people, spills a held ball
  island X DZ W L              a block in the lane (wall layer): people go round it, balls stop growing
  narrow W DZ0 DZ1             side walls that narrow the lane to width W between DZ0 and DZ1
  funnel W DZ0 DZ1             slanted side walls from the full lane at DZ0 to width W at DZ1
  cheer DZ                     a cheer zone: confetti when the crowd walks in
  pusher DZ NEED               a pusher block; its barrier 3 units ahead opens after NEED people pushed
  spinner X DZ [DEG]           a bar spinning about the up axis (hazard layer), DEG per second
  turnstile X DZ               a four-armed turnstile that shoves people (60 degrees per second)
  orbit X DZ                   a spiked ball circling a post (hazard layer)
  trap DZ0 DZ1                 a bouncing mace between two overhead rails at DZ0 and DZ1

Run: tools/levels/generate_levels.py   (writes every level and the list in assets/scenes/game.json)
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
TEMPLATE_WIDTH = 7.6  # the course templates are made for a lane this wide
# A cleared target drives this far to its move gate. Close enough that the gate's sign, lowered into the
# gate's frame, stays below the HUD's top band (the level label and the moves counter) in the stage view.
GATE_AHEAD = 5
SIGN_HEIGHT = 2.0
# A wide lane's big crowd pushes its target a long way before it is full: its gate stands far off, in
# view below the HUD's top band, and the next stage's labels are above the screen.
WIDE_GATE_AHEAD = 28
# The content check wants a person at least 12 px tall and a target's digits at least 24 px at every
# stage camera on a 540 x 960 phone: a wide lane's stage camera looks at its target from 44 units away,
# down at 50 degrees (a person stands about 13 px tall there, and the lane's whole width is in view),
# and its targets' labels are half as big again as the templates'.
WIDE_CAMERA_HEIGHT = 33.7
WIDE_CAMERA_BACK = 28.3
WIDE_CAMERA_PITCH = 50
WIDE_TARGET_LABEL_SIZE = 2.4
# Seen from that height a gate's sign of the templates' size (0.8) is a few pixels high: a wide lane's sign
# is three times as big, and stands in the gate's frame.
WIDE_SIGN_SIZE = 2.4
WIDE_SIGN_HEIGHT = 0.6
# The reward box expects the people dyed by the time the last target's `timer` fires (counted from the
# start of its drive), and it fixes that count when the first of them runs in; it closes without opening
# once at most one registered person is left on the way. A course that pays its box therefore counts
# before the crowd reaches the first door: nobody is expected and the box opens at its first judgement.
# A wide lane's crowd of several hundred takes about nine seconds to pass its dye door, which stands
# just past the last gate and the box far beyond it; its last target counts after LAST_TIMER seconds,
# when the crowd is still on its way to the door (about ten seconds after the drive starts).
LAST_TIMER = 3.0
WIDE_DOOR_AFTER_GATE = 5
WIDE_BOX_AFTER_DOOR = 51
WIDE_ENEMIES_AFTER_DOOR = 25
WIDE_JUMP_BEFORE_BOX = 8
WIDE_BOX_SCALE = 1.75
# After a clear, input stays off for INPUT_BACK seconds while the crowd left from the stage walks on at
# WALK_SPEED. The content check wants every hazard of the next stage beyond the farthest it gets: from
# the cleared target's front, crept on by a tenth of a unit and a frame's worth for every person it
# needed (never past its gate), plus the walk and a person's reach. A stage whose hazards would stand
# nearer is made longer, at its near end, off the stage camera.
INPUT_BACK = 6.0
WALK_SPEED = 4.0
PERSON_REACH = 0.5
CREEP_PER_PERSON = 0.1 + 1 / 60
# How far back from its position each hazard piece reaches along the lane (its sweep when it moves).
HAZARD_BACK = {"spikes": 0.8, "spinner": 1.72, "orbit": 2.42}


def fmt(doc):
    s = json.dumps(doc, indent=2)
    # short numeric lists on one line
    s = re.sub(r'\[\s*([-\d.e,\s]+?)\s*\]',
               lambda m: '[' + ', '.join(x.strip() for x in m.group(1).split(',')) + ']', s)
    return s + "\n"


def r(v):
    return round(v, 3)


def inst(name, tmpl, pos, **extra):
    d = {"name": name, "template": "templates/course/" + tmpl + ".json", "position": [r(p) for p in pos]}
    d.update(extra)
    return d


def cam(name, pos, rot):
    return {"name": name, "active": False, "position": [r(p) for p in pos], "rotation": rot,
            "components": [{"type": "VirtualCamera", "fieldOfView": 60}]}


def wall_box(name, x, z, sx, sz, yaw=0.0):
    node = inst(name, "wall", [x, 0, z], scale=[r(sx / 0.5), 1, r(sz)])
    if yaw:
        node["rotation"] = [0, r(yaw), 0]
    return node


class Course:
    """Builds one level object from its description."""

    def __init__(self, width):
        self.width = width
        self.k = width / TEMPLATE_WIDTH  # how much wider than the templates
        self.nodes = []
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def wide(self, name, tmpl, pos, **extra):
        """A lane-wide piece without labels: scaled across the lane."""
        if self.k != 1:
            extra.setdefault("scale", [r(self.k), 1, 1])
        return inst(name, tmpl, pos, **extra)

    def piece(self, words, target_z):
        kind, args = words[0], [float(w) for w in words[1:]]
        at = lambda dz: target_z + dz
        half = self.width / 2
        if kind == "spikes":
            x, dz = args
            self.nodes.append(inst(self.name("Spikes"), "hazard", [x, 0, at(dz)]))
        elif kind == "island":
            x, dz, w, l = args
            self.nodes.append(wall_box(self.name("Island"), x, at(dz), w, l))
        elif kind == "narrow":
            w, dz0, dz1 = args
            length = dz1 - dz0
            for side in (-1, 1):
                self.nodes.append(wall_box(self.name("Narrow"), side * (w / 2 + 0.25), at((dz0 + dz1) / 2),
                                           0.5, length))
        elif kind == "funnel":
            w, dz0, dz1 = args
            dx = half - w / 2
            length = math.hypot(dx, dz1 - dz0)
            yaw = math.degrees(math.atan2(dx, dz1 - dz0))
            for side in (-1, 1):
                x = side * ((half + w / 2) / 2 + 0.25)
                self.nodes.append(wall_box(self.name("Funnel"), x, at((dz0 + dz1) / 2), 0.5, length,
                                           -side * yaw))
        elif kind == "cheer":
            (dz,) = args
            self.nodes.append(self.wide(self.name("Cheer"), "cheer_zone", [0, 0, at(dz)]))
        elif kind == "pusher":
            dz, need = args
            need = int(need)
            extra = {"components": [{"type": "PushBehavior", "needPeople": need}],
                     "overrides": {"Label": {"components": [{"type": "TextMesh", "text": str(need)}]}}}
            if self.k != 1:
                extra["overrides"]["Barrier"] = {"scale": [r(self.k), 1, 1]}
            self.nodes.append(inst(self.name("Pusher"), "pusher", [0, 0, at(dz)], **extra))
        elif kind == "spinner":
            x, dz = args[:2]
            extra = {"components": [{"type": "obstacleRotation", "angle": args[2]}]} if len(args) > 2 else {}
            self.nodes.append(inst(self.name("Spinner"), "spinner", [x, 0, at(dz)], **extra))
        elif kind == "turnstile":
            x, dz = args
            self.nodes.append(inst(self.name("Turnstile"), "turnstile", [x, 0, at(dz)]))
        elif kind == "orbit":
            x, dz = args
            self.nodes.append(inst(self.name("Orbit"), "orbit_trap", [x, 0, at(dz)]))
        elif kind == "trap":
            dz0, dz1 = args
            self.nodes.append(self.wide(self.name("Rail"), "trap_rail", [0, 0, at(dz0)]))
            self.nodes.append(self.wide(self.name("Rail"), "trap_rail", [0, 0, at(dz1)]))
            self.nodes.append(inst(self.name("Trap"), "bouncing_trap", [-half / 2, 0, at((dz0 + dz1) / 2)]))
        else:
            raise SystemExit(f"unknown piece '{kind}' in '{' '.join(words)}'")


def labelled(course, name, tmpl, z, component, label, text, block=None, collider=None, label_at=None,
             label_size=None):
    """A lane-wide piece with a label: its collider and block widen, its label keeps its shape."""
    overrides = {label: {"components": [{"type": "TextMesh", "text": text}]}}
    if label_size:
        overrides[label]["components"][0]["size"] = label_size
    if label_at:
        overrides[label]["position"] = label_at
    components = [component]
    if course.k != 1 and block:
        overrides[block[0]] = {"scale": [r(block[1] * course.k)] + block[2:]}
        components.append({"type": "BoxCollider", "size": [r(collider[0] * course.k)] + collider[1:]})
    return inst(name, tmpl, [0, 0, z], components=components, overrides=overrides)


def hazard_back(pieces):
    """The farthest back (as dz from the stage's target) any hazard among `pieces` reaches, or None."""
    backs = []
    for words in [p.split() for p in pieces.split(";") if p.strip()]:
        kind, args = words[0], [float(w) for w in words[1:]]
        if kind in HAZARD_BACK:
            backs.append(args[1] - HAZARD_BACK[kind])
        elif kind == "trap":  # the mace flies between its rails
            backs.append(min(args) - 0.15)
    return min(backs) if backs else None


def tutorial():
    """Level 1's teaching layer: the pointer hand follows the finger, the arrow shows the crowd's way."""
    # Under the HUD canvas (order 0): the result panels, "GET READY" and the banners draw over the
    # hand and the arrow, which draw over the world.
    return {"name": "Tutorial", "rect": True, "components": [{"type": "Canvas", "sortingOrder": -1}],
            "children": [
                # between the press area and the target, pointing up the lane (the sprite points right)
                {"name": "Arrow", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -60],
                 "rotation": [0, 0, 90], "sizeDelta": [170, 170],
                 "components": [{"type": "Image", "sprite": "sprites/arrow", "raycastTarget": False,
                                 "color": [1, 1, 1, 0.9]},
                                {"type": "Arrow"}]},
                # the ball the hand's show of a hold grows under its finger
                {"name": "HoldBall", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [40, -600], "sizeDelta": [230, 230],
                 "components": [{"type": "Image", "sprite": "sprites/soft_dot", "raycastTarget": False,
                                 "color": [0.35, 0.6, 1, 0]}]},
                {"name": "Hand", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.3, 0.9],
                 "anchoredPosition": [0, -300], "sizeDelta": [190, 190],
                 "components": [{"type": "Image", "sprite": "sprites/hand", "raycastTarget": False},
                                {"type": "HandFollow"},
                                {"type": "HoldDemo", "ball": "Tutorial/HoldBall", "at": [40, -600]}]}]}


def level(number, moves, stages, last, width=TEMPLATE_WIDTH, teach=False, theme="meadow"):
    """stages: list of (length, need, gate moves, pieces); last: the last stretch's description."""
    course = Course(width)
    k = course.k
    start = -8.0
    cameras, grounds, course_nodes = [], [], []

    # The stages, one after another. A wide lane's crowd pushes hard: its targets are deeper, so that the
    # pile does not squeeze people through.
    target_depth = 2.4 if k > 1 else 0.8
    g0 = start
    targets = []
    reach = None  # how far the crowd of the stage before walks while input is off
    for i, (length, need, gate, pieces) in enumerate(stages):
        if reach is not None:
            back = hazard_back(pieces)
            if back is not None:
                length = max(length, math.ceil(reach - back - g0 - 3 + 0.5))
        t = g0 + length + 3
        targets.append(t)
        # Each arrival lets a target creep forward a tenth of a unit: a wide lane's big crowd pushes its
        # target farther before it is full, so its gate stands farther off (needs there stay within what
        # the content check's creep rule lets the gate's distance take, about 200).
        ahead = GATE_AHEAD if k == 1 else WIDE_GATE_AHEAD
        grounds.append((g0, t - 3))
        # A stage camera frames its play surface with the target about a third from the top, below the
        # HUD's top bar; a wider lane is seen from higher up and more steeply, with the target half way
        # down, so that its far gate shows below the HUD and the labels of the stages before and after
        # stay off it.
        if k > 1:
            cameras.append(cam(f"Stage{i}", [0, WIDE_CAMERA_HEIGHT, t - WIDE_CAMERA_BACK], [WIDE_CAMERA_PITCH, 0, 0]))
        else:
            cameras.append(cam(f"Stage{i}", [0, 15, t - 17], [50, 0, 0]))
        targe = {"type": "Targe", "needPeopleNumber": need}
        if last.get("count_early") and i == len(stages) - 1:
            targe["timer"] = LAST_TIMER
        course_nodes.append(labelled(course, f"Target{i}", "target", t, targe, "Label", str(need),
                                     ["Block", TEMPLATE_WIDTH, 1.4, target_depth], [TEMPLATE_WIDTH, 1.4, target_depth],
                                     label_size=None if k == 1 else WIDE_TARGET_LABEL_SIZE))
        # The last gate only stops the cleared target: it grants nothing, so its sign stays blank.
        sign = f"+{gate} MOVES" if gate else ""
        course_nodes.append(labelled(course, f"Gate{i}", "gate", t + ahead,
                                     {"type": "AddPointNumber", "addNumber": gate}, "Sign", sign,
                                     ["Frame", 8, 3.2, 1], [TEMPLATE_WIDTH, 3, 0.6],
                                     [0, SIGN_HEIGHT if k == 1 else WIDE_SIGN_HEIGHT, 0],
                                     None if k == 1 else WIDE_SIGN_SIZE))
        if i + 1 < len(stages):
            course_nodes.append(course.wide(f"Entrance{i + 1}", "entrance", [0, 0, t + ahead + 1.5]))
        for piece in [p.split() for p in pieces.split(";") if p.strip()]:
            course.piece(piece, t)
        g0 = t + ahead + 2
        front = min(t + target_depth / 2 + need * CREEP_PER_PERSON, t + ahead + 0.3)
        reach = front + WALK_SPEED * INPUT_BACK + PERSON_REACH

    # The last stretch: dye doors, each with its enemy group behind, a jump pad, the reward box.
    # The box expects the people dyed by the time the last target has driven five seconds (LAST_TIMER
    # where the course counts early); the door stands farther than the crowd walks in that time, so
    # nobody is expected, the box opens at its first judgement and the crowd pours in while it opens. A
    # wide lane's door is near the gate (see WIDE_DOOR_AFTER_GATE), its box, enemies and jump pad far
    # beyond.
    doors = last.get("doors", [5])
    z = targets[-1] + ahead + (WIDE_DOOR_AFTER_GATE if k > 1 else 18)
    grounds.append((g0, z - 2))
    first_door = z
    for i, enemies in enumerate(doors):
        door = {"type": "DyeDoor"}
        if enemies:
            door["enemyContainer"] = f"Course/Enemies{i + 1}"
        material = ["materials/person_orange", "materials/person_purple"][i % 2]
        door["material"] = material
        extra = {"components": [door]}
        if i % 2:
            extra["overrides"] = {"Curtain": {"components": [{"type": "MeshRenderer",
                                                              "material": "materials/dye_purple"}]}}
        course_nodes.append(course.wide(f"DyeDoor{i + 1}", "dye_door", [0, 0, z], **extra))
        is_last = i == len(doors) - 1
        box_z = z + (WIDE_BOX_AFTER_DOOR if k > 1 else 24)
        if last.get("jump") and is_last:
            course_nodes.append(course.wide("JumpPad", "jump_pad",
                                            [0, 0, box_z - WIDE_JUMP_BEFORE_BOX if k > 1 else z + 3]))
        if enemies:
            course_nodes.append(enemy_group(f"Enemies{i + 1}", [0, 0, z + (WIDE_ENEMIES_AFTER_DOOR if k > 1 and is_last
                                                                           else 8)], enemies, width))
        if not is_last:
            z += 12
    end = box_z + 2
    # A wide lane's box is bigger: it shows among the big crowd, which pours in across a wider front.
    box_scale = {"scale": [WIDE_BOX_SCALE] * 3} if k > 1 else {}
    course_nodes.append(inst("RewardBox", "reward_box", [0, 0, end - 2], **box_scale))
    cameras.append(last_stretch_camera(len(stages), first_door + 6 * (len(last["doors"]) - 1), first_door,
                                       end - 2, k))
    cameras.append(overview_camera(start, end, k))

    ground_nodes = []
    for i, (a, b) in enumerate(grounds):
        g = inst(f"Ground{i}", "ground", [0, 0, (a + b) / 2], scale=[r(k), 1, r(b - a)])
        if i > 0:
            g["components"] = [{"type": "BoxCollider", "enabled": False}]
        ground_nodes.append(g)

    length_z = end - start + 8
    mid = (start + end) / 2
    floor = {"name": "Floor", "position": [0, -0.28, r(mid)], "scale": [r(width + 0.6), 0.5, r(length_z)],
             "components": [{"type": "MeshRenderer", "mesh": "meshes/box", "material": "materials/ground",
                             "color": [0.86, 0.89, 0.95, 1]},
                            {"type": "BoxCollider"}]}
    walls = [inst("WallLeft", "wall", [-(width / 2 + 0.25), 0, mid], scale=[1, 1, r(length_z)]),
             inst("WallRight", "wall", [width / 2 + 0.25, 0, mid], scale=[1, 1, r(length_z)])]
    children = [
        {"name": "Cameras", "children": cameras},
        {"name": "Grounds", "children": ground_nodes},
        {"name": "Course", "children": [floor] + walls + course_nodes + course.nodes},
        {"name": "Targets", "children": [{"name": "End", "position": [0, 0, r(end)]}]},
    ]
    if teach:
        children.append(tutorial())
    return {
        "name": f"Level_{number:02d}",
        "components": [{
            "type": "LevelItem",
            "pointNumber": moves,
            "cameraContainer": [f"Cameras/{c['name']}" for c in cameras],
            "targeContainer": ["Targets/End"],
            "GroundContainer": [f"Grounds/{g['name']}" for g in ground_nodes],
        }, {"type": "CourseTheme", "theme": theme}],
        "children": children,
    }


def overview_camera(start, end, k):
    """The overview shown while the level loads: the whole course from the near end of its first ground
    (at the screen's bottom) to the reward box, which stands below the HUD's pills (the top sixth of a
    phone's screen) so that no far label hides under them. The lowest camera that does both looking down
    at 50 degrees or more."""
    back = 10 * k
    tan_half = math.tan(math.radians(30))
    for height in [h * 0.5 for h in range(20, 4000)]:
        # the pitch that puts the near end at the screen's bottom edge (y -0.92 of the half-height)
        near = math.atan2(height, back)
        pitch = near - math.atan(0.92 * tan_half)
        far = math.atan2(height - 2.5, end + 2 - (start - back))
        if math.degrees(pitch) >= 50 and math.tan(pitch - far) / tan_half <= 0.6:
            return cam("Overview", [0, height, start - back], [r(math.degrees(pitch)), 0, 0])
    raise SystemExit("no overview camera shows the whole course")


def last_stretch_camera(index, door_z, first_door, box_z, k):
    """The last stretch's camera: the dye door, the enemies and the reward box below the HUD (with two
    doors, `door_z` is half way between them). It follows the dyed crowd from the first door to the box,
    so that the box fills a good part of the screen at the end."""
    if k > 1:
        c = cam(f"Stage{index}", [0, 15.2 * k, door_z - 12.2 * k + 12], [47, 0, 0])
    else:
        c = cam(f"Stage{index}", [0, 17, door_z - 14], [37, 0, 0])
    # A wide lane's crowd is big and its people have grown at every stage: the camera ends higher and
    # farther back, so that the box shows with the crowd pouring into it rather than the nearest people.
    end_position, end_rotation = ([0, 18, r(box_z - 18)], [48, 0, 0]) if k > 1 else ([0, 7.5, r(box_z - 9)], [40, 0, 0])
    c["components"].append({"type": "CrowdFollowCamera", "fromZ": r(first_door - 2), "toZ": r(box_z - 2),
                            "endPosition": end_position, "endRotation": end_rotation})
    return c


def enemy_group(name, pos, count, width):
    """An enemy group of `count` in rows of up to five across the lane."""
    node = inst(name, "enemy_group", pos,
                overrides={"Label": {"components": [{"type": "TextMesh", "text": str(count)}]}})
    if count == 5 and width == TEMPLATE_WIDTH:
        return node
    # Replace the template's five with a spread of our own.
    spacing = min(1.2, (width - 1.6) / 4)
    node["overrides"].update({f"Enemy{i}": {"active": False} for i in range(1, 6)})
    extra = []
    for i in range(count):
        row, col = divmod(i, 5)
        in_row = min(5, count - row * 5)
        x = (col - (in_row - 1) / 2) * spacing * 2
        extra.append({"name": f"Extra{i + 1}", "template": "templates/course/enemy.json",
                      "position": [r(x), 0, r(row * 1.2 + (col % 2) * 0.6)]})
    node["children"] = extra
    return node


def write(levels):
    folder = os.path.join(ASSETS, "levels")
    for old in os.listdir(folder):
        if re.fullmatch(r"level_\d+\.json", old):
            os.remove(os.path.join(folder, old))
    names = []
    for i, doc in enumerate(levels, start=1):
        names.append(f"levels/level_{i:02d}.json")
        with open(os.path.join(ASSETS, names[-1]), "w") as f:
            f.write(fmt(doc))
    # The game scene plays them in this order.
    scene_path = os.path.join(ASSETS, "scenes", "game.json")
    text = open(scene_path).read()
    listed = '"levelPrefabContainer": [' + ", ".join(f'"{n}"' for n in names) + "]"
    text, n = re.subn(r'"levelPrefabContainer":\s*\[[^\]]*\]', listed, text)
    if n != 1:
        raise SystemExit("scenes/game.json: expected one levelPrefabContainer list")
    with open(scene_path, "w") as f:
        f.write(text)


# ---- The courses ----------------------------------------------------------------------------------
# One row a level: moves at the start, the stages (length, people needed, moves the gate grants,
# pieces), the last stretch (enemy groups behind each dye door; a jump pad over the last group), the
# lane's width when it is not the standard 7.6, and the look around the course (meadow, beach, desert,
# snow).
def L(moves, stages, doors=(5,), jump=False, width=TEMPLATE_WIDTH, teach=False, theme="meadow", count_early=False):
    return dict(moves=moves, stages=stages, last={"doors": list(doors), "jump": jump, "count_early": count_early},
                width=width, teach=teach, theme=theme)


COURSES = [
    # 1: one stage, nothing that hurts; the hand and the arrow show where to press and where people go
    L(2, [(18, 8, 3, "")], doors=(0,), teach=True),
    # 2: two stages, a cheer zone; still nothing that hurts, so the whole crowd fills the box
    L(3, [(18, 12, 3, "cheer -9"), (18, 16, 0, "")], doors=(0,)),
    # 3: spikes at the sides, and the first enemy group behind the dye door
    L(3, [(18, 14, 3, "spikes -2.4 -6; spikes 2.4 -9"), (20, 18, 0, "spikes 0 -11; cheer -5")]),
    # 4: islands in the lane: beside them a ball cannot grow
    L(3, [(18, 14, 3, "island -2.2 -7 1.6 3"), (20, 20, 0, "island 2 -6 1.6 4; island -2 -10 1.6 3")]),
    # 5: a narrow lane before the target; the wide part behind it is where balls grow
    L(4, [(20, 16, 3, "narrow 4.4 -7 -1"), (20, 22, 0, "funnel 3.6 -9 -6; narrow 3.6 -6 -1; spikes 0 -12")]),
    # 6: a pusher block: its barrier opens once enough people pushed it
    L(4, [(20, 16, 3, "pusher -6 8"), (20, 22, 0, "spikes -2.5 -11; pusher -5 10")], theme="beach"),
    # 7: a spinning bar
    L(4, [(20, 16, 3, "spinner 2.1 -6 80"), (20, 20, 3, "spikes 2.5 -10"), (20, 22, 0, "spinner -2.1 -5 100; spikes 2.6 -11")], theme="beach"),
    # 8: a jump pad carries the crowd over the enemies into the box
    L(4, [(20, 18, 3, "island 2.3 -8 1.4 4"), (20, 22, 3, "spinner -2.1 -6"), (20, 24, 0, "pusher -5 10")],
      doors=(8,), jump=True, theme="beach"),
    # 9: a bouncing mace between two rails
    L(4, [(20, 16, 2, "trap -12 -8"), (20, 20, 1, "spikes -2.4 -9; spikes 2.4 -9"), (20, 24, 0, "trap -12 -8")], theme="desert"),
    # 10: a turnstile and an orbiting spiked ball; spikes by the lane's middle spill a ball pressed
    # there without looking, and the last target needs more than the first stage's crowd
    L(4, [(20, 18, 3, "turnstile 0 -6"), (20, 24, 3, "orbit 2.1 -8; spikes -1.6 -7"),
          (20, 30, 0, "turnstile 0 -5; spikes 2.6 -11")], theme="desert"),
    # 11: combinations: a narrow lane with a spinner, two enemy groups
    L(5, [(20, 20, 3, "narrow 4.8 -7 -1; spikes 2.6 -12"), (20, 24, 3, "pusher -5 12; spikes -2.5 -11"),
          (20, 28, 0, "spinner 2.1 -6 90; cheer -11")], doors=(5, 5), theme="desert"),
    # 12: four stages
    L(4, [(20, 16, 2, "island 0 -8 1.4 2"), (20, 20, 2, "trap -12 -8"), (20, 24, 2, "orbit 2.1 -7"),
          (20, 28, 0, "funnel 4 -10 -7; narrow 4 -7 -1")], theme="desert"),
    # 13: two dye doors, two enemy groups, a jump over the second
    L(5, [(20, 20, 3, "spinner -2.1 -6 90; spikes 2.6 -10"), (20, 26, 3, "pusher -5 12"),
          (20, 30, 0, "turnstile 0 -5; island -2.4 -10 1.2 3")], doors=(5, 7), jump=True, theme="snow"),
    # 14: six moves at the start: with its longer stages (the hand-over rule) five left the built-in player
    # short on some seeds
    L(6, [(20, 20, 3, "trap -12 -8; cheer -3"), (20, 24, 2, "narrow 4.2 -6 -1; spikes 2.5 -11"),
          (20, 28, 2, "orbit -2.1 -8; spikes 2.6 -4"), (20, 30, 0, "pusher -5 14; spinner 2.1 -10 70")], doors=(8,), theme="snow"),
    # 15: a big crowd: a wide lane where a ball holds up to 40 people, and targets in the hundreds; the
    # balls of the size a narrow lane allows do not fill the first target. The hazards stand by the
    # walls, so full balls fit in the lane's middle. The gates grant six moves each: the built-in player
    # ends with about a dozen balls left (with fourteen it left 36 unused)
    L(16, [(40, 200, 6, "spikes -9 -9; spikes 9 -9; spikes -9 -15; spikes 9 -15; cheer -12"),
           (90, 210, 6, "island -9 -8 2 3; island 9 -8 2 3; spikes -9 -14; spikes 9 -14"),
           (90, 220, 6, "spikes -9 -10; spikes 9 -10; spikes -9 -4; spikes 9 -4; cheer -14"),
           (90, 226, 0, "spinner -8.5 -6 90; spinner 8.5 -12 -90")], doors=(10,), width=28, theme="beach",
      count_early=True),
    # 16
    L(6, [(20, 22, 3, "funnel 4.4 -10 -7; narrow 4.4 -7 -1"), (20, 26, 3, "trap -12 -8; spikes 2.6 -4"),
          (20, 28, 3, "turnstile -1.6 -6; orbit 2.1 -10"), (20, 32, 0, "spinner -2.1 -5 110; pusher -10 12")],
      doors=(6, 6), theme="snow"),
    # 17: two fast spinners guard the last target: the balls that fit beyond them are small
    L(7, [(20, 24, 3, "pusher -5 10; spikes 2.6 -11"), (20, 28, 3, "island -2.2 -6 1.4 4; island 2.2 -10 1.4 4"),
          (20, 30, 3, "trap -12 -8; cheer -3"), (20, 34, 0, "spinner -2.1 -5 120; spinner 2.1 -10 -120")],
      doors=(8,), jump=True, theme="desert"),
    # 18: the third stage's spikes by the middle make the player press farther back
    L(6, [(20, 24, 3, "orbit -2.1 -6; spikes 2.6 -11"), (20, 28, 3, "narrow 4.6 -7 -1; island -2.6 -11 1.2 2"),
          (20, 32, 3, "turnstile 0 -4; spikes 1.6 -7; spikes -2.6 -11"), (20, 34, 0, "trap -12 -8; spinner 2.1 -4 90")],
      doors=(6, 8), theme="snow"),
    # 19: the second big crowd: five stages in a wide lane; gates of five moves (the built-in player ends
    # with about eleven balls left)
    L(14, [(40, 160, 5, "orbit -9 -8; orbit 9 -8"), (66, 190, 5, "spikes -9 -12; spikes 9 -12; spikes -9 -5; spikes 9 -5"),
           (66, 200, 5, "island -9 -8 2 3; island 9 -8 2 3; cheer -10"), (66, 210, 5, "orbit -9 -12; orbit 9 -5"),
           (66, 220, 0, "spinner -8.5 -5 80; spinner 8.5 -11 -80")],
      doors=(10,), jump=True, width=28, theme="beach", count_early=True),
    # 20: the finale: everything, two doors, two groups, a jump; the front of its crowd can reach the
    # first door five seconds after the last target drives off, so that target counts early
    L(7, [(20, 26, 3, "trap -12 -8"), (20, 28, 3, "funnel 4.4 -10 -7; narrow 4.4 -7 -1; spikes 0 -12"),
          (20, 32, 3, "pusher -5 12; orbit -2.1 -10"), (20, 36, 0, "turnstile 0 -5; spinner 2.1 -10 100; spikes -2.6 -11")],
      doors=(6, 8), jump=True, theme="snow", count_early=True),
]

if __name__ == "__main__":
    write([level(i, c["moves"], c["stages"], c["last"], c["width"], c["teach"], c["theme"])
           for i, c in enumerate(COURSES, start=1)])
