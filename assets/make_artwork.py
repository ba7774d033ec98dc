#!/usr/bin/python3
"""Draws Slivra's artwork and writes it next to this script.

    background.jpg  400 x 200  the slitting line behind every coil diagram
    icon16.png      16 x 16    the window's icon: a coil with slit strips, 24-bit colour
    icon32.png      32 x 32
    slivra-16.png   16 x 16    the same icon on a rounded tile with an alpha channel, for the
    ...                        desktop's menus and file manager, installed in the hicolor theme
    slivra-256.png  256 x 256  at 16, 24, 32, 48, 64, 128 and 256 pixels
    slivra.svg      scalable   the desktop's icon drawn as vectors, from the same geometry
    letter.gif      32 x 32    envelope of the contact area
    logo.jpg        30 x 20    the maker's mark

Needs Python 3 with PIL (Debian: python3-pil). The output is the same on every run: nothing is
random and every picture is drawn from the constants below. The build uses the committed files;
run this script again only to change the artwork.

The background is a small ray tracer with a parallel projection: the flat sheet lies in the plane
z = 0, its back edge (where it meets the knives) is the x axis from coil position 0 to 1, y runs
in the direction of travel toward the viewer and z upward. The visible sheet itself is painted as
the exact quadrilateral on which the diagrams map the cut positions, so its corners are the
picture points below whatever the projection rounds to.
"""

import math
import os
import re

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))

# --- background picture -------------------------------------------------------------------------

WIDTH, HEIGHT = 400, 200
SUPERSAMPLE = 3

GROUND = (85, 173, 221)
SHEET = (197, 201, 204)

# The visible flat sheet: front left, front right, back right, back left.
SHEET_QUAD = ((4, 174), (257, 199), (336, 151), (91, 121))

# Projection of scene point (x, y, z) to the picture: ORIGIN + x * EX + y * EY + z * EZ.
ORIGIN = (91.0, 121.0)  # back left corner of the sheet
EX = (245.0, 30.0)  # one coil width along the back edge
EY = (-124.0, 76.0)  # one coil width of travel toward the viewer, foreshortened
EZ = (0.0, -190.0)  # one coil width upward

COIL_RADIUS = 0.20
COIL_HOLE = 0.075
COIL_Y = -0.30  # the coil lies behind the knives; the sheet leaves it at its bottom
KNIFE_RADIUS = 0.075
KNIFE_THICKNESS = 0.009
KNIFE_Z = 0.062  # the knife edges dip just below the sheet
UPPER_SHAFT_RADIUS = 0.02
SPACER_RADIUS = 0.03
LOWER_KNIFE_RADIUS = 0.06
LOWER_SHAFT_RADIUS = 0.018
LOWER_SHAFT_Z = -0.05
KNIFE_POSITIONS = [0.08 + 0.84 * i / 9 for i in range(10)]


def normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def view_direction():
    """The scene direction that projects to a single picture point, pointing to the viewer."""
    # Solve x * EX + y * EY = -EZ for z = 1.
    det = EX[0] * EY[1] - EX[1] * EY[0]
    x = (-EZ[0] * EY[1] + EZ[1] * EY[0]) / det
    y = (-EX[0] * EZ[1] + EX[1] * EZ[0]) / det
    return (x, y, 1.0)


VIEW = view_direction()
TO_EYE = normalize(VIEW)
LIGHT = normalize((-0.35, 0.55, 0.95))  # from the upper left, in front


def base_point(px, py):
    """The point in the sheet plane z = 0 that projects to picture point (px, py)."""
    dx, dy = px - ORIGIN[0], py - ORIGIN[1]
    det = EX[0] * EY[1] - EX[1] * EY[0]
    x = (dx * EY[1] - dy * EY[0]) / det
    y = (EX[0] * dy - EX[1] * dx) / det
    return x, y


