#!/usr/bin/python3
"""Draws the main dialog's art into resources/ui/<id>.bmp (24-bit BMP).

  156        the skin, 227 x 328: the whole client area of the main dialog; rows 232 and
             below are what shows while the dialog is collapsed
  138..164   the button faces, 103 x 33 each (normal, hover, pressed, disabled)
  158        the marker, 23 x 23, pure white where transparent

Usage: make_art.py [--out resources/ui] [--preview DIR]
--preview also writes enlarged PNG sheets of everything for looking at.

Everything is drawn four times larger and reduced, so edges are smooth; the marker is
then cut to hard edges, because pure white is its transparent colour and a blend with
white would leave a pale fringe.
"""

import argparse
import os
import tempfile

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# The dialog's geometry, in client pixels.
SKIN_SIZE = (227, 328)
COLLAPSE_SHIFT = 232            # skin row shown at the top while collapsed
DISPLAY = (8, 11, 220, 180)     # hint display: x, y, width, height
THUMB = (1, 6, 210, 160)        # largest thumbnail inside the display
BUTTON_SIZE = (103, 33)
BUTTONS = [(9, 234), (9, 267), (115, 234), (115, 267)]
STATUS_BAR_TOP = 304
STATUS_DIVIDER_X = 160          # between the state text (slot 0) and the elapsed time (slot 1)

# Colours: a calm, light face that black text reads well on.
BODY = (226, 232, 240)
BODY_SHADE = (214, 221, 231)
ETCH_DARK = (170, 181, 196)
ETCH_LIGHT = (248, 250, 252)
PANEL = (246, 248, 251)
PANEL_EDGE = (122, 137, 156)
PANEL_INNER_SHADOW = (214, 221, 230)
STATUS_BAR = (208, 216, 226)
INK = (31, 45, 61)

FACES = {
    # button: (icon, label, normal, hover, pressed, disabled)
    "autoplay_off": ("loop", "AutoPlay", 150, 151, 152, 164),
    "autoplay_on": ("loop_on", "AutoPlay", 153, 154, 155, 159),
    "play_hint": ("play", "Play Hint", 144, 145, 146, 162),
    "show_hint": ("bulb", "Show Hint", 147, 148, 149, 163),
    "collapse": ("up", "Collapse", 138, 139, 140, 160),
    "expand": ("down", "Expand", 141, 142, 143, 161),
}

# Face looks: top and bottom of the fill gradient, border, label colour, icon colour.
LOOKS = {
    "normal": dict(top=(252, 253, 254), bottom=(221, 228, 237), border=(118, 136, 158), ink=INK,
                   icon=(52, 102, 160)),
    "hover": dict(top=(255, 255, 254), bottom=(206, 225, 246), border=(54, 116, 186), ink=(16, 50, 92),
                  icon=(30, 104, 190)),
    "pressed": dict(top=(190, 206, 224), bottom=(218, 228, 239), border=(52, 92, 140), ink=(16, 40, 70),
                    icon=(28, 80, 140)),
    "disabled": dict(top=(234, 237, 241), bottom=(234, 237, 241), border=(184, 192, 203), ink=(156, 166, 178),
                     icon=(176, 185, 196)),
}
# AutoPlay while automatic play runs: the same looks tinted green, with a lit lamp.
ON_LOOKS = {
    "normal": dict(top=(246, 253, 247), bottom=(200, 232, 208), border=(74, 140, 94), ink=(20, 60, 34),
                   icon=(34, 150, 70)),
    "hover": dict(top=(252, 255, 252), bottom=(188, 234, 200), border=(40, 150, 76), ink=(14, 56, 28),
                  icon=(24, 160, 64)),
    "pressed": dict(top=(170, 214, 182), bottom=(206, 234, 214), border=(40, 110, 62), ink=(12, 48, 24),
                    icon=(20, 120, 50)),
    "disabled": dict(top=(230, 238, 232), bottom=(230, 238, 232), border=(176, 196, 182), ink=(150, 170, 156),
                     icon=(170, 192, 176)),
}


def font(name, size):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def s(v):
    return int(round(v * SCALE))


def vertical_gradient(draw, box, top, bottom):
    x0, y0, x1, y1 = box
    height = max(1, y1 - y0)
    for y in range(y0, y1):
        t = (y - y0) / height
        c = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        draw.line([(x0, y), (x1 - 1, y)], fill=c)


