#!/usr/bin/env python3
"""Draws the sample game's pictures as PNG files: two backgrounds, two characters with
alpha, and a grey round window for the pattern transition. Plain Python, no libraries, so
anyone can change a colour and run it again: python3 make_pictures.py"""

import math
import struct
import zlib


def write_png(path, width, height, rows, alpha):
    """rows: list of bytearrays, RGB or RGBA per pixel."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    colour_type = 6 if alpha else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def sky(width=640, height=480):
    rows = []
    for y in range(height):
        row = bytearray()
        top = mix((40, 70, 160), (250, 170, 120), y / height)
        for x in range(width):
            c = top
            # the sun
            d = math.hypot(x - 470, y - 170)
            if d < 60:
                c = mix((255, 240, 200), c, max(0.0, (d - 50) / 10))
            # two rows of hills
            h1 = 330 + 30 * math.sin(x / 70.0)
            h2 = 380 + 25 * math.sin(x / 45.0 + 1.3)
            if y > h2:
                c = mix((40, 90, 50), (20, 60, 30), (y - h2) / 100)
            elif y > h1:
                c = mix((70, 120, 80), (50, 100, 60), (y - h1) / 60)
            row += bytes(c)
        rows.append(row)
    return rows


def room(width=640, height=480):
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if y > 360:
                c = (120, 80, 50) if (x // 80 + y // 40) % 2 else (135, 92, 58)  # floor boards
            else:
                c = mix((235, 225, 200), (205, 190, 160), y / 360)  # wall
                if 80 < x < 260 and 60 < y < 250:  # window
                    c = (150, 200, 240) if not (x in (170, 171) or y in (155, 156)) else (90, 70, 50)
                if 430 < x < 560 and 120 < y < 360:  # door
                    c = (140, 95, 60)
            row += bytes(c)
        rows.append(row)
    return rows


def character(hair, dress, width=240, height=400):
    """A simple figure: head, hair and a dress, soft at the edges through its alpha."""
    rows = []
    cx = width / 2
    for y in range(height):
        row = bytearray()
        for x in range(width):
            a = 0.0
            c = (0, 0, 0)
            dh = math.hypot(x - cx, y - 95)
            if dh < 62:  # hair behind the head
                a, c = 1.0, hair
            if math.hypot(x - cx, y - 105) < 48:  # face
                a, c = 1.0, (250, 220, 200)
                if abs(y - 105) < 5 and (abs(x - cx - 18) < 5 or abs(x - cx + 18) < 5):
                    c = (60, 40, 40)  # eyes
            if y > 150:  # dress widening towards the bottom
                half = 35 + (y - 150) * 0.28
                if abs(x - cx) < half:
                    a, c = 1.0, mix(dress, (255, 255, 255), 0.15 * math.sin(y / 12.0) ** 2)
                elif abs(x - cx) < half + 3:
                    a, c = 0.5, dress
            row += bytes(c) + bytes([int(a * 255)])
        rows.append(row)
    return rows


def iris(width=640, height=480, centre=(320, 190), radius=150, edge=48):
    """A round window with a soft rim, for the pattern transition: the new picture shows
    inside it (opacity 255), the old one stays outside (0), and the rim blends the two."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            d = math.hypot(x - centre[0], y - centre[1])
            t = min(max((d - radius) / edge, 0.0), 1.0)
            g = int(round(255 * (1 - t * t * (3 - 2 * t))))
            row += bytes((g, g, g))
        rows.append(row)
    return rows


def message_frame(width=600, height=130):
    """A dark translucent panel with a light border and rounded corners, for the framed
    message window."""
    radius = 12
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            dx = max(radius - x, x - (width - 1 - radius), 0)
            dy = max(radius - y, y - (height - 1 - radius), 0)
            d = math.hypot(dx, dy)
            if d > radius:
                row += bytes((0, 0, 0, 0))
            elif d > radius - 3 or min(x, y, width - 1 - x, height - 1 - y) < 3:
                row += bytes((235, 225, 200, 255))
            else:
                t = y / height
                r, g, b = mix((20, 30, 70), (10, 15, 40), t)
                row += bytes((r, g, b, 190))
        rows.append(row)
    return rows


if __name__ == "__main__":
    write_png("bg_sky.png", 640, 480, sky(), False)
    write_png("bg_room.png", 640, 480, room(), False)
    write_png("chr_aoi.png", 240, 400, character((40, 50, 90), (70, 110, 200)), True)
    write_png("chr_akane.png", 240, 400, character((110, 40, 30), (200, 70, 80)), True)
    write_png("iris_pattern.png", 640, 480, iris(), False)
    write_png("msg_frame.png", 600, 130, message_frame(), True)
