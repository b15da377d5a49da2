#!/usr/bin/env python3
"""Writes firmware/QV2000LOAD.bin: the header the upload reads, with a placeholder
code area. The programmer's own firmware is not part of this tree."""
import pathlib

SIZE = 1428
img = bytearray()
img += (0).to_bytes(2, "little")          # checksum, computed at upload time
img += SIZE.to_bytes(2, "little")         # length, patched to size - 4 at upload time
img += b"QV2000LOAD"                      # image name
img += b"\xff\xff"
img += (0x8030).to_bytes(2, "little")     # where the code begins
img += b"\x00"
img += bytes([0x10, 0x10, 0x04])          # version stamp
img += b"\xff" * 10
img += b"\x32\xff\xff" * 5 + b"\xff"
assert len(img) == 48
# Placeholder code: an 8051 jump to itself, a note, then erased bytes.
code = bytes([0x80, 0xFE]) + b"Kestrel placeholder, not the Quorvalis firmware\x00"
img += code + b"\xff" * (SIZE - len(img) - len(code))
assert len(img) == SIZE
pathlib.Path(__file__).with_name("firmware").joinpath("QV2000LOAD.bin").write_bytes(img)
