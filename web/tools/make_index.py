#!/usr/bin/python3
"""Writes the site's page from its template, with the style sheets, the
window's markup and the scripts inlined: the page has nothing to wait for
but its faces and the module, and its scripts run as soon as they are
parsed.
  make_index.py TEMPLATE OUTPUT PRELOADS WINDOW STYLE... -- SCRIPT..."""

import sys


def read(name):
    with open(name, encoding="utf-8") as f:
        return f.read()


def inlined(text, element):
    # Raw text that would end its element, or open an HTML comment that
    # changes how a script's end is found, cannot be inlined as it is.
    for marker in (f"</{element}", "<!--"):
        if marker in text.lower():
            raise SystemExit(f"make_index.py: '{marker}' in a {element} to inline")
    return text


def main():
    template, output, preloads, window = sys.argv[1:5]
    rest = sys.argv[5:]
    split = rest.index("--")
    styles, scripts = rest[:split], rest[split + 1:]
    page = read(template)
    page = page.replace("<!-- @FACE_PRELOADS@ -->", read(preloads).strip())
    page = page.replace("<!-- @WINDOW@ -->", read(window).strip())
    page = page.replace("/* @STYLE@ */", "".join(inlined(read(name), "style") for name in styles).strip())
    # One element a script, so each keeps its own strictness and ends its
    # own statements.
    page = page.replace("<!-- @SCRIPTS@ -->", "\n".join(
        f"<script>\n{inlined(read(name), 'script').strip()}\n</script>" for name in scripts))
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
