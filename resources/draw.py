#!/usr/bin/python3
"""Draws Karvelo's pictures and writes them beside this script.

- karvelo.ico       the application icon: 16, 32, 48 and 64 pixels as 16-colour (4-bit) bitmaps,
                    256 pixels as PNG, every size drawn at its own resolution
- karvelo-<N>.png   the same drawing at N = 16, 32, 48, 64, 128 and 256 pixels
- soccer.png        the 48 x 48 picture of a soccer ball of the prime listing page,
  soccer@1.5x.png   and the same ball at 72 x 72 and 96 x 96 for 150 % and 200 % scaling
  soccer@2x.png     (PNG, like the icons: one image decoder fewer in the program)

Everything is computed from fixed numbers, so a second run writes the same bytes.
Run it with Debian's python3 and python3-pil: /usr/bin/python3 resources/draw.py
"""

import io
import math
import os
import struct

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))

# ==== The standard 16-colour palette, in the order of the Windows/VGA colour indexes ============

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREEN, DARK_GREY, RED, CYAN, WHITE = 0, 2, 8, 9, 14, 15

ICON_SIZES = (16, 32, 48, 64, 128, 256)
ICO_BITMAP_SIZES = (32, 16, 48, 64)  # 32 first: the image that names the icon
ICO_PNG_SIZES = (256,)

# ==== The icon drawing ===========================================================================
# A sheet of ruled paper with a margin line and a line graph. The layout is given on the 32-pixel
# grid and scaled; lines stay whole device pixels at every size so that no size is blurred.


def scaled(units, size):
    """A length or an edge position on the 32-pixel grid, in pixels of a size x size icon."""
    return int(math.floor(units * size / 32 + 0.5))


def sheet_box(size):
    """The sheet's outer edges (left, top, right, bottom), right and bottom exclusive."""
    return scaled(4, size), 0, scaled(26, size), scaled(30, size)


def hairline(size):
    """The weight of the border, the rules and the margin line: one pixel up to 64 x 64."""
    return max(1, scaled(0.5, size))


def sheet_and_shadow(size):
    """The sheet and its shadow, down and to the right, as inclusive rectangles."""
    left, top, right, bottom = sheet_box(size)
    offset = max(1, scaled(1, size))
    sheet = [left, top, right - 1, bottom - 1]
    return sheet, [edge + offset for edge in sheet]


def draw_sheet(draw, size):
    """A white sheet with a black border that casts a dark grey shadow."""
    sheet, shadow = sheet_and_shadow(size)
    draw.rectangle(shadow, fill=DARK_GREY)
    draw.rectangle(sheet, fill=BLACK)
    draw.rectangle(interior(size), fill=WHITE)


def interior(size):
    """The white inside of the sheet as inclusive pixel bounds (x0, y0, x1, y1)."""
    left, top, right, bottom = sheet_box(size)
    line = hairline(size)
    return left + line, top + line, right - 1 - line, bottom - 1 - line


def draw_rules(draw, size):
    """Dotted cyan rules on every third row (on the 32-pixel grid), dots one weight long."""
    x0, y0, x1, y1 = interior(size)
    line = hairline(size)
    spacing = max(3, scaled(3, size))
    for y in range(y0 - line + spacing, y1 - line + 1, spacing):
        for x in range(x0, x1 + 1, 2 * line):
            draw.rectangle([x, y, min(x + line, x1 + 1) - 1, y + line - 1], fill=CYAN)


def draw_margin(draw, size):
    """The dashed red margin line, two pixels (on the 32-pixel grid) inside the sheet's left edge."""
    x0, y0, _, y1 = interior(size)
    line = hairline(size)
    x = x0 + max(2, scaled(2, size))
    dash, gap = max(2, scaled(2, size)), max(1, scaled(1, size))
    for y in range(y0, y1 + 1, dash + gap):
        draw.rectangle([x, y, x + line - 1, min(y + dash, y1 + 1) - 1], fill=RED)


# The graph as fractions of the white inside: it rises, falls and climbs to the top right corner.
GRAPH = [(0.22, 0.90), (0.46, 0.42), (0.66, 0.70), (1.0, 0.0)]


def line_pixels(start, end):
    """The pixels of a one-pixel line from start to end, both included (Bresenham)."""
    (x, y), (x1, y1) = start, end
    dx, dy = abs(x1 - x), -abs(y1 - y)
    step_x, step_y = (1 if x1 > x else -1), (1 if y1 > y else -1)
    error = dx + dy
    while True:
        yield x, y
        if (x, y) == (x1, y1):
            return
        if 2 * error >= dy:
            error, x = error + dy, x + step_x
        if 2 * error <= dx:
            error, y = error + dx, y + step_y


