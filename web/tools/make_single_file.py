#!/usr/bin/python3
"""Makes one self-contained HTML file from the site's page, for file:// (a
USB stick, a shared folder): the page has its style sheets and scripts
inlined already; here the faces become data: URLs and the module, as base64,
is compiled from the page's head as the site's page compiles the fetched one.
  make_single_file.py SITE_DIR OUTPUT"""

import base64
import os
import re
import sys


def read(site, name, mode="r"):
    with open(os.path.join(site, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def replace_once(pattern, replacement, text):
    result, count = re.subn(pattern, lambda _: replacement, text, flags=re.DOTALL)
    if count != 1:
        raise SystemExit(f"make_single_file.py: {pattern!r} found {count} times in the page")
    return result


def main():
    site, output = sys.argv[1], sys.argv[2]
    html = read(site, "index.html")
    # Nothing to fetch: no manifest, no preloads.
    html = replace_once(r'<link rel="manifest" [^>]*>\n', "", html)
    html = re.sub(r'<link rel="preload" [^>]*>\n', "", html)

    def data_url(match):
        data = base64.b64encode(read(site, match.group(1), "rb")).decode()
        return f'url("data:font/woff2;base64,{data}")'
    html, faces = re.subn(r'url\("(fonts/[^"]+\.woff2)"\)', data_url, html)
    if faces == 0:
        raise SystemExit("make_single_file.py: no faces in the page")
    wasm = base64.b64encode(read(site, "delenie.wasm", "rb")).decode()
    compiling = ("<script>\nglobalThis.delenieSingleFile = true;\n"
                 f'globalThis.delenieCompiling = WebAssembly.compile(Uint8Array.from(atob("{wasm}"), '
                 "function (c) { return c.charCodeAt(0); }));\n</script>")
    html = replace_once(r"<script>\nglobalThis\.delenieCompiling = .*?</script>", compiling, html)
    with open(output, "w", encoding="utf-8") as f:
        f.write(html)


if __name__ == "__main__":
    main()
