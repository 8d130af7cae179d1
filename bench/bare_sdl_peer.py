"""The bare SDL2 program of the peers folder, built beside the benchmarks that compare with it."""

import argparse
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_PEERS = ROOT.parent / "shared" / "peers"


def build_bare_sdl(peers: Path, out_dir: Path, caller: str) -> Path:
    source = peers / "bare-sdl" / "bare_sdl.c"
    if not source.exists():
        sys.exit(f"{caller}: no bare SDL2 program at {source}; nothing to compare with")
    out_dir.mkdir(parents=True, exist_ok=True)
    binary = out_dir / "bare_sdl"
    if not binary.exists() or binary.stat().st_mtime < source.stat().st_mtime:
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], check=True,
                               capture_output=True, text=True).stdout.split()
        subprocess.run(["cc", "-O2", str(source), "-o", str(binary), *flags], check=True)
    return binary


def parse_arguments(description: str, runs: int) -> argparse.Namespace:
    """The options every such benchmark takes: --preset, --runs, --peers and --program."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--preset", default="default")
    parser.add_argument("--runs", type=int, default=runs)
    parser.add_argument("--peers", type=Path, default=DEFAULT_PEERS)
    parser.add_argument("--program", type=Path,
                        help="another build of zarvolt to measure, such as an older one")
    return parser.parse_args()


def program_and_peer(args: argparse.Namespace, caller: str) -> tuple[Path, Path]:
    """The program to measure and the bare SDL2 program, built when it is not yet."""
    build = ROOT / "build" / args.preset
    program = args.program or build / "apps" / "zarvolt" / "zarvolt"
    if not program.exists():
        sys.exit(f"{caller}: build the program first (make build PRESET={args.preset})")
    return program, build_bare_sdl(args.peers, build / "bench", caller)


def alternate(runs: int, ours, theirs) -> tuple[list, list]:
    """Each measure taken `runs` times in turn, so both share the machine's moments of load."""
    ours_values, their_values = [], []
    for _ in range(runs):
        ours_values.append(ours())
        their_values.append(theirs())
    return ours_values, their_values


def print_ratio(runs: int, ours: list, theirs: list, show, our_label: str, extra: str = "") -> None:
    """Both medians, `show` turning a value into its text, and their ratio."""
    width = max(len(our_label), len("bare SDL2 program")) + 2
    ours_median = statistics.median(ours)
    bare_median = statistics.median(theirs)
    print(f"runs each: {runs}")
    print(f"{our_label + ':':<{width}} median {show(ours_median)}{extra}")
    print(f"{'bare SDL2 program:':<{width}} median {show(bare_median)}")
    print(f"ratio of medians: {ours_median / bare_median:.2f}x")
