#!/bin/sh
# Installs into a temporary prefix and validates what was installed, builds
# the .deb and checks its metadata and contents, and starts the program from
# the unpacked package.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=ru.delenie.Delenie

fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/delenie share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/48x48/apps/$id.png; do
    [ -f "$work/prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml"
grep -qx 'Name=Деление десятичных дробей' "$work/prefix/share/applications/$id.desktop" || fail "desktop Name"
grep -qx 'Categories=Education;Math;Qt;' "$work/prefix/share/applications/$id.desktop" || fail "desktop Categories"
grep -q '<screenshot type="default">' "$work/prefix/share/metainfo/$id.metainfo.xml" || fail "no screenshot"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/delenie_*_*.deb)
info=$(dpkg-deb -I "$deb")
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins fonts-liberation2; do
    echo "$depends" | grep -q "\\b$needed\\b" || fail "Depends lacks $needed: $depends"
done
echo "$info" | grep -qx ' Package: delenie' || fail "package name"
echo "$info" | grep -q '^ Section: education' || fail "section"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/delenie ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/doc/delenie/LICENSE; do
    echo "$contents" | grep -qx "$f" || fail "package lacks $f"
done
outside=$(echo "$contents" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb -x "$deb" "$work/root"
sh "$source/tests/e2e/run_e2e.sh" solve_e2e.py "$work/root/usr/bin/delenie"
echo "installed tree and package checked: $deb"
