#!/bin/sh
# Installs into a temporary prefix and validates what was installed, builds
# the .deb and checks its metadata, contents, modes and the compiler's
# protections, and starts the program from the unpacked package. All under
# a strict umask: what is packaged must not depend on it.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -eu
umask 077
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
echo "$info" | grep -q '^ Recommends: .*\bqt6-wayland\b' || fail "does not recommend qt6-wayland"
echo "$info" | grep -q '^ Section: education' || fail "section"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/delenie ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/doc/delenie/copyright \
         ./usr/share/doc/delenie/changelog.gz ./usr/share/man/man1/delenie.1.gz ./usr/share/man/ru/man1/delenie.1.gz; do
    echo "$contents" | grep -qx "$f" || fail "package lacks $f"
done
# The README's links into docs/ lead to files the package holds beside it.
links=$(grep -o '](docs/[^)#]*' "$source/README.md" | cut -c3- | sort -u)
[ -n "$links" ] || fail "no links into docs/ read from the README"
for link in $links; do
    echo "$contents" | grep -qx "./usr/share/doc/delenie/$link" || fail "the README links to $link, which the package lacks"
done
outside=$(echo "$contents" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# Folders 0755, the program 0755, every other file 0644.
wrong=$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/delenie" { if ($1 != "-rwxr-xr-x") print $1, $6; next }
    /^d/ { if ($1 != "drwxr-xr-x") print $1, $6; next } { if ($1 != "-rw-r--r--") print $1, $6 }')
[ -z "$wrong" ] || fail "modes in the package: $wrong"

# lintian: any error or warning fails, and so do the notes on hardening and
# needless sections, which it gives only as information.
if ! lintian --fail-on error,warning -EviIL +pedantic "$deb" >"$work/lintian.txt" 2>/dev/null; then
    cat "$work/lintian.txt" >&2
    fail "lintian"
fi
if grep -E '^I: .*(hardening-no-relro|hardening-no-bindnow|binary-has-unneeded-section)' "$work/lintian.txt"; then
    fail "lintian: hardening or needless sections"
fi
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$source/packaging/copyright" || fail "copyright format"

dpkg-deb -x "$deb" "$work/root"
readelf -d "$work/root/usr/bin/delenie" | grep -q 'BIND_NOW' || fail "no BIND_NOW"
readelf -lW "$work/root/usr/bin/delenie" | grep -q 'GNU_RELRO' || fail "no RELRO"
# The compiler's protections. hardening-check reads the control-flow marks
# from the program's property note, which the linker leaves out when the C
# library's start files lack it (Debian 12's do), and sees stack-clash
# probes only in a function with a big frame: for those two, the build
# tree's program names the options each of its units was compiled with,
# and the packaged one has the marks at its functions' entries.
# What a binary without debug information shows is checked in every build
# type: the canary's and the fortified functions' imports, RELRO, BIND_NOW,
# PIE and the marks. A sanitized build goes without fortify, which
# AddressSanitizer replaces, and so does a Debug one: fortify needs an
# optimised build.
skip=--nocfprotection
if grep -q -e '^DELENIE_SANITIZE:BOOL=ON$' -e '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
    skip="$skip --nofortify"
fi
# shellcheck disable=SC2086
if ! hardening-check $skip "$work/root/usr/bin/delenie" >"$work/hardening.txt"; then
    cat "$work/hardening.txt" >&2
    fail "hardening-check"
fi
# The options each unit was compiled with, where the build keeps debug
# information (Debug, RelWithDebInfo): the project's own units are C++20; a
# sanitized build also links parts of the sanitizers' run-time, built
# otherwise. Release and MinSizeRel builds keep none to read.
if readelf -SW "$build/qt/delenie" | grep -q ' \.debug_info '; then
    producers=$(readelf --debug-dump=info "$build/qt/delenie" 2>/dev/null | grep 'DW_AT_producer' |
        grep -e '-std=c++20' || true)
    [ -n "$producers" ] || fail "no compiler options recorded in $build/qt/delenie"
    for option in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
        unprotected=$(echo "$producers" | grep -v -e "$option" || true)
        [ -z "$unprotected" ] || fail "units built without $option: $unprotected"
    done
fi
objdump -d "$work/root/usr/bin/delenie" | grep -q 'endbr64' || fail "no control-flow marks in the program"
/usr/bin/python3 "$source/tests/runpath/runpath_test.py" "$work/root/usr/bin/delenie" "$work/root" "$work/prefix"
sh "$source/tests/e2e/run_e2e.sh" solve_e2e.py "$work/root/usr/bin/delenie"
echo "installed tree and package checked: $deb"
