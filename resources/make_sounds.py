#!/usr/bin/env python3
"""Writes the two sounds of the main window: sounds/ready.wav (played after a
successful Program) and sounds/attention.wav. Both are our own short tones."""
import math
import pathlib
import struct
import wave

RATE = 22050


def tone(parts):
    """parts: (frequency in Hz, seconds) pairs, each faded in and out."""
    samples = []
    for freq, secs in parts:
        n = int(RATE * secs)
        fade = max(1, int(RATE * 0.01))
        for i in range(n):
            env = min(1.0, i / fade, (n - 1 - i) / fade)
            samples.append(int(12000 * env * math.sin(2 * math.pi * freq * i / RATE)))
    return samples


def write(name, samples):
    path = pathlib.Path(__file__).with_name("sounds") / name
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))


write("ready.wav", tone([(880, 0.12), (1175, 0.12), (1760, 0.22)]))
write("attention.wav", tone([(660, 0.15), (440, 0.25)]))
