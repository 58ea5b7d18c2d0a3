#!/usr/bin/python3
"""Writes the committed seed inputs of the fuzz targets (fuzz/corpus/<target>/) from the
recorded replica screens and the glyph data. Needs Debian's Pillow (python3-pil); run it
again when the fixtures change. Small on purpose: the fuzzer grows its own corpus in the
build tree."""
import json
import os
import random
import shutil
import sys

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def folder(name):
    # Files it does not write stay: inputs that once found a fault are kept as seeds.
    path = os.path.join(CORPUS, name)
    os.makedirs(path, exist_ok=True)
    return path


def pictures():
    out = folder("PictureFile")
    capture = Image.open(os.path.join(FIXTURES, "code08-arith-a.window.png")).convert("RGB")
    # The expression and a key of the keypad: ink, anti-aliasing and flat colour.
    for k, box in enumerate([(680, 300, 712, 320), (343 + 10, 573 + 10, 343 + 34, 573 + 26)]):
        piece = capture.crop(box)
        piece.save(os.path.join(out, f"piece{k}-rgb.png"))
        piece.convert("RGBA").save(os.path.join(out, f"piece{k}-rgba.png"))
        piece.convert("L").save(os.path.join(out, f"piece{k}-grey.png"))
        piece.convert("P", palette=Image.ADAPTIVE, colors=16).save(os.path.join(out, f"piece{k}-palette.png"))
        piece.save(os.path.join(out, f"piece{k}-24.bmp"))
        piece.convert("P", palette=Image.ADAPTIVE, colors=200).save(os.path.join(out, f"piece{k}-8.bmp"))
        piece.convert("1").save(os.path.join(out, f"piece{k}-1.bmp"))


def glyph_data():
    out = folder("GlyphData")
    source = os.path.join(ROOT, "tests", "imaging", "glyph-data")
    for name in sorted(os.listdir(source)):
        shutil.copy(os.path.join(source, name), out)
    with open(os.path.join(ROOT, "imaging", "glyphs.txt"), "rb") as f:
        lines = f.read().split(b"\n")
    with open(os.path.join(out, "glyphs-head.txt"), "wb") as f:
        f.write(b"\n".join(lines[:22]) + b"\n")


def ground_truth():
    out = folder("GroundTruth")
    for name in ["code08-arith-a", "code07-scales-a", "code12-results-998", "code01-start"]:
        with open(os.path.join(FIXTURES, name + ".json")) as f:
            truth = json.load(f)
        keep = {k: truth[k] for k in ["code", "origin", "expected", "targets"] if k in truth}
        for t in keep.get("targets", []):
            t.pop("point", None)
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(keep, f, separators=(",", ":"))


def random_bytes(name, count, length, seed):
    out = folder(name)
    rng = random.Random(seed)
    for k in range(count):
        with open(os.path.join(out, f"random{k}"), "wb") as f:
            f.write(bytes(rng.randrange(256) for _ in range(length)))
    return out


def main():
    pictures()
    glyph_data()
    ground_truth()
    expression = random_bytes("Expression", 4, 64, 1)
    for k, text in enumerate([b"\x01(1-5)x2", b"\x017x8", b"\x013b4=12", b"\x0112d(3-3)+-4"]):
        with open(os.path.join(expression, f"text{k}"), "wb") as f:
            f.write(text)
    random_bytes("TextRecog", 6, 900, 2)
    random_bytes("TemplateSearch", 6, 900, 3)
    random_bytes("ReadRound", 8, 96, 4)
    return 0


if __name__ == "__main__":
    sys.exit(main())
