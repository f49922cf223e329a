#!/usr/bin/env python3
"""Writes the icons and bitmaps of Kestrel.exe into a folder.

    gen_images.py OUTPUT_DIR

Output: Kestrel.ico (program icon, 16x16 and 32x32), Warning.ico (32x32 and 16x16) and
BMPabc.bmp for a = colour scheme (0 default, 1 HomeStead, 2 Metallic), b = 0 taskbar strip /
1 button face, c = 0 horizontal / 1 vertical taskbar. Standard library only.

The icons hold 8-bit palette images with an AND mask (no PNG, no alpha): Windows 2000
cannot read anything newer. The bitmaps are 24-bit, uncompressed.
"""
import os
import struct
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    """a blended toward b by t (0 = a, 1 = b)."""
    return tuple(clamp(x + (y - x) * t) for x, y in zip(a, b))


def scale(c, f):
    return tuple(clamp(x * f) for x in c)


# ---------------------------------------------------------------------------------------------
# File formats

def bmp_file(pixels):
    """pixels[y][x] = (r, g, b), top row first. A bottom-up 24-bit BI_RGB bitmap file."""
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += b"\0" * (stride - width * 3)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return head + info + bytes(data)


def ico_image(pixels):
    """pixels[y][x] = (r, g, b) or None (transparent). One 8-bit icon image with its AND mask."""
    size = len(pixels)
    colours = sorted({p for row in pixels for p in row if p is not None} | {BLACK})
    if len(colours) > 256:
        raise ValueError("icon image has %d colours" % len(colours))
    index = {c: i for i, c in enumerate(colours)}
    palette = bytearray()
    for r, g, b in colours + [BLACK] * (256 - len(colours)):
        palette += bytes((b, g, r, 0))
    xor_stride = (size + 3) & ~3
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        # Transparent pixels are black in the colour part: screen AND 1 XOR 0 keeps the screen.
        xor += bytes(index[p if p is not None else BLACK] for p in row)
        xor += b"\0" * (xor_stride - size)
        bits = bytearray(and_stride)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    return info + bytes(palette) + bytes(xor) + bytes(mask)


