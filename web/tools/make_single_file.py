#!/usr/bin/python3
"""Makes one self-contained HTML file from the site, for file:// (a USB
stick, a shared folder): the style sheets, scripts, faces and the module
inlined, the module as base64 handed to the loader.
  make_single_file.py SITE_DIR OUTPUT"""

import base64
import os
import re
import sys


def read(site, name, mode="r"):
    with open(os.path.join(site, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def inline_fonts(site, css):
    def data_url(match):
        data = base64.b64encode(read(site, match.group(1), "rb")).decode()
        return f'url("data:font/woff2;base64,{data}")'
    return re.sub(r'url\("([^"]+\.woff2)"\)', data_url, css)


def script(text):
    # A script's text must not end its own element.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


def main():
    site, output = sys.argv[1], sys.argv[2]
    html = read(site, "index.html")
    # Nothing to fetch: no manifest, no preloads.
    html = html.replace('<link rel="manifest" href="manifest.webmanifest">\n', "")
    html = re.sub(r'<link rel="preload" [^>]*>\n', "", html)
    for sheet in ("fonts.css", "page.css"):
        css = read(site, sheet)
        if sheet == "fonts.css":
            css = inline_fonts(site, css)
        html = html.replace(f'<link rel="stylesheet" href="{sheet}">', f"<style>\n{css}</style>")
    wasm = base64.b64encode(read(site, "delenie.wasm", "rb")).decode()
    module = ("globalThis.delenieSingleFile = true;\n"
              f'globalThis.delenieWasm = Uint8Array.from(atob("{wasm}"), (c) => c.charCodeAt(0));')
    scripts = {
        "faces.js": read(site, "faces.js"),
        "delenie.js": module + "\n" + read(site, "delenie.js"),
        "page.js": read(site, "page.js"),
    }
    # Inline scripts run at once, not deferred: all of them go to the end of
    # the body, in the same order.
    for name in scripts:
        html = html.replace(f'<script src="{name}" defer></script>\n', "")
    html = html.replace("</body>", "\n".join(script(scripts[name]) for name in scripts) + "\n</body>")
    with open(output, "w", encoding="utf-8") as f:
        f.write(html)


if __name__ == "__main__":
    main()
