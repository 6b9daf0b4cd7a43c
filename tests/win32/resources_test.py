"""The resources built into delenie.exe, read back with windres: Russian
version information whose texts survived the resource compiler, the icon in
the sizes Windows asks for, and a manifest that turns on the visual styles
and per-monitor DPI awareness.

  resources_test.py --windres WINDRES --exe delenie.exe --version 1.0.0 --publisher NAME"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
RUSSIAN = 0x0419


def read_name(data, offset):
    """A type or name of a .res header: an ordinal or a UTF-16 string."""
    if struct.unpack_from("<H", data, offset)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def resources(windres, exe):
    """(type, name) -> data, from the .res file windres writes."""
    with tempfile.TemporaryDirectory() as folder:
        res = os.path.join(folder, "delenie.res")
        subprocess.run([windres, "-i", exe, "-O", "res", "-o", res], check=True)
        with open(res, "rb") as file:
            data = file.read()
    found = {}
    offset = 0
    while offset < len(data):
        size, header = struct.unpack_from("<II", data, offset)
        kind, at = read_name(data, offset + 8)
        name, at = read_name(data, at)
        at = (at + 3) & ~3
        start = offset + header
        found[(kind, name)] = data[start:start + size]
        offset = (start + size + 3) & ~3
    return {key: value for key, value in found.items() if key[0] != 0}


def languages(windres, exe):
    """The languages of the resources, from the script windres writes: its
    .res output leaves them out."""
    script = subprocess.run([windres, "-i", exe, "-O", "rc"], check=True, capture_output=True, text=True).stdout
    found = set()
    for line in script.splitlines():
        if line.startswith("LANGUAGE "):
            primary, sub = (int(v) for v in line[len("LANGUAGE "):].split(","))
            found.add(sub << 10 | primary)
    return found


def string_value(version, key):
    """A value of the version information's string table: UTF-16 after its
    key, from the next four-byte boundary to the first null."""
    encoded = (key + "\0").encode("utf-16-le")
    at = version.find(encoded)
    if at < 0:
        return None
    start = end = (at + len(encoded) + 3) & ~3
    while end + 2 <= len(version) and version[end:end + 2] != b"\0\0":
        end += 2
    return version[start:end].decode("utf-16-le", "replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--windres", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--publisher", required=True)
    options = parser.parse_args()
    found = resources(options.windres, options.exe)
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    kinds = {kind for kind, _ in found}
    check({RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST} <= kinds, f"resource types {sorted(kinds)}")
    written = languages(options.windres, options.exe)
    check(written == {RUSSIAN}, f"resource languages {sorted(hex(v) for v in written)}")

    version = next((v for (k, _), v in found.items() if k == RT_VERSION), b"")
    for key, value in (("FileDescription", "Деление десятичных дробей на натуральное число"),
                       ("ProductName", "Деление десятичных дробей"), ("FileVersion", options.version),
                       ("CompanyName", options.publisher)):
        text = string_value(version, key)
        check(text == value, f"{key} is {text!r}, not {value!r}")
    copyright_text = string_value(version, "LegalCopyright") or ""
    check(copyright_text.endswith(f" {options.publisher}"), f"LegalCopyright {copyright_text!r}")
    check(struct.pack("<HH", RUSSIAN, 1200) in version, "no translation for Russian in Unicode")

    group = next((v for (k, _), v in found.items() if k == RT_GROUP_ICON), b"\0" * 6)
    count = struct.unpack_from("<H", group, 4)[0]
    sizes = sorted(group[6 + 14 * i] or 256 for i in range(count))
    check({16, 24, 32, 48, 256} <= set(sizes), f"icon sizes {sizes}")

    manifest = next((v for (k, _), v in found.items() if k == RT_MANIFEST), b"<none/>")
    root = ElementTree.fromstring(manifest)
    texts = {element.tag.split("}")[-1]: (element.text or "").strip() for element in root.iter()}
    identities = [element.attrib for element in root.iter() if element.tag.endswith("assemblyIdentity")]
    check(any(a.get("name") == "Microsoft.Windows.Common-Controls" and a.get("version") == "6.0.0.0"
              for a in identities), "no dependency on the common controls 6")
    check(texts.get("dpiAwareness", "").split(",")[0] == "PerMonitorV2", f"dpiAwareness {texts.get('dpiAwareness')!r}")
    check(texts.get("dpiAware") == "true/pm", f"dpiAware {texts.get('dpiAware')!r}")

    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if not failures:
        print(f"{options.exe}: Russian version information, icons {sizes}, styles and DPI awareness")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