def ico_file(images):
    """images: list of pixel grids (square). An .ico file with one 8-bit entry for each."""
    blobs = [ico_image(p) for p in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for pixels, blob in zip(images, blobs):
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 8, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


# ---------------------------------------------------------------------------------------------
# A small canvas for the icons: shapes are sets of pixels, outlined where they meet the outside.

class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[None] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def shape(self, cells, fill, outline):
        """Fills cells; cells with a 4-neighbour outside the shape get the outline colour.
        fill is a colour or a function (x, y) -> colour."""
        for x, y in cells:
            edge = any((x + dx, y + dy) not in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge and outline is not None:
                self.put(x, y, outline)
            else:
                self.put(x, y, fill(x, y) if callable(fill) else fill)


def rect_cells(x0, y0, x1, y1, corner=0):
    """Inclusive rectangle, with `corner` pixels cut diagonally off each corner."""
    cells = set()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            dx = min(x - x0, x1 - x)
            dy = min(y - y0, y1 - y)
            if dx + dy >= corner:
                cells.add((x, y))
    return cells


def arrow_cells(x0, x1, centre, head, shaft):
    """A double-headed horizontal arrow from column x0 to x1. The heads are `head` columns long
    and 2*head rows high; the shaft is 2*shaft rows thick. Rows centre-head .. centre+head-1."""
    cells = set()
    for i in range(head):
        for y in range(centre - 1 - i, centre + 1 + i):
            cells.add((x0 + i, y))
            cells.add((x1 - i, y))
    for x in range(x0 + head, x1 - head + 1):
        for y in range(centre - shaft, centre + shaft):
            cells.add((x, y))
    return cells


# Program icon: a taskbar with two buttons under a double arrow, i.e. "buttons change places".
BAR_OUTLINE = (10, 36, 120)
BAR_TOP = (120, 170, 255)
BAR_BODY = (36, 94, 220)
BAR_BOTTOM = (22, 64, 170)
BTN_OUTLINE = (12, 44, 140)
BTN_LIGHT = (215, 232, 255)
BTN_BODY = (110, 165, 250)
ARROW_OUTLINE = (130, 54, 0)
ARROW_LIGHT = (255, 214, 90)
ARROW_BODY = (250, 150, 20)
DOT_LEFT = (255, 255, 255)
DOT_RIGHT = (255, 196, 40)


def program_icon(size):
    c = Canvas(size)
    if size == 16:
        bar = (0, 8, 15, 15, 1)
        buttons = [(1, 10, 7, 14), (8, 10, 14, 14)]
        arrow = (0, 15, 4, 4, 2)
        dot = 1
    else:
        bar = (0, 17, 31, 31, 2)
        buttons = [(3, 20, 15, 28), (16, 20, 28, 28)]
        arrow = (1, 30, 9, 7, 3)
        dot = 3
    x0, y0, x1, y1, corner = bar
    bar_cells = rect_cells(x0, y0, x1, y1, corner)

    def bar_fill(_x, y):
        if y == y0 + 1:
            return BAR_TOP
        return mix(BAR_BODY, BAR_BOTTOM, (y - y0 - 2) / max(1, y1 - y0 - 3))

    c.shape(bar_cells, bar_fill, BAR_OUTLINE)
    for bx0, by0, bx1, by1 in buttons:
        cells = rect_cells(bx0, by0, bx1, by1, 1)

        def btn_fill(_x, y, by0=by0, by1=by1):
            return mix(BTN_LIGHT, BTN_BODY, (y - by0 - 1) / max(1, by1 - by0 - 2))

        c.shape(cells, btn_fill, BTN_OUTLINE)
    # A small window icon on each button, like the shell's own buttons.
    for (bx0, by0, _bx1, by1), colour in zip(buttons, (DOT_LEFT, DOT_RIGHT)):
        top = (by0 + by1 + 1) // 2 - dot // 2 - (0 if size == 16 else 1)
        for y in range(top, top + dot):
            for x in range(bx0 + 2, bx0 + 2 + dot):
                c.put(x, y, colour)
    ax0, ax1, centre, head, shaft = arrow
    cells = arrow_cells(ax0, ax1, centre, head, shaft)

    def arrow_fill(_x, y):
        return ARROW_LIGHT if y < centre - shaft + 1 + (size // 32) else ARROW_BODY

    c.shape(cells, arrow_fill, ARROW_OUTLINE)
    return c.px


TRI_OUTLINE = (96, 64, 0)
TRI_LIGHT = (255, 240, 120)
TRI_BODY = (255, 204, 0)
TRI_DARK = (235, 160, 0)


def warning_icon(size):
    c = Canvas(size)
    top, bottom = (0, 15) if size == 16 else (1, 30)
    mid = (size - 1) / 2.0
    cells = set()
    for y in range(top, bottom + 1):
        half = 0.5 + (y - top) * (mid + 0.01) / (bottom - top)
        for x in range(size):
            if abs(x - mid) <= half:
                cells.add((x, y))

    def fill(_x, y):
        return mix(TRI_LIGHT, TRI_DARK, (y - top) / (bottom - top)) if y > top + 2 else TRI_BODY

    c.shape(cells, fill, TRI_OUTLINE)
    # The exclamation mark: a bar narrowing downwards and a dot.
    if size == 16:
        for y in range(5, 11):
            c.put(7, y, BLACK)
            c.put(8, y, BLACK)
        for y in (12, 13):
            c.put(7, y, BLACK)
            c.put(8, y, BLACK)
    else:
        for y in range(10, 23):
            w = 2 if y < 19 else 1
            for x in range(16 - w, 16 + w):
                c.put(x, y, BLACK)
        for y in range(25, 28):
            for x in range(14, 18):
                if (y in (25, 27)) and x in (14, 17):
                    continue
                c.put(x, y, BLACK)
    return c.px


# ---------------------------------------------------------------------------------------------
# Bitmaps: taskbar strips and button faces, one of each per colour scheme and orientation.

SCHEMES = [
    # strip middle, button body
    ((36, 94, 220), (57, 128, 244)),    # default (blue)
    ((176, 192, 136), (195, 204, 165)),  # HomeStead (olive green)
    ((196, 203, 209), (203, 204, 218)),  # Metallic (silver)
]

# BackColor 0..6: normal, brighter by 7/11/20 %, darker by 4/8/15 %.
SHADE_FACTORS = [1.00, 1.07, 1.11, 1.20, 0.96, 0.92, 0.85]


def strip_profile(middle):
    """30 colours across the taskbar: 17 of upper (left) edge, 1 middle, 12 of lower (right)."""
    prof = []
    for i in range(30):
        if i == 0:
            prof.append(mix(middle, WHITE, 0.40))
        elif i == 1:
            prof.append(mix(middle, WHITE, 0.28))
        elif i <= 16:
            prof.append(mix(middle, WHITE, 0.20 * (16 - i) / 14.0))
        elif i == 17:
            prof.append(middle)
        elif i < 29:
            prof.append(scale(middle, 1.0 - 0.12 * (i - 17) / 11.0))
        else:
            prof.append(scale(middle, 0.72))
    return prof


def strip(middle, vertical):
    prof = strip_profile(middle)

    def shade(c, s):
        return tuple(clamp(v * SHADE_FACTORS[s]) for v in c)

    if not vertical:  # 40 x 30: columns select the shade, rows run across the bar
        return [[shade(prof[y], x if x < 7 else 0) for x in range(40)] for y in range(30)]
    return [[shade(prof[x], y if y < 7 else 0) for x in range(30)] for y in range(40)]


FACE_W, FACE_H = 26, 23


def face(background, body):
    """An unpressed taskbar button, 26 x 23. Painting stretches column 17 and rows 13..16 and
    copies the corners (columns 0..16 and 18..25; rows 0..12 and 14..22) as they are, so every
    row is uniform between the edge columns and rows 13..16 are plain body colour."""
    def row_colour(y):
        if y == 0:
            return mix(body, WHITE, 0.30)
        if y == 1:
            return mix(body, WHITE, 0.55)
        if y <= 12:
            return mix(body, WHITE, 0.32 * (12 - y) / 10.0)
        if y <= 16:
            return body
        if y <= 20:
            return scale(body, 1.0 - 0.025 * (y - 16))
        if y == 21:
            return scale(body, 0.80)
        return scale(body, 0.62)

    pixels = []
    for y in range(FACE_H):
        rc = row_colour(y)
        row = []
        for x in range(FACE_W):
            if x == 0:
                c = scale(rc, 0.78)
            elif x == 1:
                c = mix(rc, WHITE, 0.22)
            elif x == FACE_W - 2:
                c = scale(rc, 0.88)
            elif x == FACE_W - 1:
                c = scale(rc, 0.70)
            else:
                c = rc
            row.append(c)
        pixels.append(row)
    # Rounded corners: the outermost pixel shows the taskbar, its two neighbours half of it.
    for cx, cy, dx, dy in ((0, 0, 1, 1), (FACE_W - 1, 0, -1, 1),
                           (0, FACE_H - 1, 1, -1), (FACE_W - 1, FACE_H - 1, -1, -1)):
        pixels[cy][cx] = background
        pixels[cy][cx + dx] = mix(pixels[cy][cx + dx], background, 0.5)
        pixels[cy + dy][cx] = mix(pixels[cy + dy][cx], background, 0.5)
    return pixels


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: gen_images.py OUTPUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "Kestrel.ico": ico_file([program_icon(16), program_icon(32)]),
        "Warning.ico": ico_file([warning_icon(32), warning_icon(16)]),
    }
    for a, (middle, body) in enumerate(SCHEMES):
        for c in (0, 1):
            files["BMP%d0%d.bmp" % (a, c)] = bmp_file(strip(middle, c == 1))
            files["BMP%d1%d.bmp" % (a, c)] = bmp_file(face(middle, body))
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
