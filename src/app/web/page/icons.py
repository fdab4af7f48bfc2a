#!/usr/bin/env python3
"""Draws the page's icons (our own: the menu's yellow jet on the night-blue of the menu),
as PNGs with no library beyond Python's own: 192 and 512 pixels with rounded corners,
and a maskable 512 (full bleed, the jet inside the middle 80 % a launcher may keep).

    python3 icons.py OUT_DIR
"""
import math
import struct
import sys
import zlib
from pathlib import Path

NIGHT = (11, 18, 32)
RING = (28, 42, 70)
GOLD = (255, 219, 89)

# The jet seen from above, nose up, in a unit square (x right, y down).
JET = [(0.50, 0.06), (0.56, 0.30), (0.56, 0.42), (0.92, 0.64), (0.92, 0.72), (0.56, 0.62), (0.55, 0.80),
       (0.68, 0.90), (0.68, 0.95), (0.50, 0.91), (0.32, 0.95), (0.32, 0.90), (0.45, 0.80), (0.44, 0.62),
       (0.08, 0.72), (0.08, 0.64), (0.44, 0.42), (0.44, 0.30)]


def inside(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x0, y0), (x1, y1) = poly[i], poly[i - 1]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def draw(size, maskable):
    corner = 0 if maskable else 0.18  # rounded corners, as a fraction of the side
    jet_scale = 0.56 if maskable else 0.72
    samples = 3  # per axis, for smooth edges
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (px + (sx + 0.5) / samples) / size
                    v = (py + (sy + 0.5) / samples) / size
                    # the rounded square
                    cu, cv = min(max(u, corner), 1 - corner), min(max(v, corner), 1 - corner)
                    if corner and math.hypot(u - cu, v - cv) > corner:
                        continue
                    colour = NIGHT
                    r = math.hypot(u - 0.5, v - 0.5)
                    if 0.40 * jet_scale / 0.72 < r < 0.43 * jet_scale / 0.72:
                        colour = RING
                    ju, jv = (u - 0.5) / jet_scale + 0.5, (v - 0.5) / jet_scale + 0.5
                    if 0 <= ju <= 1 and 0 <= jv <= 1 and inside(JET, ju, jv):
                        colour = GOLD
                    for i in range(3):
                        acc[i] += colour[i]
                    acc[3] += 255
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(int(acc[i] / (acc[3] / 255) + 0.5) for i in range(3)) + bytes([int(alpha + 0.5)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b''.join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, size, maskable in (('icon-192.png', 192, False), ('icon-512.png', 512, False),
                                 ('icon-maskable-512.png', 512, True)):
        (out / name).write_bytes(draw(size, maskable))


if __name__ == '__main__':
    main()