def draw_graph(draw, size):
    """The graph, stroked with a square brush so that joints and slopes keep one weight."""
    x0, y0, x1, y1 = interior(size)
    weight = max(1, scaled(1, size))
    reach_x, reach_y = x1 - x0 - (weight - 1), y1 - y0 - (weight - 1)  # brush's top-left range
    points = [(x0 + round(fx * reach_x), y0 + round(fy * reach_y)) for fx, fy in GRAPH]
    for start, end in zip(points, points[1:]):
        for x, y in line_pixels(start, end):
            draw.rectangle([x, y, x + weight - 1, y + weight - 1], fill=DARK_GREEN)


def icon_drawing(size):
    """The icon as a palette image of colour indexes and a mask (255 where the sheet covers)."""
    image = Image.new("P", (size, size), BLACK)
    image.putpalette([channel for colour in PALETTE for channel in colour])
    draw = ImageDraw.Draw(image)
    draw_sheet(draw, size)
    draw_rules(draw, size)
    draw_margin(draw, size)
    draw_graph(draw, size)
    mask = Image.new("L", (size, size), 0)
    for rectangle in sheet_and_shadow(size):
        ImageDraw.Draw(mask).rectangle(rectangle, fill=255)
    return image, mask


def icon_rgba(size):
    image, mask = icon_drawing(size)
    rgba = image.convert("RGBA")
    rgba.putalpha(mask)
    return rgba


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG", compress_level=9)
    return out.getvalue()


# ==== The ICO file ===============================================================================
# ICONDIR, one ICONDIRENTRY per image, then each image: a BITMAPINFOHEADER with twice the height,
# the 16-entry palette, the 4-bit colour bitmap bottom-up and the 1-bit AND mask bottom-up
# (1 = transparent). Rows are padded to 4 bytes.


def row_stride(width, bits):
    return (width * bits + 31) // 32 * 4


