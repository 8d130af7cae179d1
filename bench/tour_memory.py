#!/usr/bin/env python3
"""Peak resident memory of the whole headless program playing the bundled tour, against a bare SDL2
program that makes the same software renderer and draws and reads back one frame.

Both are run in turn, each peak read from the kernel's account of the finished child (wait4's
ru_maxrss), and the medians are printed with their ratio. Every run of the tour starts on a fresh
data folder, as the tour expects, and has a cache folder of the benchmark's own; the first run
fills it untimed, so the measured runs are a returning user's.

    python3 bench/tour_memory.py [--preset default] [--runs 5] [--peers DIR] [--program FILE]
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from bare_sdl_peer import ROOT, alternate, parse_arguments, print_ratio, program_and_peer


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
    args = parse_arguments(__doc__.splitlines()[0], runs=5)
    program, bare = program_and_peer(args, "tour_memory")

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
        ours, theirs = alternate(args.runs, tour, lambda: peak_kib([str(bare)], env, work))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print_ratio(args.runs, ours, theirs, lambda kib: f"peak {kib / 1024:.1f} MiB",
                "zarvolt headless, the bundled tour",
                f" (max {max(ours) / 1024:.1f}; first run, filling the cache: {first / 1024:.1f})")


if __name__ == "__main__":
    main()