def project(x, y, z):
    return (ORIGIN[0] + x * EX[0] + y * EY[0] + z * EZ[0],
            ORIGIN[1] + x * EX[1] + y * EY[1] + z * EZ[1])


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def scale(c, k):
    return tuple(v * k for v in c)


def add(a, b):
    return tuple(a[i] + b[i] for i in range(3))


def environment(r):
    """Brightness of what a mirror-like surface reflects in direction r: a bright sky with two
    window bands, the light-blue hall around the line and a darker floor."""
    rz = r[2]
    if rz >= 0:
        sky = 0.72 + 0.28 * rz
        band = 0.55 * math.exp(-((rz - 0.55) / 0.09) ** 2) + 0.35 * math.exp(-((rz - 0.18) / 0.05) ** 2)
        return sky + band
    return 0.5 + 0.22 * rz


STEEL = (172, 182, 192)
HALL_TINT = (0.93, 1.0, 1.07)  # the blue surroundings tint the reflections


def shade_metal(normal, base=STEEL, shine=0.55, diffuse=0.6):
    n = normal
    ndl = max(0.0, dot(n, LIGHT))
    # reflect the eye direction about the normal
    k = 2 * dot(n, TO_EYE)
    r = tuple(k * n[i] - TO_EYE[i] for i in range(3))
    env = environment(r)
    h = normalize(tuple(LIGHT[i] + TO_EYE[i] for i in range(3)))
    specular = max(0.0, dot(n, h)) ** 60
    lit = 0.32 + diffuse * ndl
    c = tuple(base[i] * lit * (1 - shine) + base[i] * env * shine * HALL_TINT[i] for i in range(3))
    return add(c, (255 * 0.6 * specular,) * 3)


def cylinder_hit(x0, y0, cy, cz, radius, xmin, xmax, front=True):
    """Where the ray through sheet point (x0, y0) meets the cylinder around the line y = cy,
    z = cz between xmin and xmax: (t, normal) with t the height of the hit, or None."""
    vx, vy, _ = VIEW
    oy = y0 - cy
    a = vy * vy + 1.0
    b = 2.0 * (oy * vy - cz)
    c = oy * oy + cz * cz - radius * radius
    disc = b * b - 4 * a * c
    if disc < 0:
        return None
    root = math.sqrt(disc)
    t = (-b + root) / (2 * a) if front else (-b - root) / (2 * a)
    x = x0 + t * vx
    if x < xmin or x > xmax:
        return None
    y = y0 + t * vy
    return t, (0.0, (y - cy) / radius, (t - cz) / radius)


def cap_hit(x0, y0, cy, cz, xcap, rmin, rmax):
    """Where the ray meets the end face x = xcap of the cylinder (an annulus): (t, rho, phi)."""
    vx, vy, _ = VIEW
    t = (xcap - x0) / vx
    dy = y0 + t * vy - cy
    dz = t - cz
    rho = math.hypot(dy, dz)
    if rho < rmin or rho > rmax:
        return None
    return t, rho, math.atan2(dz, dy)


def ring_noise(k):
    """A fixed pseudo-random value in [0, 1) for ring number k of the coil's end face."""
    v = math.sin(k * 12.9898 + 78.233) * 43758.5453
    return v - math.floor(v)


