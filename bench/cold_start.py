#!/usr/bin/env python3
"""Cold start of the whole headless program to its first drawn frame of the main scene, against a
bare SDL2 program that makes the same software renderer and draws and reads back one frame.

Both are run in turn, so they share the machine's moments of load, and the ratio of their median
wall times is printed. The bare program is built from the peers folder beside the project; the
script says so and stops when it is not there.

    python3 bench/cold_start.py [--preset default] [--runs 41] [--peers DIR] [--program FILE]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bare_sdl_peer import ROOT, alternate, parse_arguments, print_ratio, program_and_peer


def timed(command, env) -> float:
    start = time.perf_counter()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"cold_start: {command[0]} failed ({done.returncode}): {done.stderr.strip()}")
    return elapsed


def main() -> None:
    args = parse_arguments(__doc__.splitlines()[0], runs=41)
    program, bare = program_and_peer(args, "cold_start")

    work = Path(tempfile.mkdtemp(prefix="zarvolt-cold-start-"))
    try:
        script = work / "first-frame.txt"
        script.write_text("frames 1\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", ZARVOLT_ASSETS=str(ROOT / "assets"),
                   XDG_CACHE_HOME=str(work / "cache"))
        ours = [str(program), "--headless", "--script", str(script),
                "--data-dir", str(work / "data"), "--assets", str(ROOT / "assets")]
        theirs = [str(bare)]
        # One untimed run of each: the data folder made, both programs' files in the page cache.
        # Ours consents to the privacy policy there and draws the main scene once, so the timed
        # runs are a returning user's, whose first frame is the main scene's, with the pictures
        # it shows in the benchmark's own cache folder.
        consent = work / "consent.txt"
        consent.write_text("frames 1\ntap /Canvas/Fade/Landscape/Ok\nexpect scene main\nframes 1\n")
        timed([arg if arg != str(script) else str(consent) for arg in ours], env)
        timed(theirs, env)
        ours_times, bare_times = alternate(args.runs, lambda: timed(ours, env),
                                           lambda: timed(theirs, env))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print_ratio(args.runs, ours_times, bare_times, lambda seconds: f"{seconds * 1e3:.1f} ms",
                "zarvolt headless to its first frame",
                f" (min {min(ours_times) * 1e3:.1f}; bare min {min(bare_times) * 1e3:.1f})")


if __name__ == "__main__":
    main()
