#!/usr/bin/env python3
"""Writes the shipped levels (assets/levels/level_0N.json) from a short description of each course:
the targets (where, how many people, the moves their gate grants), the last stretch (dye door, enemy
group, reward box) and the extra pieces (hazards, cheer zones). Every piece is a course template from
assets/templates/course/. Edit the table at the bottom and run: tools/levels/generate_levels.py
"""
import json
import os
import re

def fmt(doc):
    s = json.dumps(doc, indent=2)
    s = re.sub(r'\[\s*([-\d.,\s]+?)\s*\]', lambda m: '[' + ', '.join(x.strip() for x in m.group(1).split(',')) + ']', s)
    # keep small objects on one line
    return s + "\n"

def inst(name, tmpl, pos, **extra):
    d = {"name": name, "template": "templates/course/" + tmpl + ".json", "position": pos}
    d.update(extra)
    return d

def cam(name, pos, rot):
    return {"name": name, "active": False, "position": pos, "rotation": rot,
            "components": [{"type": "VirtualCamera", "fieldOfView": 60}]}

def level(name, moves, targets, stretch, extras, length, enemies=True):
    """targets: list of (z, need, gate_moves); stretch: z of the dye door; extras: list of nodes;
    enemies: whether an enemy group waits behind the dye door."""
    start = -8.0
    end = stretch + 26
    cameras = []
    grounds = []
    course = []
    # the first play surface runs from the start to just before the first target
    ground_starts = [start] + [t[0] + 10 for t in targets]
    ground_ends = [t[0] - 3 for t in targets] + [stretch - 2]
    for i, (a, b) in enumerate(zip(ground_starts, ground_ends)):
        g = inst(f"Ground{i}", "ground", [0, 0, (a + b) / 2], scale=[1, 1, b - a])
        if i > 0:
            g["components"] = [{"type": "BoxCollider", "enabled": False}]
        grounds.append(g)
        # A stage camera frames its play surface with the stage's target about a third from the top, below
        # the HUD's top bar; the last one frames the dye door, the enemies and the reward box.
        if i < len(targets):
            cameras.append(cam(f"Stage{i}", [0, 15, targets[i][0] - 17], [50, 0, 0]))
        else:
            cameras.append(cam(f"Stage{i}", [0, 17, stretch - 14], [37, 0, 0]))
    mid = (start + end) / 2
    cameras.append(cam("Overview", [0, 0.55 * (end - start) + 8, start - 10], [58, 0, 0]))
    for i, (z, need, gate) in enumerate(targets):
        course.append(inst(f"Target{i}", "target", [0, 0, z],
                           components=[{"type": "Targe", "needPeopleNumber": need}],
                           overrides={"Label": {"components": [{"type": "TextMesh", "text": str(need)}]}}))
        course.append(inst(f"Gate{i}", "gate", [0, 0, z + 8],
                           components=[{"type": "AddPointNumber", "addNumber": gate}],
                           overrides={"Sign": {"components": [{"type": "TextMesh", "text": f"+{gate} MOVES"}]}}))
        if i + 1 < len(targets):
            course.append(inst(f"Entrance{i + 1}", "entrance", [0, 0, z + 9.5]))
    if enemies:
        course.append(inst("DyeDoor", "dye_door", [0, 0, stretch],
                           components=[{"type": "DyeDoor", "enemyContainer": "Course/Enemies"}]))
        course.append(inst("Enemies", "enemy_group", [0, 0, stretch + 8]))
    else:
        # the first level keeps its whole crowd to the box, so a good first run sees the box open
        course.append(inst("DyeDoor", "dye_door", [0, 0, stretch]))
    course.append(inst("RewardBox", "reward_box", [0, 0, end - 2]))
    course.extend(extras)
    length_z = end - start + 8
    floor = {"name": "Floor", "position": [0, -0.28, (start + end) / 2], "scale": [8.2, 0.5, length_z],
             "components": [{"type": "MeshRenderer", "mesh": "meshes/box", "material": "materials/ground",
                             "color": [0.86, 0.89, 0.95, 1]},
                            {"type": "BoxCollider"}]}
    walls = [inst("WallLeft", "wall", [-4.05, 0, (start + end) / 2], scale=[1, 1, length_z]),
             inst("WallRight", "wall", [4.05, 0, (start + end) / 2], scale=[1, 1, length_z])]
    doc = {
        "name": name,
        "components": [{
            "type": "LevelItem",
            "pointNumber": moves,
            "cameraContainer": [f"Cameras/{c['name']}" for c in cameras],
            "targeContainer": ["Targets/End"],
            "GroundContainer": [f"Grounds/{g['name']}" for g in grounds],
        }],
        "children": [
            {"name": "Cameras", "children": cameras},
            {"name": "Grounds", "children": grounds},
            {"name": "Course", "children": [floor] + walls + course},
            {"name": "Targets", "children": [{"name": "End", "position": [0, 0, end - 2]}]},
        ],
    }
    return doc

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels")

levels = {
    "level_01": level("Level_01", 6, [(16, 8, 3)], 30, [], 0, enemies=False),
    "level_02": level("Level_02", 6, [(16, 10, 3), (42, 14, 4)], 58,
                      [inst("Spikes1", "hazard", [-2.2, 0, 30]), inst("Spikes2", "hazard", [2.4, 0, 35])], 0),
    "level_03": level("Level_03", 7, [(18, 12, 4), (46, 18, 5)], 62,
                      [inst("Spikes1", "hazard", [0, 0, 8]), inst("Cheer", "cheer_zone", [0, 0, 12]),
                       inst("Spikes2", "hazard", [-2.5, 0, 34]), inst("Spikes3", "hazard", [2.5, 0, 36])], 0),
}
for key, doc in levels.items():
    open(os.path.join(LEVELS, f"{key}.json"), "w").write(fmt(doc))