def coil_sample(x0, y0):
    cz = COIL_RADIUS
    best = None
    body = cylinder_hit(x0, y0, COIL_Y, cz, COIL_RADIUS, 0.0, 1.0)
    if body:
        t, n = body
        colour = shade_metal(n, shine=0.62)
        along = x0 + t * VIEW[0]
        if along < 0.012 or along > 0.992:
            colour = scale(colour, 0.8)  # the rounded edges of the outer lap
        best = (t, colour)
    cap = cap_hit(x0, y0, COIL_Y, cz, 1.0, COIL_HOLE, COIL_RADIUS)
    if cap and (best is None or cap[0] > best[0]):
        t, rho, phi = cap
        rel = (rho - COIL_HOLE) / (COIL_RADIUS - COIL_HOLE)
        laps = 16
        k = int(rel * laps)
        frac = rel * laps - k
        lap = 0.86 + 0.2 * ring_noise(k)
        if frac < 0.22:
            lap *= 0.8  # the seam between two laps
        # the cut edges of the laps shine in a broad band across the face
        sheen = 0.78 + 0.34 * math.cos(phi - 2.2) ** 2
        edge = 1.0
        if rel > 0.96:
            edge = 0.72  # rounded outer edge
        elif rel < 0.04:
            edge = 0.66
        base = (182, 190, 199)
        colour = tuple(base[i] * lap * sheen * edge * HALL_TINT[i] for i in range(3))
        best = (t, colour)
    hole = cylinder_hit(x0, y0, COIL_Y, cz, COIL_HOLE, 0.0, 1.0, front=False)
    if hole and cap_hit(x0, y0, COIL_Y, cz, 1.0, 0.0, COIL_HOLE):
        t, n = hole
        depth = max(0.0, min(1.0, (1.0 - (x0 + t * VIEW[0])) / 0.4))
        colour = scale((120, 130, 140), 0.75 - 0.5 * depth)
        best = (t, colour)  # looking into the hole, past the end face
    return best


def disc_sample(x0, y0, xc, cy, cz, radius, thickness, face, hub):
    """A disc knife: a thin cylinder whose face shows circular grinding marks, a ground bevel
    at the cutting edge and a dark clamping hub."""
    best = None
    rim = cylinder_hit(x0, y0, cy, cz, radius, xc - thickness / 2, xc + thickness / 2)
    if rim:
        t, n = rim
        best = (t, shade_metal(n, base=(205, 210, 216), shine=0.7))
    cap = cap_hit(x0, y0, cy, cz, xc + thickness / 2, 0.0, radius)
    if cap and (best is None or cap[0] > best[0]):
        t, rho, phi = cap
        rel = rho / radius
        if rel > 0.84:
            # the bevel leans outward, so it lights up on the side facing the light
            lean = 0.9 * (rel - 0.84) / 0.16 + 0.35
            n = normalize((1.0, lean * math.cos(phi), lean * math.sin(phi)))
            colour = shade_metal(n, base=(214, 219, 226), shine=0.75, diffuse=0.8)
        elif rel < hub:
            ring = rel > hub * 0.78
            colour = (112, 120, 130) if ring else (84, 91, 100)
        else:
            grind = 0.93 + 0.07 * math.sin(rel * 90.0)
            sheen = 0.84 + 0.2 * math.cos(2 * (phi + 0.6))
            colour = scale(face, sheen * grind)
        best = (t, colour)
    return best


def shaft_sample(x0, y0, cy, cz, radius, xmin, xmax, base):
    best = None
    body = cylinder_hit(x0, y0, cy, cz, radius, xmin, xmax)
    if body:
        t, n = body
        best = (t, shade_metal(n, base=base, shine=0.45))
    cap = cap_hit(x0, y0, cy, cz, xmax, 0.0, radius)
    if cap and (best is None or cap[0] > best[0]):
        t, rho, _ = cap
        best = (t, scale(base, 0.75 if rho < radius * 0.8 else 0.6))
    return best


def inside_polygon(px, py, poly):
    inside = False
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        if (ay > py) != (by > py):
            xcross = ax + (py - ay) * (bx - ax) / (by - ay)
            if px < xcross:
                inside = not inside
    return inside


def sheet_colour(x0, y0):
    # A gentle fall-off of the light toward the front keeps the sheet flat but not dead.
    k = 1.0 + 0.012 * (0.35 - max(0.0, min(0.7, y0)))
    return scale(SHEET, k)


def band_colour(x0, y0):
    """The metal between the coil and the knives, in the shade of the coil."""
    rel = max(0.0, min(1.0, (y0 - COIL_Y) / -COIL_Y))
    return mix((120, 128, 138), (150, 157, 165), rel)


