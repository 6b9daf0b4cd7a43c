"""What the zip and the MSI ship beside the program for the people who read
it: README.txt, short and in Russian, and LICENSE.txt, the project's licence;
both with CRLF line ends, which Notepad before Windows 10 needs, and the
README in UTF-8 with the byte order mark that keeps Notepad from reading it
in the machine's ANSI code page."""

import os

from e2e.desktop_session import check

BOM = b"\xef\xbb\xbf"
# What an administrator looks the README up for.
README_MUST_SAY = ("Деление десятичных дробей", "delenie.exe", "msiexec /i", "/qn", "msiexec /x",
                   "групповой политики")


def check_crlf(name, data):
    lines = data.split(b"\r\n")
    check(len(lines) > 5, f"{name}: no CRLF line ends")
    bare = [i + 1 for i, line in enumerate(lines) if b"\n" in line or b"\r" in line]
    check(not bare, f"{name}: bare LF or CR on lines {bare[:5]}")


def check_shipped_texts(readme, licence, source_dir):
    """readme and licence as shipped (bytes); source_dir the project's root."""
    check(readme.startswith(BOM), "README.txt has no UTF-8 byte order mark")
    check_crlf("README.txt", readme)
    text = readme[len(BOM):].decode("utf-8")
    missing = [phrase for phrase in README_MUST_SAY if phrase not in text]
    check(not missing, f"README.txt does not say {missing}")
    check("](" not in text and "![" not in text, "README.txt is Markdown")
    check_crlf("LICENSE.txt", licence)
    with open(os.path.join(source_dir, "LICENSE"), "rb") as original:
        check(licence == original.read().replace(b"\n", b"\r\n"), "LICENSE.txt is not the project's LICENSE")
