"""Prints the file version of a Windows program, as its version information's
fixed part gives it: four numbers joined by dots, such as 1.0.0.0.

  program_version.py PROGRAM"""

import struct
import sys

# VS_FIXEDFILEINFO begins with this signature, then the structure's version,
# then the file version's high and low 32 bits.
SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def main():
    with open(sys.argv[1], "rb") as program:
        data = program.read()
    at = data.find(SIGNATURE)
    if at < 0:
        sys.exit(f"program_version.py: no version information in {sys.argv[1]}")
    high, low = struct.unpack_from("<II", data, at + 8)
    print(f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}")


if __name__ == "__main__":
    main()
