#!/bin/sh
# Runs one end-to-end script of this folder's package on a session bus of its
# own, with a runtime directory of its own, so that the accessibility buses of
# tests running side by side never meet.
#   run_e2e.sh SCRIPT.py ARGS...
set -eu
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
script=$1
shift
tests=$(cd "$(dirname "$0")/.." && pwd)
XDG_RUNTIME_DIR=$runtime PYTHONPATH=$tests dbus-run-session -- /usr/bin/python3 -m "e2e.${script%.py}" "$@"
