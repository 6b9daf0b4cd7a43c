#!/bin/sh
# Signs a Windows program or MSI in place with the publisher's certificate
# (Authenticode, SHA-256), so that Windows names the publisher instead of
# warning of an unknown one.
#   sign.sh PFX PASSWORD_FILE TIMESTAMP_URL INFO_URL FILE
# PFX is the publisher's PKCS#12 file (certificate, its chain and private
# key), PASSWORD_FILE holds its password; TIMESTAMP_URL is an RFC 3161
# time-stamp server, or empty for none (a signature without a time stamp
# stops verifying when the certificate expires); INFO_URL is the program's
# homepage, which the signature names.
set -eu
pfx=$1 password=$2 timestamp=$3 info=$4 file=$5
signed=$file.signed
rm -f "$signed"
# The file's own signature, if any, is replaced.
set -- -pkcs12 "$pfx" -readpass "$password" -h sha256 \
    -n "Деление десятичных дробей" -i "$info"
if [ -n "$timestamp" ]; then
    set -- "$@" -ts "$timestamp"
fi
osslsigncode sign "$@" -in "$file" -out "$signed" >/dev/null
mv "$signed" "$file"
