#!/usr/bin/python3
"""Writes the site's page and what it loads, each file under a name made
from its contents (page.3f2a…c1.js): a page of one release only ever asks
for its own release's files, whatever a cache between keeps, and a file a
server no longer has is missing rather than another release's. The module
is written into the script. The page itself has no inline script or style,
for a strict Content-Security-Policy.
  make_index.py TEMPLATE SITE_DIR WINDOW PRELOADS MODULE
                --faces FACE... --styles STYLE... --script SCRIPT"""

import argparse
import base64
import glob
import hashlib
import os
import re


def read(name, mode="r"):
    with open(name, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def named(stem, data, extension):
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{extension}"


class TSite:
    def __init__(self, root):
        self.root = root
        self.written = set()

    def write(self, name, data):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        self.written.add(os.path.normpath(path))

    # The files an earlier build named by their contents go: the site holds
    # one release.
    def drop_stale(self):
        for pattern in ("page.*.css", "page.*.js", "delenie.*.wasm", "fonts/*.*.woff2"):
            for path in glob.glob(os.path.join(self.root, pattern)):
                if os.path.normpath(path) not in self.written:
                    os.remove(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("template")
    parser.add_argument("site")
    parser.add_argument("window")
    parser.add_argument("preloads")
    parser.add_argument("module")
    parser.add_argument("--faces", nargs="+", required=True)
    parser.add_argument("--styles", nargs="+", required=True)
    parser.add_argument("--script", required=True)
    args = parser.parse_args()
    site = TSite(args.site)
    renamed = {}
    for face in args.faces:
        data = read(face, "rb")
        stem, extension = os.path.splitext(os.path.basename(face))
        renamed[f"fonts/{stem}{extension}"] = f"fonts/{named(stem, data, extension)}"
        site.write(renamed[f"fonts/{stem}{extension}"], data)

    def faces_renamed(text):
        return re.sub(r"fonts/[^\"]+\.woff2", lambda m: renamed[m.group(0)], text)

    # The module goes in the script, in base64: one request fewer.
    module = base64.b64encode(read(args.module, "rb")).decode()
    style_data = "".join(faces_renamed(read(name)) for name in args.styles).encode()
    style = named("page", style_data, ".css")
    site.write(style, style_data)
    script_data = read(args.script).replace("@MODULE@", module).encode()
    script = named("page", script_data, ".js")
    site.write(script, script_data)

    page = read(args.template)
    page = page.replace("<!-- @FACE_PRELOADS@ -->", faces_renamed(read(args.preloads)).strip())
    page = page.replace("<!-- @WINDOW@ -->", read(args.window).strip())
    for marker, name in (("@STYLE@", style), ("@SCRIPT@", script)):
        page = page.replace(marker, name)
    site.write("index.html", page.encode())
    site.drop_stale()


if __name__ == "__main__":
    main()