def ground_colour(px, py):
    k = (py / HEIGHT - 0.5)
    return (GROUND[0] - 12 * k, GROUND[1] - 10 * k, GROUND[2] - 8 * k)


class Primitive:
    def __init__(self, bbox, sample):
        self.bbox = bbox  # picture pixels: x0, y0, x1, y1
        self.sample = sample  # (x0, y0) in the sheet plane -> (t, colour) or None


def cylinder_bbox(cy, cz, radius, xmin, xmax):
    pts = []
    for x in (xmin, xmax):
        for dy in (-radius, radius):
            for dz in (-radius, radius):
                pts.append(project(x, cy + dy, cz + dz))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs) - 2, min(ys) - 2, max(xs) + 2, max(ys) + 2


def scene():
    prims = []
    cz = COIL_RADIUS
    prims.append(Primitive(cylinder_bbox(COIL_Y, cz, COIL_RADIUS, 0.0, 1.0), coil_sample))

    # upper shaft with ten disc knives at the back edge of the sheet
    shaft_y, shaft_z = 0.0, KNIFE_Z
    prims.append(Primitive(
        cylinder_bbox(shaft_y, shaft_z, UPPER_SHAFT_RADIUS, -0.07, 1.09),
        lambda x, y: shaft_sample(x, y, shaft_y, shaft_z, UPPER_SHAFT_RADIUS, -0.07, 1.09,
                                  (150, 158, 168))))
    for xc in KNIFE_POSITIONS:
        prims.append(Primitive(
            cylinder_bbox(shaft_y, shaft_z, KNIFE_RADIUS, xc - 0.01, xc + 0.01),
            lambda x, y, xc=xc: disc_sample(x, y, xc, shaft_y, shaft_z, KNIFE_RADIUS,
                                            KNIFE_THICKNESS, (176, 184, 194), 0.42)))
    # spacers between the knives hold them at their positions on the shaft
    for a, b in zip(KNIFE_POSITIONS, KNIFE_POSITIONS[1:]):
        lo, hi = a + KNIFE_THICKNESS / 2, b - KNIFE_THICKNESS / 2
        prims.append(Primitive(
            cylinder_bbox(shaft_y, shaft_z, SPACER_RADIUS, lo, hi),
            lambda x, y, lo=lo, hi=hi: shaft_sample(x, y, shaft_y, shaft_z, SPACER_RADIUS, lo,
                                                    hi, (118, 126, 138))))

    # lower shaft under the sheet: its discs run against the upper knives
    low_y, low_z = 0.01, LOWER_SHAFT_Z
    prims.append(Primitive(
        cylinder_bbox(low_y, low_z, LOWER_SHAFT_RADIUS, -0.07, 1.14),
        lambda x, y: shaft_sample(x, y, low_y, low_z, LOWER_SHAFT_RADIUS, -0.07, 1.14,
                                  (128, 136, 146))))
    for xc in [p + 0.012 for p in KNIFE_POSITIONS] + [1.03, 1.075]:
        prims.append(Primitive(
            cylinder_bbox(low_y, low_z, LOWER_KNIFE_RADIUS, xc - 0.01, xc + 0.01),
            lambda x, y, xc=xc: disc_sample(x, y, xc, low_y, low_z, LOWER_KNIFE_RADIUS,
                                            KNIFE_THICKNESS * 1.6, (164, 172, 182), 0.5)))

    # metal between the coil and the knives
    band = [project(0, COIL_Y, 0), project(1, COIL_Y, 0), project(1, 0, 0), project(0, 0, 0)]

    def band_sample(x, y):
        if 0.0 <= x <= 1.0 and COIL_Y <= y <= 0.0:
            return 0.0, band_colour(x, y)
        return None

    prims.append(Primitive(polygon_bbox(band), band_sample))
    return prims


