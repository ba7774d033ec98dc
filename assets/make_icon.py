#!/usr/bin/python3
"""Packs the program icon's pictures (slivra-16.png to slivra-256.png, drawn by make_artwork.py) into
slivra.ico next to this script, the icon the Windows program carries as a resource and shows
for its table files. Each size is kept as the PNG it is (icons hold PNG pictures since Windows
Vista). Needs Python 3 only; the build uses the committed file.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 128, 256)


def main():
    pictures = []
    for size in SIZES:
        with open(os.path.join(HERE, "slivra-%d.png" % size), "rb") as f:
            pictures.append((size, f.read()))
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for size, data in pictures:
        side = size % 256  # 0 means 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(HERE, "slivra.ico"), "wb") as f:
        f.write(header + entries + b"".join(data for _, data in pictures))


if __name__ == "__main__":
    main()
