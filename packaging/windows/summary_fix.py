"""Sets two things in an MSI's summary information that wixl writes wrong:
the code page, which wixl gives as the database's (1251) while it writes the
texts (subject, comments) in UTF-8, becomes 65001, so that Explorer and the
installer read them as they are; and the template's language, which wixl
leaves at 1033, becomes the product's. Both are changed in place, keeping
every size: the summary is a stream of the MSI's compound file.

  summary_fix.py MSI LANGUAGE"""

import struct
import sys

CP_UTF8 = 65001
PID_CODEPAGE, PID_TEMPLATE = 1, 7
VT_I2, VT_LPSTR = 2, 30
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


def fixed_summary(stream, language):
    """The property set with the code page and the template's language changed."""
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
    check(seen == {PID_CODEPAGE, PID_TEMPLATE}, "no code page or no template in the summary")
    return bytes(stream)


def main():
    path, language = sys.argv[1], sys.argv[2]
    with open(path, "r+b") as msi:
        data = msi.read()
        offsets = CompoundFile(data).stream_offsets(SUMMARY)
        new = fixed_summary(bytes(data[o] for o in offsets), language)
        for offset, byte in zip(offsets, new):
            msi.seek(offset)
            msi.write(bytes((byte,)))


if __name__ == "__main__":
    main()
