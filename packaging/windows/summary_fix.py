"""Sets four things in an MSI's summary information that wixl writes wrong:
the code page, which wixl gives as the database's (1251) while it writes the
texts (subject, comments) in UTF-8, becomes 65001, so that Explorer and the
installer read them as they are; the template's language, which wixl
leaves at 1033, becomes the product's; the dates of creation and of the
last save, which wixl takes from the clock, become the given time; and the
package code, which wixl draws at random, becomes the given one: the same
sources make the same MSI. All are changed in place, keeping every size:
the summary is a stream of the MSI's compound file.

  summary_fix.py MSI LANGUAGE SECONDS_SINCE_1970 PACKAGE_CODE"""

import struct
import sys

CP_UTF8 = 65001
PID_CODEPAGE, PID_TEMPLATE, PID_PACKAGE_CODE, PID_CREATED, PID_SAVED = 1, 7, 9, 12, 13
VT_I2, VT_LPSTR, VT_FILETIME = 2, 30, 64
# A FILETIME counts 100 ns from 1601; Unix time seconds from 1970.
FILETIME_1970 = 116444736000000000
SUMMARY = "\x05SummaryInformation"
END_OF_CHAIN = 0xFFFFFFFE


class CompoundFile:
    """Just enough of the compound file format to find a stream's bytes."""

    def __init__(self, data):
        self.data = data
        check(data[:8] == bytes.fromhex("d0cf11e0a1b11ae1"), "not a compound file")
        self.sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_sector = 1 << struct.unpack_from("<H", data, 0x20)[0]
        fat_sectors = struct.unpack_from("<I", data, 0x2C)[0]
        self.first_directory = struct.unpack_from("<I", data, 0x30)[0]
        self.cutoff, first_mini_fat = struct.unpack_from("<II", data, 0x38)
        check(struct.unpack_from("<I", data, 0x48)[0] == 0, "a FAT too large for this tool")
        difat = struct.unpack_from("<109I", data, 0x4C)[:fat_sectors]
        self.fat = [entry for sector in difat for entry in self._ints(sector)]
        self.mini_fat = [entry for sector in self._chain(first_mini_fat) for entry in self._ints(sector)]

    def _offset(self, sector):
        return (sector + 1) * self.sector

    def _ints(self, sector):
        return struct.unpack_from(f"<{self.sector // 4}I", self.data, self._offset(sector))

    def _chain(self, start, table=None):
        table = self.fat if table is None else table
        chain = []
        while start < END_OF_CHAIN - 1 and len(chain) <= len(table):
            chain.append(start)
            start = table[start]
        return chain

    def _entries(self):
        for sector in self._chain(self.first_directory):
            for i in range(self.sector // 128):
                entry = self.data[self._offset(sector) + i * 128:][:128]
                length = struct.unpack_from("<H", entry, 0x40)[0]
                name = entry[:max(length - 2, 0)].decode("utf-16-le")
                start, size = struct.unpack_from("<IQ", entry, 0x74)
                yield name, entry[0x42], start, size

    def stream_offsets(self, wanted):
        """The file offsets of every byte of a stream in the root storage."""
        entries = list(self._entries())
        root = entries[0]
        found = [e for e in entries if e[0] == wanted and e[1] == 2]
        check(len(found) == 1, f"no stream {wanted!r}")
        _, _, start, size = found[0]
        if size >= self.cutoff:
            return [self._offset(s) + i for s in self._chain(start) for i in range(self.sector)][:size]
        mini_stream = [self._offset(s) + i for s in self._chain(root[2]) for i in range(self.sector)]
        return [mini_stream[m * self.mini_sector + i]
                for m in self._chain(start, self.mini_fat) for i in range(self.mini_sector)][:size]


def check(condition, message):
    if not condition:
        sys.exit(f"summary_fix.py: {message}")


def fixed_summary(stream, language, seconds, package_code):
    """The property set with the code page, the template's language, the
    package code and the dates changed."""
    stream = bytearray(stream)
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    seen = set()
    for i in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        at = section + offset
        kind = struct.unpack_from("<I", stream, at)[0]
        if pid == PID_CODEPAGE:
            check(kind == VT_I2, "the code page is no 16-bit number")
            struct.pack_into("<H", stream, at + 4, CP_UTF8)
            seen.add(pid)
        elif pid == PID_TEMPLATE:
            check(kind == VT_LPSTR, "the template is no text")
            length = struct.unpack_from("<I", stream, at + 4)[0]
            text = bytes(stream[at + 8:at + 8 + length]).rstrip(b"\0").decode("ascii")
            platform, _, old = text.partition(";")
            new = f"{platform};{language}".encode("ascii")
            check(len(old) == len(language), f"template {text!r}: the language does not fit in place")
            stream[at + 8:at + 8 + len(new)] = new
            seen.add(pid)
        elif pid == PID_PACKAGE_CODE:
            check(kind == VT_LPSTR, "the package code is no text")
            length = struct.unpack_from("<I", stream, at + 4)[0]
            new = package_code.encode("ascii") + b"\0"
            check(len(new) == length, f"the package code {package_code!r} does not fit in place")
            stream[at + 8:at + 8 + length] = new
            seen.add(pid)
        elif pid in (PID_CREATED, PID_SAVED):
            check(kind == VT_FILETIME, f"property {pid} is no date")
            struct.pack_into("<Q", stream, at + 4, FILETIME_1970 + seconds * 10_000_000)
            seen.add(pid)
    wanted = {PID_CODEPAGE, PID_TEMPLATE, PID_PACKAGE_CODE, PID_CREATED, PID_SAVED}
    check(seen == wanted, f"the summary lacks some of the properties {sorted(wanted)}")
    return bytes(stream)


def main():
    path, language, seconds, package_code = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with open(path, "r+b") as msi:
        data = msi.read()
        offsets = CompoundFile(data).stream_offsets(SUMMARY)
        new = fixed_summary(bytes(data[o] for o in offsets), language, seconds, package_code)
        for offset, byte in zip(offsets, new):
            msi.seek(offset)
            msi.write(bytes((byte,)))


if __name__ == "__main__":
    main()
