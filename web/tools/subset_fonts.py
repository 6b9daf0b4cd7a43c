#!/usr/bin/python3
"""Makes the page's faces from Debian's Liberation fonts: subset to Latin and
Cyrillic, as WOFF2, renamed (the SIL OFL reserves the name "Liberation" for
the unmodified fonts). Writes fonts.css with the @font-face rules and
faces.json with each source face's family (the name the form's table of
stand-ins gives it), the family it is shipped as, and its ascent and descent
per em, from which the window's markup sets a label's line height as
the desktop windows measure it; and the page's preload links for the faces,
so they are asked for as soon as the page's head is read.
  subset_fonts.py FONT_DIR SITE_DIR PARTS_DIR
The faces go to SITE_DIR/fonts; fonts.css, faces.json and face_preloads.html,
which go into the page, to PARTS_DIR."""

import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, the Cyrillic block, and the punctuation a Russian text uses
# (no-break space, guillemets, dashes, quotation marks, ellipsis, numero);
# and the zero-width space the page tells a repeated live text apart by,
# which would otherwise be drawn from a system face looked up for it.
UNICODES = [*range(0x20, 0x7F), *range(0x400, 0x460), 0xA0, 0xAB, 0xBB, 0x200B, 0x2013, 0x2014, 0x201C, 0x201E,
            0x2026, 0x2116]

# (source file, shipped family, weight)
FACES = [
    ("LiberationSerif-Regular.ttf", "Delenie Serif", 400),
    ("LiberationSans-Regular.ttf", "Delenie Sans", 400),
    ("LiberationSans-Bold.ttf", "Delenie Sans", 700),
]

def rename(font, family, weight):
    style = "Bold" if weight == 700 else "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript = full.replace(" ", "-")
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            names.removeNames(nameID=record.nameID)
    for name_id, value in ((1, family), (2, style), (3, f"{postscript};subset"), (4, full), (6, postscript)):
        names.setName(value, name_id, 3, 1, 0x409)
        names.setName(value, name_id, 1, 0, 0)


def main():
    source, out, parts = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    os.makedirs(parts, exist_ok=True)
    rules = []
    preloads = []
    metrics = {}
    for file, family, weight in FACES:
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = ["kern", "liga"]
        options.name_IDs = ["*"]
        options.hinting = False
        options.desubroutinize = True
        options.drop_tables += ["FFTM"]
        font = subset.load_font(os.path.join(source, file), options)
        source_family = font["name"].getDebugName(1)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=UNICODES)
        subsetter.subset(font)
        rename(font, family, weight)
        name = f"{family.replace(' ', '')}-{weight}.woff2"
        subset.save_font(font, os.path.join(out, "fonts", name), options)
        rules.append(f"@font-face {{ font-family: \"{family}\"; font-weight: {weight}; font-style: normal; "
                     f"font-display: block; src: url(\"fonts/{name}\") format(\"woff2\"); }}")
        preloads.append(f'<link rel="preload" href="fonts/{name}" as="font" type="font/woff2" crossorigin>')
        if weight == 400:
            hhea = font["hhea"]
            em = font["head"].unitsPerEm
            metrics[source_family] = {"family": family, "ascent": hhea.ascent / em, "descent": -hhea.descent / em}
    with open(os.path.join(parts, "fonts.css"), "w", encoding="utf-8") as css:
        css.write("/* Liberation fonts subset and renamed; SIL Open Font License 1.1 (fonts/LICENSE). */\n")
        css.write("\n".join(rules) + "\n")
    with open(os.path.join(parts, "face_preloads.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(preloads) + "\n")
    with open(os.path.join(parts, "faces.json"), "w", encoding="utf-8") as f:
        json.dump(metrics, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
