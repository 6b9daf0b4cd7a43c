#!/usr/bin/python3
"""Writes the site's service worker from its template: the files to cache,
and a cache name made from their contents.
  make_service_worker.py TEMPLATE SITE_DIR FILE..."""

import hashlib
import json
import os
import sys


def main():
    template, site, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    # "./" is the page itself, as a visitor's address names it.
    listed = ["./", *files]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@CACHE@", "delenie-" + digest.hexdigest()[:16]).replace("@FILES@", json.dumps(listed))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
