"""Writes the page script with the part of the form definition it reads
before it (globalThis.delenieForm): the controls' names, kinds and places,
the window's size and name and the labels of the exercise line, without a
request of its own and without waiting for the module.

    make_page_script.py FORM_JSON PAGE_JS OUTPUT
"""

import json
import re
import sys


# What the page script reads of the form definition: the window's DOM, with
# every caption, font and colour, is written from the rest (make_window.py),
# and the script is parsed on the way to the first exercise.
def page_part(form):
    window = {key: form["window"][key] for key in ("width", "height", "accessibleName")}
    controls = [{key: control[key] for key in ("name", "kind", "shows", "autoSize", "place")}
                for control in form["controls"]]
    return {"window": window, "controls": controls, "exerciseLine": form["exerciseLine"]}


# The script as it is fetched on every first visit: without its comment
# lines, indentation and blank lines, 40 % fewer bytes on the wire, the
# same code. Every line break stays, so no statement runs into the next;
# the script has no string that spans lines.
def compact(script):
    lines = (line.strip() for line in script.split("\n"))
    return "".join(f"{line}\n" for line in lines if line and not re.match(r"//", line))


def main():
    form_path, page_path, output = sys.argv[1:4]
    with open(form_path, encoding="utf-8") as f:
        # Parsed and written again compactly: the file is the tests' too,
        # written to be read, and has more than the page script needs.
        form = json.load(f)
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    text = json.dumps(page_part(form), ensure_ascii=False, separators=(",", ":"))
    with open(output, "w", encoding="utf-8") as f:
        f.write(f'"use strict";\nglobalThis.delenieForm = {text};\n{compact(page)}')


if __name__ == "__main__":
    main()
