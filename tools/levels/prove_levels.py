#!/usr/bin/env python3
"""The built-in player's proof: for every seed, one run of `--autoplay --levels N` from a fresh data
folder (money and upgrades carry over from level to level, as for a player), and a table of the
levels completed and failed per seed. Exits with 1 when any seed lost a level or did not finish.

    tools/levels/prove_levels.py [--binary build/release/crowdburst] [--seeds 1-50] [--levels 20] [--jobs 6]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run(binary, seed, levels):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([binary, "--no-render", "--autoplay", "--levels", str(levels), "--seed", str(seed),
                              "--report", "--data-dir", data], capture_output=True, text=True)
    try:
        report = json.loads(out.stdout)
    except json.JSONDecodeError:
        return seed, out.returncode, 0, 0, 0.0, "no report"
    lines = report.get("levels", [])
    failed = [str(line["level"]) for line in lines if line.get("outcome") != "completed"]
    seconds = sum(line.get("seconds", 0) for line in lines)
    return (seed, out.returncode, report.get("completed", 0), report.get("failed", 0), seconds,
            ",".join(failed) or "-")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "crowdburst"))
    ap.add_argument("--seeds", default="1-50", help="a range A-B")
    ap.add_argument("--levels", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()
    first, last = (int(x) for x in args.seeds.split("-"))

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda s: run(args.binary, s, args.levels), range(first, last + 1)))
    print("| Seed | Exit | Completed | Failed | Game seconds | Levels lost |")
    print("|---|---|---|---|---|---|")
    for seed, code, completed, failed, seconds, lost in results:
        print(f"| {seed} | {code} | {completed} | {failed} | {seconds:.0f} | {lost} |")
    bad = [r for r in results if r[1] != 0 or r[3] != 0 or r[2] != args.levels]
    print(f"\n{len(results) - len(bad)} of {len(results)} seeds completed all {args.levels} levels without a loss")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
