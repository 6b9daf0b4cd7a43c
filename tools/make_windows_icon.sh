#!/bin/sh
# Makes win32/delenie.ico, the Windows program's icon, from the PNG icons in
# assets/ with ImageMagick. The .ico is kept in the repository, so building
# needs no ImageMagick; run this again when the PNGs change.
set -eu
cd "$(dirname "$0")/.."
icons=assets/icons/hicolor
big=$icons/256x256/apps/ru.delenie.Delenie.png
convert "$big" \
    \( -clone 0 -resize 64x64 \) \
    \( "$icons/48x48/apps/ru.delenie.Delenie.png" \) \
    \( -clone 0 -resize 32x32 \) \
    \( -clone 0 -resize 24x24 \) \
    \( -clone 0 -resize 16x16 \) \
    -depth 8 win32/delenie.ico