def polygon_bbox(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    return min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1


def render_background():
    s = SUPERSAMPLE
    w, h = WIDTH * s, HEIGHT * s
    depth = [-1e9] * (w * h)
    colour = [None] * (w * h)
    for j in range(h):
        py = (j + 0.5) / s
        g = ground_colour(0, py)
        for i in range(w):
            colour[j * w + i] = g

    # The sheet: the exact quadrilateral, in the plane z = 0, in front of all below it.
    quad = [(x + 0.5, y + 0.5) for x, y in SHEET_QUAD]  # corners at pixel centres
    bx0, by0, bx1, by1 = polygon_bbox(quad)
    # The sheet's thickness shows along its right side and front edge.
    edge = [quad[1], quad[2], (quad[2][0] + 1.6, quad[2][1] + 1.2), (quad[1][0] + 1.6, quad[1][1] + 1.6)]
    front = [quad[0], quad[1], (quad[1][0], quad[1][1] + 2), (quad[0][0], quad[0][1] + 2)]
    for j in range(max(0, int(by0 * s)), min(h, int((by1 + 3) * s) + 1)):
        py = (j + 0.5) / s
        for i in range(max(0, int(bx0 * s)), min(w, int((bx1 + 3) * s) + 1)):
            px = (i + 0.5) / s
            if inside_polygon(px, py, quad):
                x0, y0 = base_point(px, py)
                depth[j * w + i] = 0.0
                colour[j * w + i] = sheet_colour(x0, y0)
            elif inside_polygon(px, py, edge) or inside_polygon(px, py, front):
                depth[j * w + i] = 0.0
                colour[j * w + i] = (128, 134, 140)

    for prim in scene():
        x0b, y0b, x1b, y1b = prim.bbox
        for j in range(max(0, int(y0b * s)), min(h, int(y1b * s) + 1)):
            py = (j + 0.5) / s
            for i in range(max(0, int(x0b * s)), min(w, int(x1b * s) + 1)):
                px = (i + 0.5) / s
                x0, y0 = base_point(px, py)
                hit = prim.sample(x0, y0)
                if hit and hit[0] > depth[j * w + i]:
                    depth[j * w + i] = hit[0]
                    colour[j * w + i] = hit[1]

    img = Image.new("RGB", (w, h))
    img.putdata([tuple(max(0, min(255, int(round(c)))) for c in col) for col in colour])
    return img.resize((WIDTH, HEIGHT), Image.BOX)


# --- program icon -------------------------------------------------------------------------------


WINDOW_ICON_SIZES = (16, 32)
DESKTOP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_OUTLINE = (48, 62, 82)
SKY_TOP, SKY_BOTTOM = (120, 198, 238), (58, 140, 198)
STRIP_BACK, STRIP_FRONT = (150, 158, 168), (226, 231, 236)
# The strips: from under the coil toward the viewer, widening as they come closer.
STRIP_BACK_L, STRIP_BACK_R, STRIP_FRONT_L, STRIP_FRONT_R = 0.08, 0.66, -0.06, 0.84
STRIP_Y_BACK, STRIP_Y_FRONT = 0.46, 1.0
STRIP_GAP_BACK, STRIP_GAP_FRONT = 0.03, 0.075
# The coil body lying across the top and its right end face.
COIL_TOP, COIL_BOTTOM, COIL_LEFT, COIL_RIGHT = 0.05, 0.50, 0.08, 0.66
COIL_FACE_RX = 0.2
COIL_FACE_INNER = 0.3
# The desktop icon's tile: a square with rounded corners, the rest transparent.
TILE_RADIUS = 0.16


def strip_corners(k):
    """Back left, back right, front right, front left of strip k (0 to 2), in icon units."""
    lo, hi = k / 3, (k + 1) / 3
    bl = STRIP_BACK_L + (STRIP_BACK_R - STRIP_BACK_L) * lo + (STRIP_GAP_BACK / 2 if k else 0)
    br = STRIP_BACK_L + (STRIP_BACK_R - STRIP_BACK_L) * hi - (STRIP_GAP_BACK / 2 if k < 2 else 0)
    fl = STRIP_FRONT_L + (STRIP_FRONT_R - STRIP_FRONT_L) * lo + (STRIP_GAP_FRONT / 2 if k else 0)
    fr = STRIP_FRONT_L + (STRIP_FRONT_R - STRIP_FRONT_L) * hi - (STRIP_GAP_FRONT / 2 if k < 2 else 0)
    return bl, br, fr, fl


def strip_shade(v):
    """The strip's grey at v, 0 at its back edge and 1 at its front."""
    return mix(STRIP_BACK, STRIP_FRONT, min(1.0, v * 1.6))


def coil_shade(u):
    """The coil body's metal at u, -1 at its top and 1 at its bottom."""
    k = 0.55 + 0.25 * (1 - u) / 2 + 0.45 * math.exp(-((u + 0.42) / 0.2) ** 2)
    k -= 0.18 * max(0.0, u) ** 2
    return scale((196, 206, 218), k)


def coil_laps(size):
    return 3 if size <= 16 else 5 if size <= 32 else 7


def lap_shade(r):
    return (228, 234, 240) if r % 2 else (160, 170, 182)


def draw_icon(size):
    """A coil lying at the top, its sheet running toward the viewer slit into three strips."""
    s = 8
    n = size * s
    img = Image.new("RGB", (n, n))
    d = ImageDraw.Draw(img)
    for y in range(n):
        d.line([(0, y), (n, y)], fill=rgb(mix(SKY_TOP, SKY_BOTTOM, y / n)))

    def p(x, y):
        return (x * n, y * n)

    outline = ICON_OUTLINE
    line = max(1, s * size // 40)

    y_back, y_front = STRIP_Y_BACK, STRIP_Y_FRONT
    for k in range(3):
        bl, br, fr, fl = strip_corners(k)
        for j in range(int(y_back * n), n):
            v = (j / n - y_back) / (y_front - y_back)
            d.line([p(bl + (fl - bl) * v, j / n), p(br + (fr - br) * v, j / n)],
                   fill=rgb(strip_shade(v)))
        d.polygon([p(bl, y_back), p(br, y_back), p(fr, y_front), p(fl, y_front)], outline=outline,
                  width=line)

    # coil body: bands of a polished cylinder lying across the top
    top, bottom = COIL_TOP, COIL_BOTTOM
    left, right = COIL_LEFT, COIL_RIGHT
    rx, ry = COIL_FACE_RX, (bottom - top) / 2
    cx, cy = right, (top + bottom) / 2
    d.rectangle([p(left, top), p(right, bottom)], fill=outline)
    for j in range(int(top * n) + line, int(bottom * n) - line):
        u = (j / n - top) / (bottom - top) * 2 - 1  # -1 at the top, 1 at the bottom
        d.line([p(left, j / n), (right * n, j)], fill=rgb(coil_shade(u)))
        d.line([(left * n, j), (left * n + line, j)], fill=outline)
    # right end face with its laps
    d.ellipse([p(cx - rx, cy - ry), p(cx + rx, cy + ry)], fill=outline)
    laps = coil_laps(size)
    inner = COIL_FACE_INNER
    for r in range(laps, 0, -1):
        f = inner + (1 - inner) * r / laps
        e = [p(cx - rx * f, cy - ry * f), p(cx + rx * f, cy + ry * f)]
        if r == laps:
            e = [(e[0][0] + line, e[0][1] + line), (e[1][0] - line, e[1][1] - line)]
        d.ellipse(e, fill=lap_shade(r))
    d.ellipse([p(cx - rx * inner, cy - ry * inner), p(cx + rx * inner, cy + ry * inner)],
              fill=(40, 48, 60))
    return img.resize((size, size), Image.BOX)


def draw_desktop_icon(size):
    """The icon on a rounded tile: transparent outside it, its edge smoothed."""
    s = 8
    n = size * s
    mask = Image.new("L", (n, n), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, n - 1, n - 1], radius=TILE_RADIUS * n, fill=255)
    icon = draw_icon(size).convert("RGBA")
    icon.putalpha(mask.resize((size, size), Image.BOX))
    return icon


def icon_svg():
    """The desktop icon as SVG on a 256 unit square, from the geometry draw_icon paints."""
    n = 256

    def pt(x, y):
        return "%.2f,%.2f" % (x * n, y * n)

    def colour(c):
        return "#%02x%02x%02x" % rgb(c)

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (n, n, n, n),
           '<title>Slivra</title>', '<defs>',
           '<clipPath id="tile"><rect width="%d" height="%d" rx="%.2f"/></clipPath>'
           % (n, n, TILE_RADIUS * n),
           '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
           % (colour(SKY_TOP), colour(SKY_BOTTOM)),
           '<linearGradient id="strip" gradientUnits="userSpaceOnUse" x1="0" y1="%.2f" x2="0" '
           'y2="%.2f"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
           '</linearGradient>'
           % (STRIP_Y_BACK * n, (STRIP_Y_BACK + (STRIP_Y_FRONT - STRIP_Y_BACK) / 1.6) * n,
              colour(strip_shade(0)), colour(strip_shade(1))),
           '<linearGradient id="coil" x1="0" y1="0" x2="0" y2="1">']
    for i in range(13):
        u = -1 + 2 * i / 12
        out.append('<stop offset="%.3f" stop-color="%s"/>' % (i / 12, colour(coil_shade(u))))
    out += ['</linearGradient>', '</defs>', '<g clip-path="url(#tile)">',
            '<rect width="%d" height="%d" fill="url(#sky)"/>' % (n, n)]
    stroke = n / 40
    for k in range(3):
        bl, br, fr, fl = strip_corners(k)
        out.append('<polygon points="%s %s %s %s" fill="url(#strip)" stroke="%s" '
                   'stroke-width="%.2f" stroke-linejoin="round"/>'
                   % (pt(bl, STRIP_Y_BACK), pt(br, STRIP_Y_BACK), pt(fr, STRIP_Y_FRONT),
                      pt(fl, STRIP_Y_FRONT), colour(ICON_OUTLINE), stroke))
    ry = (COIL_BOTTOM - COIL_TOP) / 2
    cx, cy = COIL_RIGHT, COIL_TOP + ry
    out.append('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="url(#coil)" stroke="%s" '
               'stroke-width="%.2f"/>'
               % (COIL_LEFT * n, COIL_TOP * n, (COIL_RIGHT - COIL_LEFT) * n,
                  (COIL_BOTTOM - COIL_TOP) * n, colour(ICON_OUTLINE), stroke))
    out.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="%s"/>'
               % (cx * n, cy * n, COIL_FACE_RX * n, ry * n, colour(ICON_OUTLINE)))
    laps = coil_laps(n)
    for r in range(laps, 0, -1):
        f = COIL_FACE_INNER + (1 - COIL_FACE_INNER) * r / laps
        shrink = stroke if r == laps else 0
        out.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="%s"/>'
                   % (cx * n, cy * n, COIL_FACE_RX * f * n - shrink, ry * f * n - shrink,
                      colour(lap_shade(r))))
    out.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="#28303c"/>'
               % (cx * n, cy * n, COIL_FACE_RX * COIL_FACE_INNER * n, ry * COIL_FACE_INNER * n))
    out += ['</g>', '</svg>', '']
    return "\n".join(out)