def reduce(big):
    return big.resize((big.width // SCALE, big.height // SCALE), Image.BOX)


def etched_line(draw, y, x0, x1):
    """A one-pixel groove across the face at row y (in client pixels)."""
    draw.rectangle([s(x0), s(y), s(x1) - 1, s(y + 1) - 1], fill=ETCH_DARK)
    draw.rectangle([s(x0), s(y + 1), s(x1) - 1, s(y + 2) - 1], fill=ETCH_LIGHT)


def panel(draw, x0, y0, x1, y1, fill, radius=3):
    """A recessed panel whose edge pixels are x0..x1, y0..y1 inclusive."""
    draw.rounded_rectangle([s(x0), s(y0), s(x1 + 1) - 1, s(y1 + 1) - 1], radius=s(radius), fill=PANEL_EDGE)
    draw.rounded_rectangle([s(x0 + 1), s(y0 + 1), s(x1) - 1, s(y1) - 1], radius=s(radius - 1),
                           fill=fill)
    # A soft shadow along the inner top edge, so the panel reads as set into the face.
    draw.rectangle([s(x0 + 2), s(y0 + 1), s(x1 - 1) - 1, s(y0 + 2) - 1], fill=PANEL_INNER_SHADOW)


def draw_skin():
    w, h = SKIN_SIZE
    big = Image.new("RGB", (s(w), s(h)), BODY)
    d = ImageDraw.Draw(big)
    vertical_gradient(d, (0, 0, s(w), s(COLLAPSE_SHIFT - 4)), (236, 240, 246), BODY)

    # The hint display's frame: the display paints this very part of the skin under its
    # pictures, so the frame continues seamlessly around them. Its inner area holds the
    # largest thumbnail exactly.
    dx, dy, dw, dh = DISPLAY
    tx, ty, tw, th = THUMB
    panel(d, dx, dy, dx + tx + tw, dy + dh - 2, PANEL, radius=4)

    # The statistics: "Games", "HiScore" (slots 2, 3) and "Tokens" (slot 4).
    panel(d, 5, 192, 221, 227, PANEL, radius=3)
    d.rectangle([s(111), s(195), s(112) - 1, s(208) - 1], fill=PANEL_INNER_SHADOW)

    etched_line(d, 229, 4, w - 4)

    # The status bar: the state text on the left, the elapsed time on the right.
    d.rectangle([0, s(STATUS_BAR_TOP), s(w) - 1, s(h) - 1], fill=STATUS_BAR)
    d.rectangle([0, s(STATUS_BAR_TOP), s(w) - 1, s(STATUS_BAR_TOP + 1) - 1], fill=ETCH_DARK)
    d.rectangle([0, s(STATUS_BAR_TOP + 1), s(w) - 1, s(STATUS_BAR_TOP + 2) - 1], fill=ETCH_LIGHT)
    d.rectangle([s(STATUS_DIVIDER_X), s(STATUS_BAR_TOP + 5), s(STATUS_DIVIDER_X + 1) - 1, s(h - 4) - 1],
                fill=ETCH_DARK)
    d.rectangle([s(STATUS_DIVIDER_X + 1), s(STATUS_BAR_TOP + 5), s(STATUS_DIVIDER_X + 2) - 1, s(h - 4) - 1],
                fill=ETCH_LIGHT)
    return reduce(big)


def icon(d, kind, cx, cy, colour, body):
    """Draws a small icon centred at (cx, cy), in big pixels."""
    u = SCALE
    if kind == "play":
        d.polygon([(cx - 4 * u, cy - 5 * u), (cx - 4 * u, cy + 5 * u), (cx + 5 * u, cy)], fill=colour)
    elif kind in ("loop", "loop_on"):
        # Two arrows chasing each other: play again and again.
        r = 6 * u
        d.arc([cx - r, cy - r, cx + r, cy + r], start=200, end=340, fill=colour, width=2 * u)
        d.arc([cx - r, cy - r, cx + r, cy + r], start=20, end=160, fill=colour, width=2 * u)
        d.polygon([(cx + r - 3 * u, cy - 3 * u), (cx + r + 3 * u, cy - 3 * u), (cx + r, cy + 1 * u)], fill=colour)
        d.polygon([(cx - r - 3 * u, cy + 3 * u), (cx - r + 3 * u, cy + 3 * u), (cx - r, cy - 1 * u)], fill=colour)
        if kind == "loop_on":
            d.ellipse([cx - 2 * u, cy - 2 * u, cx + 2 * u, cy + 2 * u], fill=colour)
    elif kind == "bulb":
        d.ellipse([cx - 5 * u, cy - 7 * u, cx + 5 * u, cy + 3 * u], fill=colour)
        d.rectangle([cx - 3 * u, cy + 2 * u, cx + 3 * u, cy + 5 * u], fill=colour)
        d.rectangle([cx - 2 * u, cy + 6 * u, cx + 2 * u, cy + 7 * u], fill=colour)
        d.ellipse([cx - 3 * u, cy - 5 * u, cx - 0 * u, cy - 2 * u], fill=body)
    elif kind == "up":
        d.line([(cx - 5 * u, cy + 3 * u), (cx, cy - 2 * u), (cx + 5 * u, cy + 3 * u)], fill=colour, width=2 * u,
               joint="curve")
        d.line([(cx - 5 * u, cy - 5 * u), (cx + 5 * u, cy - 5 * u)], fill=colour, width=2 * u)
    elif kind == "down":
        d.line([(cx - 5 * u, cy - 3 * u), (cx, cy + 2 * u), (cx + 5 * u, cy - 3 * u)], fill=colour, width=2 * u,
               joint="curve")
        d.line([(cx - 5 * u, cy + 5 * u), (cx + 5 * u, cy + 5 * u)], fill=colour, width=2 * u)


def draw_icon(kind, size):
    """The program's small icons: 128 the main icon, 133 play a sound, 134 choose a file."""
    big = Image.new("RGB", (s(size), s(size)), BODY)
    d = ImageDraw.Draw(big)
    c = s(size) // 2
    if kind == "main":
        d.rounded_rectangle([s(1), s(1), s(size - 1) - 1, s(size - 1) - 1], radius=s(6), fill=(44, 92, 168))
        icon(d, "bulb", c, c + s(1), (255, 214, 64), (44, 92, 168))
    elif kind == "play":
        icon(d, "play", c, c, (40, 120, 60), BODY)
    else:
        d.rectangle([s(2), s(4), s(7), s(6)], fill=(196, 150, 40))
        d.rectangle([s(2), s(5), s(14) - 1, s(13) - 1], fill=(230, 184, 70))
    return reduce(big)


def draw_face(icon_kind, label, look, state, skin):
    """One face of a button; its corners show the skin around the button."""
    w, h = BUTTON_SIZE
    # The skin's colour beside the buttons: the button area of the skin is flat.
    behind = skin.getpixel((BUTTONS[0][0] - 2, BUTTONS[0][1] + h // 2))
    big = Image.new("RGB", (s(w), s(h)), behind)
    d = ImageDraw.Draw(big)
    radius = s(5)
    d.rounded_rectangle([0, 0, s(w) - 1, s(h) - 1], radius=radius, fill=look["border"])
    inner = Image.new("RGB", (s(w) - 2 * SCALE, s(h) - 2 * SCALE))
    gd = ImageDraw.Draw(inner)
    vertical_gradient(gd, (0, 0, inner.width, inner.height), look["top"], look["bottom"])
    mask = Image.new("L", inner.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, inner.width - 1, inner.height - 1], radius=radius - SCALE,
                                           fill=255)
    big.paste(inner, (SCALE, SCALE), mask)
    if state != "pressed" and state != "disabled":
        # A light line under the top edge: the face bulges towards the user.
        d.line([(s(4), s(1.5)), (s(w - 4), s(1.5))], fill=tuple(min(255, c + 8) for c in look["top"]),
               width=SCALE)

    shift = s(1) if state == "pressed" else 0
    f = font("DejaVuSans-Bold.ttf", s(11.5))
    text_w = d.textlength(label, font=f)
    icon_w = s(14)
    gap = s(6)
    total = icon_w + gap + text_w
    x0 = (s(w) - total) / 2 + shift
    cy = s(h) / 2 + shift
    body = look["bottom"]
    icon(d, icon_kind, int(x0 + icon_w / 2), int(cy), look["icon"], tuple(int(c) for c in body))
    d.text((x0 + icon_w + gap, cy), label, font=f, fill=look["ink"], anchor="lm")
    return reduce(big)


def draw_marker():
    """The marker: a red ring with a dark rim around a yellow centre dot, centred on
    pixel (12, 12) because the display draws it from 12 pixels above and left of the
    point. Every pixel is classified by sampling it on a fine grid against the rings'
    radii, so the marker is exactly symmetric."""
    n = 23
    centre = 12.5                      # the middle of pixel 12
    # Outer radius of each band, from the outside in, and what it is: rim, ring, hole, dot.
    bands = [(10.6, "rim"), (9.5, "ring"), (6.6, "rim"), (5.5, None), (2.9, "rim"), (1.9, "dot")]
    colours = {"rim": (96, 14, 8), "ring": (232, 52, 28), "dot": (255, 214, 64)}
    out = Image.new("RGB", (n, n), (255, 255, 255))
    steps = 8
    for y in range(n):
        for x in range(n):
            counts = {}
            for j in range(steps):
                for i in range(steps):
                    px = x + (i + 0.5) / steps - centre
                    py = y + (j + 0.5) / steps - centre
                    r = (px * px + py * py) ** 0.5
                    kind = None
                    for radius, what in bands:
                        if r <= radius:
                            kind = what
                    counts[kind] = counts.get(kind, 0) + 1
            if counts.get(None, 0) * 2 >= steps * steps:
                continue
            counts.pop(None, None)
            out.putpixel((x, y), colours[max(sorted(counts), key=counts.get)])
    return out


def save_replacing(image, path, image_format):
    """Writes the picture to a new file beside `path` (made exclusively, never through a
    link) and renames it over `path`: a stopped run leaves the old file, and no temporary."""
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=os.path.basename(path) + ".", suffix=".tmp")
    try:
        with os.fdopen(handle, "wb") as out:
            image.save(out, image_format)
            out.flush()
            os.fsync(out.fileno())
        mask = os.umask(0)
        os.umask(mask)
        os.chmod(temporary, 0o666 & ~mask)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.remove(temporary)
        raise


def write_bmp(image, path):
    save_replacing(image.convert("RGB"), path, "BMP")


def sheet(pictures, scale, background=(90, 98, 110), columns=4, pad=8):
    cells = [p.resize((p.width * scale, p.height * scale), Image.NEAREST) for p in pictures]
    cw = max(c.width for c in cells) + pad
    ch = max(c.height for c in cells) + pad
    rows = (len(cells) + columns - 1) // columns
    out = Image.new("RGB", (columns * cw + pad, rows * ch + pad), background)
    for i, c in enumerate(cells):
        out.paste(c, (pad + (i % columns) * cw, pad + (i // columns) * ch))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "ui"))
    parser.add_argument("--preview", help="folder for enlarged PNG sheets")
    parser.add_argument("--linux-icon-dir", default=os.path.join(here, "..", "..", "app", "qt"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    skin = draw_skin()
    write_bmp(skin, os.path.join(args.out, "156.bmp"))
    faces_in_order = []
    for name, (icon_kind, label, *ids) in FACES.items():
        looks = ON_LOOKS if name == "autoplay_on" else LOOKS
        for state, face_id in zip(("normal", "hover", "pressed", "disabled"), ids):
            face = draw_face(icon_kind, label, looks[state], state, skin)
            write_bmp(face, os.path.join(args.out, f"{face_id}.bmp"))
            faces_in_order.append(face)
    for icon_id, kind, size in ((128, "main", 32), (133, "play", 16), (134, "folder", 16)):
        write_bmp(draw_icon(kind, size), os.path.join(args.out, f"{icon_id}.bmp"))
    # The Linux desktop entry's icon: the main icon, as desktops take it.
    save_replacing(draw_icon("main", 32).resize((64, 64), Image.LANCZOS), os.path.join(args.linux_icon_dir, "zandrel.png"), "PNG")
    marker = draw_marker()
    write_bmp(marker, os.path.join(args.out, "158.bmp"))

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        save_replacing(sheet(faces_in_order, 2), os.path.join(args.preview, "faces.png"), "PNG")
        dialog = skin.copy()
        for (x, y), face in zip(BUTTONS, [faces_in_order[12], faces_in_order[8], faces_in_order[0],
                                          faces_in_order[16]]):
            dialog.paste(face, (x, y))
        save_replacing(sheet([dialog, dialog.crop((0, COLLAPSE_SHIFT, SKIN_SIZE[0], SKIN_SIZE[1]))], 2, columns=2),
                       os.path.join(args.preview, "skin.png"), "PNG")
        checker = Image.new("RGB", (23, 23))
        for y in range(23):
            for x in range(23):
                checker.putpixel((x, y), (200, 200, 200) if (x // 4 + y // 4) % 2 else (120, 160, 120))
        shown = marker.copy()
        for y in range(23):
            for x in range(23):
                if marker.getpixel((x, y)) == (255, 255, 255):
                    shown.putpixel((x, y), checker.getpixel((x, y)))
        save_replacing(sheet([marker, shown], 8, columns=2), os.path.join(args.preview, "marker.png"), "PNG")


if __name__ == "__main__":
    main()
