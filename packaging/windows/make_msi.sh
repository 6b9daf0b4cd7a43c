#!/bin/sh
# Builds the MSI for one architecture.
#   make_msi.sh WXS EXE SOURCE_DIR VERSION ARCH STRIP OUTPUT
# WXS is the configured delenie.wxs, EXE the built program, SOURCE_DIR the
# project's root (README.md, LICENSE, the icon), ARCH x86 or x64, STRIP the
# MinGW strip; paths absolute.
set -eu
wxs=$1 exe=$2 source=$3 version=$4 arch=$5 strip=$6 output=$7
here=$(cd "$(dirname "$0")" && pwd)

stage=$output.stage
rm -rf "$stage"
mkdir -p "$stage"
"$strip" -o "$stage/delenie.exe" "$exe"
# Text files as Windows opens them, by their extension.
cp "$source/README.md" "$stage/README.txt"
cp "$source/LICENSE" "$stage/LICENSE.txt"
# The icon of the shortcut and of the uninstall entry.
cp "$source/win32/delenie.ico" "$stage/delenie.ico"

# wixl and msibuild write the database's strings in the code page of their
# Windows language, and wixl leaves the database's own code page neutral:
# Russian (1251) for both, then the code page set to match. wixl finds the
# files by names relative to the folder it runs in.
(cd "$stage" && WINDOWS_LANGUAGE=ru wixl --arch "$arch" -D Version="$version" -D StageDir=. -o "$output" "$wxs")
WINDOWS_LANGUAGE=ru msibuild "$output" -i "$here/codepage.idt"
rm -rf "$stage"
