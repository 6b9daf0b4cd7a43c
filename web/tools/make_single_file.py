#!/usr/bin/python3
"""Makes one self-contained HTML file from the site's page, for file:// (a
USB stick, a shared folder), where no server sends a policy and nothing can
be fetched: the style sheet and the script are inlined, the faces become
data: URLs; the module is in the script already.
  make_single_file.py SITE_DIR OUTPUT"""

import base64
import os
import re
import sys


def read(site, name, mode="r"):
    with open(os.path.join(site, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def replace_once(pattern, replacement, text):
    result, count = re.subn(pattern, lambda m: replacement(m) if callable(replacement) else replacement, text,
                            flags=re.DOTALL)
    if count != 1:
        raise SystemExit(f"make_single_file.py: {pattern!r} found {count} times in the page")
    return result


def inlined(text, element):
    # Raw text that would end its element, or open an HTML comment that
    # changes how a script's end is found, cannot be inlined as it is.
    for marker in (f"</{element}", "<!--"):
        if marker in text.lower():
            raise SystemExit(f"make_single_file.py: '{marker}' in a {element} to inline")
    return text


def main():
    site, output = sys.argv[1], sys.argv[2]
    html = read(site, "index.html")
    # Nothing to fetch: no manifest, no icons, no preloads.
    html = replace_once(r'<link rel="manifest" [^>]*>\n', "", html)
    html = re.sub(r'<link rel="(?:preload|icon|apple-touch-icon)" [^>]*>\n', "", html)

    def data_url(match):
        data = base64.b64encode(read(site, match.group(1), "rb")).decode()
        return f'url("data:font/woff2;base64,{data}")'

    def style(match):
        css, faces = re.subn(r'url\("(fonts/[^"]+\.woff2)"\)', data_url, read(site, match.group(1)))
        if faces == 0:
            raise SystemExit("make_single_file.py: no faces in the style sheet")
        return f"<style>\n{inlined(css, 'style').strip()}\n</style>"
    html = replace_once(r'<link rel="stylesheet" href="([^"]+)">', style, html)

    scripts = []

    def script(match):
        scripts.append(read(site, match.group(1)))
        return ""
    html = replace_once(r'<script src="([^"]+)" async fetchpriority="high"></script>\n', script, html)
    # The page script at the end of the page.
    body = ("<script>\nglobalThis.delenieSingleFile = true;\n</script>\n"
            f"<script>\n{inlined(scripts[0], 'script').strip()}\n</script>\n</body>")
    html = replace_once(r"</body>", body, html)
    with open(output, "w", encoding="utf-8") as f:
        f.write(html)


if __name__ == "__main__":
    main()
