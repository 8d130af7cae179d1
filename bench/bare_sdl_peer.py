"""The bare SDL2 program of the peers folder, built beside the benchmarks that measure against it."""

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
