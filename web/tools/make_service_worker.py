#!/usr/bin/python3
"""Writes the site's service worker from its template: every file of the
site with its SHA-256 digest, and the release's name made from them.
  make_service_worker.py TEMPLATE SITE_DIR"""

import hashlib
import json
import os
import sys


def main():
    template, site = sys.argv[1], sys.argv[2]
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != "sw.js":
                with open(os.path.join(folder, name), "rb") as f:
                    files[path] = hashlib.sha256(f.read()).hexdigest()
    files = dict(sorted(files.items()))
    release = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@RELEASE@", release).replace("@FILES@", json.dumps(files, indent=1))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
