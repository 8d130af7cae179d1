#!/usr/bin/env python3
"""Trims full-canvas sprites to their content box and records the boxes in the layout file.

A sprite drawn on the whole reference canvas is mostly transparent margin; decoding those margins
costs memory and start-up time for nothing. Each named PNG is cut down to the bounding box of its
non-transparent pixels plus a margin (kept inside the canvas) and rewritten in place; its box goes
to the layout file, in canvas units from the canvas's bottom-left corner with y up, so a scene
places the trimmed picture exactly where the full one was.

Only the standard library is used, and the output is a pure function of the input pixels
(fixed filter choice, fixed zlib level, no time or text chunks), so a re-run reproduces the
committed files byte for byte.

Usage: trim-sprites.py --sprites DIR --layout FILE [--sheet SHEET]... NAME...
  NAME is a sprite under DIR without ".png" (weapons/pistol/idle). Entries of the layout file for
  sprites of a --sheet (weapons/pistol) are replaced by the ones trimmed now; others are kept.
"""

import argparse
import json
import struct
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

CANVAS_WIDTH = 1280
CANVAS_HEIGHT = 720
MARGIN = 2
SIGNATURE = b"\x89PNG\r\n\x1a\n"
BYTES_PER_PIXEL = 4
RGBA8 = (8, 6)  # bit depth, colour type


class TrimError(Exception):
    pass


def read_chunks(data, where):
    if not data.startswith(SIGNATURE):
        raise TrimError(f"{where}: not a PNG")
    position = len(SIGNATURE)
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        body = data[position + 8 : position + 8 + length]
        position += 12 + length
        yield kind, body
        if kind == b"IEND":
            return
    raise TrimError(f"{where}: truncated PNG")


def paeth_row(filtered, previous, stride):
    row = bytearray(filtered)
    for i in range(stride):
        left = row[i - BYTES_PER_PIXEL] if i >= BYTES_PER_PIXEL else 0
        above = previous[i]
        corner = previous[i - BYTES_PER_PIXEL] if i >= BYTES_PER_PIXEL else 0
        estimate = left + above - corner
        to_left = abs(estimate - left)
        to_above = abs(estimate - above)
        to_corner = abs(estimate - corner)
        if to_left <= to_above and to_left <= to_corner:
            predictor = left
        elif to_above <= to_corner:
            predictor = above
        else:
            predictor = corner
        row[i] = (row[i] + predictor) & 0xFF
    return row


def unfilter_row(kind, filtered, previous, stride, where):
    if kind == 0:
        return bytearray(filtered)
    if kind == 2:
        return bytearray((a + b) & 0xFF for a, b in zip(filtered, previous))
    row = bytearray(filtered)
    if kind == 1:
        for i in range(BYTES_PER_PIXEL, stride):
            row[i] = (row[i] + row[i - BYTES_PER_PIXEL]) & 0xFF
        return row
    if kind == 3:
        for i in range(stride):
            left = row[i - BYTES_PER_PIXEL] if i >= BYTES_PER_PIXEL else 0
            row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        return row
    if kind == 4:
        return paeth_row(filtered, previous, stride)
    raise TrimError(f"{where}: unknown PNG row filter {kind}")