def rgb(c):
    return tuple(max(0, min(255, int(round(v)))) for v in c)


# --- envelope -----------------------------------------------------------------------------------

def read_title_band():
    """The window's title band colour, from the one place the program states it."""
    with open(os.path.join(HERE, "..", "app", "window", "TitleBandColour.h"), encoding="utf-8") as header:
        found = re.search(r"kTitleBandColour\((\d+), (\d+), (\d+)\)", header.read())
    if not found:
        raise SystemExit("app/window/TitleBandColour.h: no kTitleBandColour(r, g, b) found")
    return tuple(int(c) for c in found.groups())


TITLE_BAND = read_title_band()  # the envelope and the logo lie on the window's title band


def draw_envelope():
    s = 4
    n = 32 * s
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    ink = (38, 66, 118, 255)
    x0, y0, x1, y1 = 2 * s, 7 * s, 30 * s - 1, 25 * s - 1
    d.rectangle([x0, y0, x1, y1], fill=(252, 248, 232, 255), outline=ink, width=2 * s)
    mid = ((x0 + x1) / 2, y0 + (y1 - y0) * 0.58)
    d.line([(x0 + s, y1 - s), (mid[0] - 3 * s, mid[1] - s)], fill=(120, 140, 170, 255), width=s + s // 2)
    d.line([(x1 - s, y1 - s), (mid[0] + 3 * s, mid[1] - s)], fill=(120, 140, 170, 255), width=s + s // 2)
    d.polygon([(x0 + s, y0 + s), (x1 - s, y0 + s), mid], fill=(240, 232, 204, 255))
    d.line([(x0 + s, y0 + s), mid, (x1 - s, y0 + s)], fill=ink, width=2 * s, joint="curve")
    small = img.resize((32, 32), Image.BOX)

    # GIF knows one transparent colour: edge pixels are blended onto the title band instead.
    out = Image.new("P", (32, 32))
    rgb = Image.new("RGB", (32, 32))
    mask = []
    pixels = []
    for y in range(32):
        for x in range(32):
            r, g, b, a = small.getpixel((x, y))
            al = a / 255
            pixels.append(tuple(int(round(c * al + TITLE_BAND[i] * (1 - al))) for i, c in enumerate((r, g, b))))
            mask.append(a >= 96)
    rgb.putdata(pixels)
    pal_img = rgb.quantize(colors=63, method=Image.MEDIANCUT, dither=Image.NONE)
    palette = pal_img.getpalette()[: 63 * 3]
    out.putpalette(palette + [255, 0, 255] + [0] * (256 - 64) * 3)
    out.putdata([idx if m else 63 for idx, m in zip(pal_img.getdata(), mask)])
    out.info["transparency"] = 63
    return out


# --- maker's logo -------------------------------------------------------------------------------


def draw_logo():
    """An abstract mark for Velmora: two leaning bars meeting in a V over a small base, on the
    title band's colour so that it sits quietly beside the green name."""
    s = 8
    w, h = 30 * s, 20 * s
    img = Image.new("RGB", (w, h), TITLE_BAND)
    d = ImageDraw.Draw(img)
    green = (0, 128, 0)
    teal = (0, 96, 120)
    d.polygon([(6 * s, 3 * s), (10.5 * s, 3 * s), (15.5 * s, 14 * s), (13 * s, 17 * s)], fill=green)
    d.polygon([(24 * s, 3 * s), (19.5 * s, 3 * s), (14.5 * s, 14 * s), (17 * s, 17 * s)], fill=teal)
    d.rectangle([5 * s, 17.5 * s, 25 * s, 18.5 * s], fill=(60, 90, 120))
    return img.resize((30, 20), Image.BOX)


def main():
    bg = render_background()
    bg.save(os.path.join(HERE, "background.jpg"), quality=92, subsampling=0)
    for size in WINDOW_ICON_SIZES:
        draw_icon(size).save(os.path.join(HERE, "icon%d.png" % size), optimize=True)
    for size in DESKTOP_ICON_SIZES:
        draw_desktop_icon(size).save(os.path.join(HERE, "slivra-%d.png" % size), optimize=True)
    with open(os.path.join(HERE, "slivra.svg"), "w", encoding="utf-8") as svg:
        svg.write(icon_svg())
    draw_envelope().save(os.path.join(HERE, "letter.gif"), transparency=63)
    draw_logo().save(os.path.join(HERE, "logo.jpg"), quality=92, subsampling=0)


if __name__ == "__main__":
    main()
