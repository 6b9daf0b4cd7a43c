#!/bin/sh
# Makes the Wine prefix named by WINEPREFIX, unless an earlier run made it.
set -eu
: "${WINEPREFIX:?}"
ready="$WINEPREFIX/.delenie-ready"
if [ -f "$ready" ]; then
    exit 0
fi
rm -rf "$WINEPREFIX"
# Made without a display, so that nothing shows on the user's screen.
env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init
# The registry is written when the prefix's wineserver ends.
wineserver --wait
touch "$ready"
