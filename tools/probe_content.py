#!/usr/bin/env python3
"""Mutation probe of the content check: changes one thing in a copy of the shipped content, runs
`crowdburst --check-content` on it and sorts what comes back.

    tools/probe_content.py [--binary build/release/crowdburst] [--count 400] [--seed 1] [--jobs 4]
                           [--list outcomes.tsv]

Each mutation changes one value of one level or template file: a number made huge (1e30, 2^31, 2^64-1,
...), a number out of its field's sense (-1, 0, a million), a value of the wrong kind, a key removed, or
a template file replaced by another one. The outcomes:

    precise error      the check fails and names the mutated file
    another file       the check fails but names only other files
    harmless           the check passes and the level (or, for a template, level 1) still plays to its end
                       with the built-in player
    accepted: <kind>   the check passes although the change is a huge number, or the level no longer
                       plays to its end (out of sense, wrong kind, missing key, replaced file)
    hang / crash       the check (or the play) did not end within the time limit, or died

The same seed gives the same mutations, so two builds can be compared. Prints a table and, for every
outcome other than a precise error, a few examples.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

HUGE = [1e30, -1e30, 2147483648, -2147483648, 9.2e18, 1.8e19, 18446744073709551615, 1e23]
SENSE = [-1, 0, 1000000, -1000, 0.0001]
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def leaves(node, path=()):
    """Every (path, value) below `node`; object keys are leaves too, as ('key', path)."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield ("key", path + (key,)), value
            yield from leaves(value, path + (key,))
    elif isinstance(node, list):
        for i, value in enumerate(node):
            yield from leaves(value, path + (i,))
    else:
        yield ("value", path), node


def set_at(doc, path, value):
    for part in path[:-1]:
        doc = doc[part]
    doc[path[-1]] = value


def delete_at(doc, path):
    for part in path[:-1]:
        doc = doc[part]
    del doc[path[-1]]


def make_mutations(assets, count, seed):
    files = []
    for folder in ("levels", "templates"):
        for base, _, names in os.walk(os.path.join(assets, folder)):
            files += [os.path.relpath(os.path.join(base, n), assets) for n in sorted(names) if n.endswith(".json")]
    files.sort()
    docs = {f: json.load(open(os.path.join(assets, f), encoding="utf-8-sig")) for f in files}
    rng = random.Random(seed)
    templates = [f for f in files if f.startswith("templates/")]
    mutations = []
    while len(mutations) < count:
        file = rng.choice(files)
        kind = rng.choices(["huge", "sense", "kind", "missing", "file"], [30, 30, 20, 15, 5])[0]
        if kind == "file":
            if not file.startswith("templates/"):
                continue
            other = rng.choice(templates)
            if other == file:
                continue
            mutations.append((file, kind, "replaced by " + other, docs[other]))
            continue
        doc = json.loads(json.dumps(docs[file]))
        spots = list(leaves(doc))
        if kind == "missing":
            keys = [p for (what, p), _ in spots if what == "key"]
            if not keys:
                continue
            path = rng.choice(keys)
            delete_at(doc, path)
            mutations.append((file, kind, "/" + "/".join(map(str, path)) + " removed", doc))
            continue
        numbers = [p for (what, p), v in spots if what == "value" and isinstance(v, (int, float))
                   and not isinstance(v, bool)]
        others = [p for (what, p), v in spots if what == "value" and not isinstance(v, (int, float))]
        if kind in ("huge", "sense"):
            if not numbers:
                continue
            path = rng.choice(numbers)
            value = rng.choice(HUGE if kind == "huge" else SENSE)
        else:
            pool = numbers + others
            if not pool:
                continue
            path = rng.choice(pool)
            old = doc
            for part in path:
                old = old[part]
            value = "x" if isinstance(old, (int, float, bool)) else 42
        set_at(doc, path, value)
        mutations.append((file, kind, "/" + "/".join(map(str, path)) + " = " + json.dumps(value), doc))
    return mutations


def run(command, timeout):
    try:
        p = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        return None, ""


def probe(binary, assets, work, mutation, timeout, play_frames):
    file, kind, change, doc = mutation
    copy = os.path.join(work, "assets")
    target = os.path.join(copy, file)
    original = open(target, "rb").read()
    try:
        with open(target, "w") as out:
            json.dump(doc, out, indent=2)
        code, output = run([binary, "--check-content", "--assets", copy], timeout)
        if code is None:
            return "hang (check)", mutation
        if code < 0 or code > 2:
            return "crash (check)", mutation
        if code != 0:
            named = any(file in line for line in output.splitlines())
            return ("precise error" if named else "another file"), mutation
        if kind == "huge":
            return "accepted: huge number", mutation
        level = 1
        name = os.path.basename(file)
        if file.startswith("levels/level_") and name[6:8].isdigit():
            level = int(name[6:8])
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        code, output = run([binary, "--no-render", "--autoplay", "--levels", "1", "--level", str(level),
                            "--frames", str(play_frames), "--assets", copy, "--data-dir", data], timeout * 3)
        if code is None:
            return "hang (play)", mutation
        if code < 0 or code > 2:
            return "crash (play)", mutation
        if code == 0:
            return "harmless", mutation
        return "accepted: " + {"sense": "out of sense", "kind": "wrong kind", "missing": "missing key",
                               "file": "replaced file"}[kind], mutation
    finally:
        with open(target, "wb") as out:
            out.write(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/crowdburst"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--count", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("--play-frames", type=int, default=12000)
    parser.add_argument("--examples", type=int, default=4)
    parser.add_argument("--list", help="also write every mutation and its outcome to this file (tab-separated)")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"probe_content: no program at {args.binary}")

    mutations = make_mutations(args.assets, args.count, args.seed)
    works = []
    for _ in range(args.jobs):
        work = tempfile.mkdtemp(prefix="crowdburst-probe-")
        shutil.copytree(args.assets, os.path.join(work, "assets"))
        works.append(work)
    free = list(works)
    results = collections.defaultdict(list)
    listed = []
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            def task(mutation):
                work = free.pop()
                try:
                    return probe(args.binary, args.assets, work, mutation, args.timeout, args.play_frames)
                finally:
                    free.append(work)
            for outcome, mutation in pool.map(task, mutations):
                results[outcome].append(mutation)
                listed.append(f"{mutation[0]}\t{mutation[2]}\t{outcome}\n")
    finally:
        for work in works:
            shutil.rmtree(work, ignore_errors=True)

    if args.list:
        with open(args.list, "w") as out:
            out.writelines(listed)
    kinds = collections.Counter(m[1] for m in mutations)
    print(f"{len(mutations)} mutations (seed {args.seed}): " +
          ", ".join(f"{n} {k}" for k, n in sorted(kinds.items())))
    print(f"{'outcome':28} {'count':>6}")
    for outcome in sorted(results, key=lambda o: (o != "precise error", o != "harmless", o)):
        print(f"{outcome:28} {len(results[outcome]):6}")
    for outcome, found in sorted(results.items()):
        if outcome == "precise error":
            continue
        print(f"\n{outcome}:")
        for file, kind, change, _ in found[:args.examples]:
            print(f"  {file}: {change}")


if __name__ == "__main__":
    main()
