#!/usr/bin/env python3
"""Writes an icon file (.ico) holding one opaque 32-bit image made from a 24-bit BMP.

    make-icon.py INPUT.bmp OUTPUT.ico

The program's icons are drawn as BMP files (resources/ui); the resource compiler
wants icon files. Exits with 1 and a message for a file that is not an uncompressed
24-bit BMP of 1 to 256 pixels a side.
"""
import struct
import sys


def fail(message):
    sys.stderr.write("make-icon.py: %s\n" % message)
    sys.exit(1)


def main(argv):
    if len(argv) != 3:
        fail("usage: make-icon.py INPUT.bmp OUTPUT.ico")
    with open(argv[1], "rb") as f:
        data = f.read()
    if len(data) < 54 or data[:2] != b"BM":
        fail("%s: not a BMP file" % argv[1])
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        fail("%s: %d bits per pixel, compression %d; 24 bits uncompressed wanted" % (argv[1], bits, compression))
    rows = abs(height)
    if not (1 <= width <= 256 and 1 <= rows <= 256):
        fail("%s: %d x %d pixels is no icon size" % (argv[1], width, rows))
    stride = (width * 3 + 3) // 4 * 4
    if offset + stride * rows > len(data):
        fail("%s: the pixels are cut short" % argv[1])

    # Rows bottom-up, as the icon's bitmap stores them; a top-down BMP is turned over.
    order = range(rows) if height > 0 else range(rows - 1, -1, -1)
    color = bytearray()
    for r in order:
        row = data[offset + r * stride: offset + r * stride + width * 3]
        for x in range(width):
            color += row[x * 3: x * 3 + 3] + b"\xff"
    mask_stride = (width + 31) // 32 * 4
    mask = bytes(mask_stride * rows)  # all 0: every pixel opaque

    header = struct.pack("<IiiHHIIiiII", 40, width, rows * 2, 1, 32, 0, len(color) + len(mask), 0, 0, 0, 0)
    image = header + bytes(color) + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width % 256, rows % 256, 0, 0, 1, 32, len(image), 6 + 16)
    with open(argv[2], "wb") as f:
        f.write(directory + image)


if __name__ == "__main__":
    main(sys.argv)