def bitmap_4bit(size):
    image, mask = icon_drawing(size)
    indexes, covered = image.load(), mask.load()
    xor_rows, and_rows = [], []
    for y in reversed(range(size)):
        nibbles = [indexes[x, y] if covered[x, y] else 0 for x in range(size)]
        packed = bytes((nibbles[x] << 4) | nibbles[x + 1] for x in range(0, size, 2))
        xor_rows.append(packed.ljust(row_stride(size, 4), b"\0"))
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (0 if covered[x, y] else 1)
        packed = bits.to_bytes((size + 7) // 8, "big")
        and_rows.append(packed.ljust(row_stride(size, 1), b"\0"))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + pixels


def ico_bytes():
    images = [(size, 16, 4, bitmap_4bit(size)) for size in ICO_BITMAP_SIZES]
    images += [(size, 0, 32, png_bytes(icon_rgba(size))) for size in ICO_PNG_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, colours, bits, body in images:
        side = size if size < 256 else 0  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, colours, 0, 1, bits, len(body), offset)
        data += body
        offset += len(body)
    return directory + entries + data


# ==== The soccer ball ============================================================================
# A truncated icosahedron projected radially onto a sphere: a direction belongs to the face whose
# plane the ray from the centre meets first. The twelve pentagons are black, the twenty hexagons
# white, with thin seams between panels; the sphere is lit from the upper left.

PHI = (1 + math.sqrt(5)) / 2
BALL_SUPERSAMPLING = 6
BALL_SIZES = {"soccer.png": 48, "soccer@1.5x.png": 72, "soccer@2x.png": 96}
BACKGROUND = (244, 246, 248)


def normalised(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def cyclic(v):
    x, y, z = v
    return [(x, y, z), (y, z, x), (z, x, y)]


def signed(v):
    """Every sign combination of the non-zero components."""
    result = [()]
    for c in v:
        result = [r + (s,) for r in result for s in ({c, -c} if c else {0})]
    return result


def ball_vertices():
    """The 60 corners of a truncated icosahedron of edge 2: even permutations of three triples."""
    corners = set()
    for triple in ((0, 1, 3 * PHI), (1, 2 + PHI, 2 * PHI), (PHI, 2, 2 * PHI + 1)):
        for v in signed(triple):
            corners.update(cyclic(v))
    return sorted(corners)


def ball_faces():
    """(unit normal, plane distance, is pentagon) of the 32 faces."""
    pentagons = {n for t in signed((0, 1, PHI)) for n in cyclic(t)}
    hexagons = set(signed((1, 1, 1))) | {n for t in signed((0, PHI, 1 / PHI)) for n in cyclic(t)}
    corners = ball_vertices()
    faces = []
    for centres, is_pentagon in ((sorted(pentagons), True), (sorted(hexagons), False)):
        for centre in centres:
            normal = normalised(centre)
            distance = max(sum(a * b for a, b in zip(normal, v)) for v in corners)
            faces.append((normal, distance, is_pentagon))
    return faces


def rotated(v, yaw, pitch, roll):
    """v turned about z by roll, then about y by yaw, then about x by pitch (radians)."""
    x, y, z = v
    x, y = x * math.cos(roll) - y * math.sin(roll), x * math.sin(roll) + y * math.cos(roll)
    x, z = x * math.cos(yaw) + z * math.sin(yaw), -x * math.sin(yaw) + z * math.cos(yaw)
    y, z = y * math.cos(pitch) - z * math.sin(pitch), y * math.sin(pitch) + z * math.cos(pitch)
    return x, y, z


def posed_faces():
    """The faces turned so that a pentagon faces the viewer a little off centre, as in a photo."""
    pose = (math.radians(-16), math.radians(14), math.radians(9))
    tilt = math.atan2(1, PHI)  # brings the pentagon centre (0, 1, PHI) onto the view axis (+z)
    faces = []
    for normal, distance, is_pentagon in ball_faces():
        x, y, z = normal
        y, z = y * math.cos(tilt) - z * math.sin(tilt), y * math.sin(tilt) + z * math.cos(tilt)
        faces.append((rotated((x, y, z), *pose), distance, is_pentagon))
    return faces


LIGHT = normalised((-0.45, -0.55, 0.70))  # x right, y down, z towards the viewer
HALFWAY = normalised((LIGHT[0], LIGHT[1], LIGHT[2] + 1))


def panel_colour(point, faces, seam):
    """The ball's colour in direction point (a unit vector, z towards the viewer)."""
    best, second, best_is_pentagon = 0.0, 0.0, False
    for normal, distance, is_pentagon in faces:
        reach = (normal[0] * point[0] + normal[1] * point[1] + normal[2] * point[2]) / distance
        if reach > best:
            best, second, best_is_pentagon = reach, best, is_pentagon
        elif reach > second:
            second = reach
    if (best - second) / best < seam:
        return 70.0
    return 28.0 if best_is_pentagon else 250.0


def shaded(base, point):
    diffuse = max(0.0, sum(a * b for a, b in zip(point, LIGHT)))
    specular = max(0.0, sum(a * b for a, b in zip(point, HALFWAY))) ** 60
    grey = base * (0.62 + 0.42 * diffuse) + 70 * specular
    # A faint cool tint in the shade keeps the white panels from looking flat grey.
    return (min(255.0, grey * 0.985), min(255.0, grey * 0.99), min(255.0, grey * 1.0 + 4 * (1 - diffuse)))


def ball_image(size):
    """The ball drawn at BALL_SUPERSAMPLING times size, then reduced to size x size."""
    big = size * BALL_SUPERSAMPLING
    faces = posed_faces()
    image = Image.new("RGB", (big, big), BACKGROUND)
    pixels = image.load()
    centre, radius = (big - 1) / 2, big * 0.45
    seam = 0.012
    draw_shadow(image, centre, radius)
    for py in range(big):
        for px in range(big):
            x, y = (px - centre) / radius, (py - centre) / radius
            r2 = x * x + y * y
            if r2 >= 1.0:
                continue
            point = (x, y, math.sqrt(1.0 - r2))
            colour = shaded(panel_colour(point, faces, seam), point)
            pixels[px, py] = tuple(int(c + 0.5) for c in colour)
    return image.resize((size, size), Image.LANCZOS)


def draw_shadow(image, centre, radius):
    """A soft grey ellipse under the ball, lit from above."""
    draw = ImageDraw.Draw(image)
    steps = 12
    for step in range(steps):
        t = step / steps
        grey = tuple(int(c - 30 * t) for c in BACKGROUND)
        width, height = radius * (1.0 - 0.35 * t), radius * 0.16 * (1.0 - 0.5 * t)
        cy = centre + radius * 0.93
        draw.ellipse([centre - width, cy - height, centre + width, cy + height], fill=grey)


# ==== Output =====================================================================================


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


def main():
    write("karvelo.ico", ico_bytes())
    for size in ICON_SIZES:
        write(f"karvelo-{size}.png", png_bytes(icon_rgba(size)))
    for name, size in BALL_SIZES.items():
        write(name, png_bytes(ball_image(size)))


if __name__ == "__main__":
    main()
