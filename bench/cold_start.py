#!/usr/bin/env python3
"""Cold start of the whole headless program to its first drawn frame of the main scene, against a
bare SDL2 program that makes the same software renderer and draws and reads back one frame.

Both are run in turn, so they share the machine's moments of load, and the ratio of their median
wall times is printed. The bare program is built from the peers folder beside the project; the
script says so and stops when it is not there.

    python3 bench/cold_start.py [--preset default] [--runs 41] [--peers DIR] [--program FILE]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bare_sdl_peer import DEFAULT_PEERS, ROOT, build_bare_sdl


def timed(command, env) -> float:
    start = time.perf_counter()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"cold_start: {command[0]} failed ({done.returncode}): {done.stderr.strip()}")
    return elapsed


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preset", default="default")
    parser.add_argument("--runs", type=int, default=41)
    parser.add_argument("--peers", type=Path, default=DEFAULT_PEERS)
    parser.add_argument("--program", type=Path,
                        help="another build of zarvolt to measure, such as an older one")
    args = parser.parse_args()

    build = ROOT / "build" / args.preset
    program = args.program or build / "apps" / "zarvolt" / "zarvolt"
    if not program.exists():
        sys.exit(f"cold_start: build the program first (make build PRESET={args.preset})")
    bare = build_bare_sdl(args.peers, build / "bench", "cold_start")

    work = Path(tempfile.mkdtemp(prefix="zarvolt-cold-start-"))
    try:
        script = work / "first-frame.txt"
        script.write_text("frames 1\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", ZARVOLT_ASSETS=str(ROOT / "assets"))
        ours = [str(program), "--headless", "--script", str(script),
                "--data-dir", str(work / "data"), "--assets", str(ROOT / "assets")]
        theirs = [str(bare)]
        # One untimed run of each: the data folder made, both programs' files in the page cache.
        # Ours consents to the privacy policy there, so the timed runs are a returning user's,
        # whose first frame is the main scene's.
        consent = work / "consent.txt"
        consent.write_text("frames 1\ntap /Canvas/Fade/Landscape/Ok\nexpect scene main\n")
        timed([arg if arg != str(script) else str(consent) for arg in ours], env)
        timed(theirs, env)
        ours_times, bare_times = [], []
        for _ in range(args.runs):
            ours_times.append(timed(ours, env))
            bare_times.append(timed(theirs, env))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    ours_median = statistics.median(ours_times)
    bare_median = statistics.median(bare_times)
    print(f"runs each: {args.runs}")
    print(f"zarvolt headless to its first frame: median {ours_median * 1e3:.1f} ms "
          f"(min {min(ours_times) * 1e3:.1f})")
    print(f"bare SDL2 program:                   median {bare_median * 1e3:.1f} ms "
          f"(min {min(bare_times) * 1e3:.1f})")
    print(f"ratio of medians: {ours_median / bare_median:.2f}x")


if __name__ == "__main__":
    main()
