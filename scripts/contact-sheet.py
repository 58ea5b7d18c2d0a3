#!/usr/bin/python3
"""Puts the screenshots of a live run side by side, scaled down, into one PNG.

    scripts/contact-sheet.py OUT.png SHOT.png [SHOT.png ...]
"""
import sys

from PIL import Image

COLUMNS = 4
WIDTH = 340  # of one thumbnail


def main(out, shots):
    if not shots:
        return 0
    thumbs = []
    for path in shots:
        with Image.open(path) as im:
            im = im.convert("RGB")
            thumbs.append(im.resize((WIDTH, max(1, im.height * WIDTH // im.width))))
    height = max(t.height for t in thumbs)
    rows = (len(thumbs) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * (WIDTH + 4) + 4, rows * (height + 4) + 4), (40, 40, 40))
    for i, t in enumerate(thumbs):
        sheet.paste(t, (4 + (i % COLUMNS) * (WIDTH + 4), 4 + (i // COLUMNS) * (height + 4)))
    sheet.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
