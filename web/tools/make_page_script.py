"""Writes the page script with the form definition before it: the page
builds its window from globalThis.delenieForm without a request of its own
and without waiting for the module.

    make_page_script.py FORM_JSON PAGE_JS OUTPUT
"""

import json
import sys


def main():
    form_path, page_path, output = sys.argv[1:4]
    with open(form_path, encoding="utf-8") as f:
        # Parsed and written again compactly: the file is the tests' too,
        # written to be read.
        form = json.load(f)
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    text = json.dumps(form, ensure_ascii=False, separators=(",", ":"))
    with open(output, "w", encoding="utf-8") as f:
        f.write(f'"use strict";\nglobalThis.delenieForm = {text};\n{page}')


if __name__ == "__main__":
    main()
