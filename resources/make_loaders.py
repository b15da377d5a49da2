#!/usr/bin/env python3
"""Writes loaders/*.bin: placeholder EEPROM loader images of the sizes the
program carries. The loader programs for real cards are not part of this tree;
these only fill the places, so the install and the emulator have something to
write and recognise. Words are little-endian; PIC words keep their top two bits
clear (14-bit instructions)."""
import pathlib
import random

LOADERS = [
    # name, bytes, PIC image
    ("AVRLOAD", 394, False),
    ("FUNLOAD", 406, False),
    ("PICLOAD", 412, True),
    ("DS9LOAD", 378, True),
]


def image(name, size, pic):
    note = f"Kestrel placeholder {name}, not a card loader".encode("ascii")
    if pic:
        words = [0x2800]                       # goto 0: it never runs
        words += [0x3400 | c for c in note]    # retlw table of the note
    else:
        words = [0xCFFF]                       # rjmp .-2: it never runs
        padded = note + b"\x00" * (len(note) % 2)
        words += [padded[i] | padded[i + 1] << 8 for i in range(0, len(padded), 2)]
    # Filler that differs from image to image and from erased memory, so a
    # word written to the wrong address or dropped shows.
    rng = random.Random(name)
    mask = 0x3FFF if pic else 0xFFFF
    while len(words) < size // 2:
        words.append(rng.randrange(0, mask) & mask)
    data = b"".join(w.to_bytes(2, "little") for w in words)
    assert len(data) == size and size % 2 == 0
    if pic:
        assert all(b & 0xC0 == 0 for b in data[1::2])
    return data


out = pathlib.Path(__file__).with_name("loaders")
out.mkdir(exist_ok=True)
for name, size, pic in LOADERS:
    out.joinpath(name + ".bin").write_bytes(image(name, size, pic))
