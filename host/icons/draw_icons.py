#!/usr/bin/env python3
"""Draws the application logo (a rounded blue tile with a white "Z") and writes the icon
files the packaging lists: 32x32.png, 128x128.png, 128x128@2x.png and icon.ico (32, 16, 48, 256)."""
import math
import struct
import sys
import zlib
from pathlib import Path

TOP = (0x1F, 0x6F, 0xEB)     # tile gradient, top
BOTTOM = (0x12, 0x3E, 0xA8)  # tile gradient, bottom
MARK = (0xFF, 0xFF, 0xFF)


def rounded_rect(x, y, r):
    """Signed distance to a rounded square covering [0.06, 0.94]^2 with corner radius r."""
    cx, cy = abs(x - 0.5) - (0.44 - r), abs(y - 0.5) - (0.44 - r)
    return math.hypot(max(cx, 0), max(cy, 0)) + min(max(cx, cy), 0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def mark(x, y):
    """Distance to the "Z": top bar, diagonal and bottom bar, drawn as one stroke."""
    w = 0.055
    return min(segment(x, y, 0.30, 0.32, 0.70, 0.32), segment(x, y, 0.70, 0.32, 0.30, 0.68),
               segment(x, y, 0.30, 0.68, 0.70, 0.68)) - w


def pixel(size, px, py, samples=4):
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(samples):
        for sx in range(samples):
            x = (px + (sx + 0.5) / samples) / size
            y = (py + (sy + 0.5) / samples) / size
            if rounded_rect(x, y, 0.2) > 0:
                continue
            color = MARK if mark(x, y) <= 0 else tuple(t + (b - t) * y for t, b in zip(TOP, BOTTOM))
            for i in range(3):
                acc[i] += color[i]
            acc[3] += 255
    n = samples * samples
    alpha = acc[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(round(c / (acc[3] / 255)) for c in acc[:3]) + (round(alpha),)


def render(size):
    return [[pixel(size, x, y) for x in range(size)] for y in range(size)]


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_entry(pixels):
    """An icon directory image: BITMAPINFOHEADER, BGRA rows bottom-up, then an all-zero AND mask."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
    mask = b"\0" * (((size + 31) // 32) * 4 * size)
    return header + rows + mask


def ico(images):
    """images: (size, data) in directory order; 256 is written as 0."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def main(out):
    out = Path(out)
    renders = {s: render(s) for s in (16, 32, 48, 128, 256)}
    (out / "32x32.png").write_bytes(png(renders[32]))
    (out / "128x128.png").write_bytes(png(renders[128]))
    (out / "128x128@2x.png").write_bytes(png(renders[256]))
    (out / "icon.ico").write_bytes(ico([(32, bmp_entry(renders[32])), (16, bmp_entry(renders[16])),
                                        (48, bmp_entry(renders[48])), (256, png(renders[256]))]))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
