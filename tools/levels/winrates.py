#!/usr/bin/env python3
"""Plays every shipped level with the three built-in players and prints the README's level table: per
level its stages, moves, needed people, the pieces it brings in and the win rate of each player over
20 seeds (each game from a fresh data folder, so no upgrades bought with earlier money).

    tools/levels/winrates.py [--binary build/release/crowdburst] [--seeds 20] [--jobs 6]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, HERE)
import generate_levels  # noqa: E402  (the level table itself)

STYLES = ["aim", "naive", "careless"]


def play(binary, level, style, seed):
    """True when the level was completed."""
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([binary, "--no-render", f"--autoplay={style}", "--level", str(level), "--levels", "1",
                              "--seed", str(seed), "--report", "--data-dir", data],
                             capture_output=True, text=True)
    try:
        lines = json.loads(out.stdout).get("levels", [])
    except json.JSONDecodeError:
        return False
    return bool(lines) and lines[0].get("outcome") == "completed"


def pieces_introduced():
    """The pieces each level uses that no earlier level did."""
    seen = set()
    rows = []
    for c in generate_levels.COURSES:
        used = []
        for _, _, _, pieces in c["stages"]:
            used += [p.split()[0] for p in pieces.split(";") if p.strip()]
        if any(c["last"]["doors"]):
            used.append("enemies")
        if len(c["last"]["doors"]) > 1:
            used.append("two doors")
        if c["last"]["jump"]:
            used.append("jump")
        if c["teach"]:
            used.append("hand and arrow")
        if c["width"] > generate_levels.TEMPLATE_WIDTH:
            used.append("wide lane")
        new = [u for u in dict.fromkeys(used) if u not in seen]
        seen.update(used)
        rows.append(", ".join(new) or "-")
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "crowdburst"))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()

    courses = generate_levels.COURSES
    jobs = [(n, style, seed) for n in range(1, len(courses) + 1) for style in STYLES
            for seed in range(1, args.seeds + 1)]
    wins = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for job, won in zip(jobs, pool.map(lambda j: play(args.binary, *j), jobs)):
            wins[job[:2]] = wins.get(job[:2], 0) + int(won)

    introduced = pieces_introduced()
    print("| Level | Stages | Moves (+ gates) | Needed people | New pieces | Theme | Built-in | Naive | Careless |")
    print("|---|---|---|---|---|---|---|---|---|")
    for n, c in enumerate(courses, start=1):
        needs = " / ".join(str(s[1]) for s in c["stages"])
        gates = sum(s[2] for s in c["stages"])
        rates = " | ".join(f"{100 * wins[(n, s)] // args.seeds}%" for s in STYLES)
        print(f"| {n} | {len(c['stages'])} | {c['moves']} (+{gates}) | {needs} | {introduced[n - 1]} | {c['theme']} | {rates} |")


if __name__ == "__main__":
    main()
