"""Decodes the BMP files written by write_sample_bmps with Pillow and checks every pixel."""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def expected_rgb(x, y):
    return ((x * 7 + y) % 256, (y * 5 + 3 * x) % 256, (x ^ y) % 256)


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder], check=True)
        failures = 0
        checked = 0
        for name in sorted(os.listdir(folder)):
            image = Image.open(os.path.join(folder, name))
            image.load()
            width, height = image.size
            if name.startswith("indexed_"):
                bits = int(name[len("indexed_"):-4])
                expected = lambda x, y: (((x + 2 * y) % (1 << bits)),
                                         255 - ((x + 2 * y) % (1 << bits)),
                                         ((x + 2 * y) % (1 << bits)) * 3 % 256)
                if image.mode != "P" and bits != 1:
                    print(f"{name}: expected a paletted image, got {image.mode}")
                    failures += 1
            else:
                expected = expected_rgb
            rgb = image.convert("RGB")
            for y in range(height):
                for x in range(width):
                    if rgb.getpixel((x, y)) != expected(x, y):
                        print(f"{name}: pixel ({x}, {y}) is {rgb.getpixel((x, y))}, expected {expected(x, y)}")
                        failures += 1
                        break
            checked += 1
        print(f"{checked} BMP files decoded by Pillow, {failures} mismatches")
        return 1 if failures or checked != 9 else 0


if __name__ == "__main__":
    sys.exit(main())