def read_png(path):
    """The picture's size, whether it has an alpha channel, and its compressed pixel data."""
    where = str(path)
    header = None
    compressed = bytearray()
    for kind, body in read_chunks(path.read_bytes(), where):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"tRNS":
            raise TrimError(f"{where}: transparency by colour key is not supported")
    if header is None:
        raise TrimError(f"{where}: PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    has_alpha = colour & 4 != 0
    if has_alpha and ((depth, colour) != RGBA8 or interlace):
        raise TrimError(
            f"{where}: expected non-interlaced 8-bit RGBA, got depth {depth} colour {colour}"
        )
    return width, height, has_alpha, bytes(compressed)


def rgba_rows(compressed, width, height, where):
    stride = width * BYTES_PER_PIXEL
    raw = zlib.decompress(compressed)
    if len(raw) != height * (stride + 1):
        raise TrimError(f"{where}: pixel data of the wrong length")
    rows = []
    previous = bytes(stride)
    empty = previous
    for y in range(height):
        start = y * (stride + 1)
        filtered = raw[start + 1 : start + 1 + stride]
        # Transparent margins under a transparent row stay zero whatever their filter.
        if filtered == empty and previous == empty:
            row = empty
        else:
            row = bytes(unfilter_row(raw[start], filtered, previous, stride, where))
        rows.append(row)
        previous = row
    return rows


def content_box(width, rows):
    """The bounding box (left, top, right, bottom; exclusive; y down) of pixels with alpha > 0."""
    top = bottom = None
    left, right = width, 0
    for y, row in enumerate(rows):
        alpha = row[3::BYTES_PER_PIXEL]
        if not any(alpha):
            continue
        if top is None:
            top = y
        bottom = y + 1
        left = min(left, next(x for x, a in enumerate(alpha) if a))
        right = max(right, width - next(x for x, a in enumerate(reversed(alpha)) if a))
    if top is None:
        return None
    return left, top, right, bottom


def with_margin(box, width, height):
    left, top, right, bottom = box
    return (
        max(left - MARGIN, 0),
        max(top - MARGIN, 0),
        min(right + MARGIN, width),
        min(bottom + MARGIN, height),
    )


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_rgba(path, width, rows):
    # Row filter "none" keeps the writer simple and the decode cheapest; zlib still folds the
    # flat runs of the drawings well.
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), RGBA8[0], RGBA8[1], 0, 0, 0)
    path.write_bytes(
        SIGNATURE
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def trim(path):
    """Crops the PNG in place; returns its box in canvas units, y up from the bottom-left.

    A picture that fills the canvas (an opaque one, say) is left as it is, with the whole canvas
    as its box."""
    width, height, has_alpha, compressed = read_png(path)
    if (width, height) != (CANVAS_WIDTH, CANVAS_HEIGHT):
        raise TrimError(
            f"{path}: {width} x {height}, expected the full {CANVAS_WIDTH} x {CANVAS_HEIGHT} canvas"
        )
    left, top, right, bottom = 0, 0, width, height
    if has_alpha:
        rows = rgba_rows(compressed, width, height, str(path))
        box = content_box(width, rows)
        if box is None:
            raise TrimError(f"{path}: fully transparent, nothing to keep")
        left, top, right, bottom = with_margin(box, width, height)
        if (right - left, bottom - top) != (width, height):
            start, end = left * BYTES_PER_PIXEL, right * BYTES_PER_PIXEL
            write_rgba(path, right - left, [row[start:end] for row in rows[top:bottom]])
    return {"x": left, "y": height - bottom, "width": right - left, "height": bottom - top}


def load_layout(path):
    if not path.exists():
        return []
    try:
        return json.loads(path.read_text())["sprites"]
    except (ValueError, KeyError) as error:
        raise TrimError(f"{path}: not a layout file ({error}); delete it and render every sheet")


def save_layout(path, entries):
    # One sprite a line keeps a re-render's diff readable.
    lines = [json.dumps(entry) for entry in sorted(entries, key=lambda entry: entry["path"])]
    body = ",\n    ".join(lines)
    path.write_text(
        "{\n"
        f'  "canvas": {{"width": {CANVAS_WIDTH}, "height": {CANVAS_HEIGHT}}},\n'
        '  "origin": "bottom-left, y up",\n'
        f'  "sprites": [\n    {body}\n  ]\n'
        "}\n"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sprites", type=Path, required=True)
    parser.add_argument("--layout", type=Path, required=True)
    parser.add_argument("--sheet", action="append", default=[])
    parser.add_argument("names", nargs="*")
    arguments = parser.parse_args()
    try:
        rendered = tuple(f"sprites/{sheet}/" for sheet in arguments.sheet)
        layout = load_layout(arguments.layout)
        entries = [entry for entry in layout if not entry["path"].startswith(rendered)]
        paths = [arguments.sprites / f"{name}.png" for name in arguments.names]
        # Decoding in pure Python is slow; the pictures are independent, so decode them in parallel.
        with ProcessPoolExecutor() as pool:
            boxes = list(pool.map(trim, paths))
        for name, box in zip(arguments.names, boxes):
            entries.append({"path": f"sprites/{name}", **box})
        save_layout(arguments.layout, entries)
        whole = sum((box["width"], box["height"]) == (CANVAS_WIDTH, CANVAS_HEIGHT) for box in boxes)
        print(
            f"trim-sprites: {len(boxes) - whole} of {len(boxes)} full-canvas sprites trimmed, "
            f"boxes in {arguments.layout}"
        )
    except (TrimError, OSError, zlib.error) as error:
        print(f"trim-sprites: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
