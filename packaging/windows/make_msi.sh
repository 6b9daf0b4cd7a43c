#!/bin/sh
# Builds the MSI for one architecture.
#   make_msi.sh WXS EXE SHIPPED_DIR VERSION ARCH STRIP OUTPUT [SIGNER]
# WXS is the configured delenie.wxs, EXE the built program, SHIPPED_DIR the
# build's folder of README.txt, LICENSE.txt and delenie.ico as they ship,
# ARCH x86 or x64, STRIP the MinGW strip; paths absolute. SIGNER, if given,
# is a script that signs the file it is given in place: the program, signed
# already, goes in as it is, and the MSI is signed.
# The same inputs make the same MSI, byte for byte: its product and package
# codes are worked out from what goes into it, and every date in it (the
# summary's, the cabinet's) is SOURCE_DATE_EPOCH, the time of the sources'
# last change (now, if it is unset).
set -eu
wxs=$1 exe=$2 shipped=$3 version=$4 arch=$5 strip=$6 output=$7 signer=${8:-}
here=$(cd "$(dirname "$0")" && pwd)

stage=$output.stage
rm -rf "$stage"
mkdir -p "$stage"
if [ -n "$signer" ]; then
    # Stripped as it was linked; stripping would break its signature.
    cp "$exe" "$stage/delenie.exe"
else
    "$strip" -o "$stage/delenie.exe" "$exe"
fi
# The texts, and the icon of the shortcut and of the uninstall entry.
cp "$shipped/README.txt" "$shipped/LICENSE.txt" "$shipped/delenie.ico" "$stage/"
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
touch -d "@$epoch" "$stage"/*

# A new product code for every change of what the MSI holds, and for every
# version and architecture; the package code names this very package. Both
# name-based (UUID version 5), so that a rebuild of the same sources has the
# same ones.
digest=$(cat "$wxs" "$stage/delenie.exe" "$stage/README.txt" "$stage/LICENSE.txt" "$stage/delenie.ico" |
    sha256sum | cut -d' ' -f1)
code() {
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.NAMESPACE_URL, sys.argv[1])).upper())' \
        "https://delenie.ru/msi/$1/$version/$arch/$digest"
}
product_code=$(code product)
package_code=$(code package)

# wixl and msibuild write the database's strings in the code page of their
# Windows language, and wixl leaves the database's own code page neutral:
# Russian (1251) for both, then the code page set to match. wixl finds the
# files by names relative to the folder it runs in.
(cd "$stage" && WINDOWS_LANGUAGE=ru wixl --arch "$arch" -D Version="$version" -D StageDir=. \
    -D ProductCode="$product_code" -o "$output" "$wxs")
WINDOWS_LANGUAGE=ru msibuild "$output" -i "$here/codepage.idt"
# The upgrade of older versions takes in this version too: a rebuilt MSI of
# the same version replaces the installed one.
# Attributes is part of the table's key, so the row is written anew: 1
# (migrate features) becomes 513 (and the maximum version inclusive).
msidump --directory "$stage" "$output" Upgrade >/dev/null
sed 's/^\(\([^\t]*\t\)\{4\}\)1\(\t[^\t]*\tWIX_UPGRADE_DETECTED\)/\1513\3/' "$stage/Upgrade.idt" >"$stage/Upgrade.new"
mv "$stage/Upgrade.new" "$stage/Upgrade.idt"
msibuild "$output" -i "$stage/Upgrade.idt"
# The program's version and language in the File table, which wixl leaves
# empty: the installer then compares versions, not dates, with a file in
# its place, and tools show which version the MSI holds.
msidump --directory "$stage" "$output" File >/dev/null
file_version=$(python3 "$here/program_version.py" "$stage/delenie.exe")
awk -F '\t' -v OFS='\t' -v version="$file_version" 'NR > 3 && $1 == "delenie.exe" { $5 = version; $6 = "1049" } 1' \
    "$stage/File.idt" >"$stage/File.new"
mv "$stage/File.new" "$stage/File.idt"
msibuild "$output" -i "$stage/File.idt"
# The summary: its code page that of its UTF-8 texts, the template's language
# the product's (Russian), its dates the sources', its package code this one.
python3 "$here/summary_fix.py" "$output" 1049 "$epoch" "{$package_code}"
# Signed last: the signature covers the finished database.
if [ -n "$signer" ]; then
    sh "$signer" "$output"
fi
rm -rf "$stage"
