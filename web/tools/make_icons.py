#!/usr/bin/python3
"""Makes the page's icons from the program's icon: the manifest's 192 and
512 px ones and a maskable one (the icon inside the round safe zone a home
screen may cut to, on white), the Apple touch icon (opaque, as iOS shows
it) and the favicon.
  make_icons.py ICON_PNG OUTPUT_DIR"""

import os
import sys

from PIL import Image


def resized(icon, size):
    return icon.resize((size, size), Image.LANCZOS)


def on_white(icon, size, share):
    tile = Image.new("RGBA", (size, size), (255, 255, 255, 255))
    inner = round(size * share)
    offset = (size - inner) // 2
    tile.alpha_composite(resized(icon, inner), (offset, offset))
    return tile


def main():
    source, out = sys.argv[1], sys.argv[2]
    icon = Image.open(source).convert("RGBA")
    os.makedirs(out, exist_ok=True)
    icons = {
        "icon-192.png": resized(icon, 192),
        "icon-512.png": resized(icon, 512),
        # The safe zone is the middle circle of 80 % of the side: the digits
        # lie well inside it, the frame's corners may be cut.
        "maskable-512.png": on_white(icon, 512, 0.72),
        "apple-touch-icon.png": on_white(icon, 180, 0.9).convert("RGB"),
        "favicon.png": resized(icon, 48),
    }
    for name, image in icons.items():
        image.save(os.path.join(out, name), optimize=True)


if __name__ == "__main__":
    main()
