#!/usr/bin/env python3
"""Peak resident memory of the whole headless program playing the bundled tour, against a bare SDL2
program that makes the same software renderer and draws and reads back one frame.

Both are run in turn, each peak read from the kernel's account of the finished child (wait4's
ru_maxrss), and the medians are printed with their ratio. Every run of the tour starts on a fresh
data folder, as the tour expects, and has a cache folder of the benchmark's own; the first run
fills it untimed, so the measured runs are a returning user's.

    python3 bench/tour_memory.py [--preset default] [--runs 5] [--peers DIR] [--program FILE]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

from bare_sdl_peer import DEFAULT_PEERS, ROOT, build_bare_sdl


def peak_kib(command, env, work: Path) -> int:
    with open(work / "stderr.txt", "w+b") as stderr:
        child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=stderr)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            stderr.seek(0)
            sys.exit(f"tour_memory: {command[0]} failed ({child.returncode}): "
                     f"{stderr.read().decode(errors='replace').strip()}")
    return usage.ru_maxrss


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preset", default="default")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--peers", type=Path, default=DEFAULT_PEERS)
    parser.add_argument("--program", type=Path,
                        help="another build of zarvolt to measure, such as an older one")
    args = parser.parse_args()

    build = ROOT / "build" / args.preset
    program = args.program or build / "apps" / "zarvolt" / "zarvolt"
    if not program.exists():
        sys.exit(f"tour_memory: build the program first (make build PRESET={args.preset})")
    bare = build_bare_sdl(args.peers, build / "bench", "tour_memory")

    work = Path(tempfile.mkdtemp(prefix="zarvolt-tour-memory-"))
    try:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", XDG_CACHE_HOME=str(work / "cache"))

        def tour():
            shutil.rmtree(work / "data", ignore_errors=True)
            shutil.rmtree(work / "shots", ignore_errors=True)
            return peak_kib([str(program), "--headless", "--script",
                             str(ROOT / "assets" / "scripts" / "tour.txt"), "--data-dir",
                             str(work / "data"), "--shots", str(work / "shots"), "--assets",
                             str(ROOT / "assets")], env, work)

        first = tour()
        ours, theirs = [], []
        for _ in range(args.runs):
            ours.append(tour())
            theirs.append(peak_kib([str(bare)], env, work))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    ours_median = statistics.median(ours)
    bare_median = statistics.median(theirs)
    print(f"runs each: {args.runs}")
    print(f"zarvolt headless, the bundled tour: median peak {ours_median / 1024:.1f} MiB "
          f"(max {max(ours) / 1024:.1f}; first run, filling the cache: {first / 1024:.1f})")
    print(f"bare SDL2 program:                  median peak {bare_median / 1024:.1f} MiB")
    print(f"ratio of medians: {ours_median / bare_median:.2f}x")


if __name__ == "__main__":
    main()
