#!/bin/sh
# Runs one end-to-end script on a session bus of its own, with a runtime
# directory of its own, so that the accessibility buses of tests running side
# by side never meet.
#   run_e2e.sh SCRIPT ARGS...
set -eu
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
script=$1
shift
XDG_RUNTIME_DIR=$runtime dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/$script" "$@"
