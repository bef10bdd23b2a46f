#!/usr/bin/env python3
"""The sample game's sounds, made from nothing but this script and Debian's tools.

Writes, next to itself:
  theme.mid      a short looping piece (standard MIDI file, written here by hand)
  evening.ogg    a calmer piece: another MIDI written here, rendered with fluidsynth and
                 the installed General MIDI SoundFont, encoded with ffmpeg (Ogg Vorbis)
  aoi_1.wav,     two lines of the characters, spoken by espeak-ng and turned into 16-bit
  akane_1.wav    PCM WAVE files by ffmpeg
  chime.wav,     sound effects computed here (16-bit PCM WAVE)
  steps.wav

The results are committed; the build only packs them into the link files, so the game
builds without these tools. Run it again after changing it:  python3 make_sounds.py
"""

import math
import os
import struct
import subprocess
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDFONTS = ["/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
              "/usr/share/sounds/sf2/TimGM6mb.sf2"]
TICKS = 480  # a quarter note


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_file(tracks, tempo_us=500000):
    """tracks: lists of (tick, bytes) events; the first track also carries the tempo."""
    chunks = []
    for number, events in enumerate(tracks):
        if number == 0:
            events = [(0, bytes([0xFF, 0x51, 0x03]) + tempo_us.to_bytes(3, "big"))] + events
        events = sorted(events, key=lambda e: e[0])
        body, now = b"", 0
        for tick, data in events:
            body += varlen(tick - now) + data
            now = tick
        body += b"\x00\xFF\x2F\x00"
        chunks.append(b"MTrk" + struct.pack(">I", len(body)) + body)
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    return header + b"".join(chunks)


def notes(channel, program, sequence, velocity=90):
    """sequence: (start in quarter notes, length in quarter notes, key) triples."""
    events = [(0, bytes([0xC0 | channel, program]))]
    for start, length, key in sequence:
        on, off = int(start * TICKS), int((start + length) * TICKS)
        events.append((on, bytes([0x90 | channel, key, velocity])))
        events.append((off - 1, bytes([0x80 | channel, key, 0])))
    return events


def theme():
    # Eight bars in C major: a flute melody over piano chords and a bass line.
    melody = [(0, 1, 72), (1, 1, 76), (2, 1, 79), (3, 1, 76), (4, 2, 77), (6, 2, 74),
              (8, 1, 72), (9, 1, 74), (10, 1, 76), (11, 1, 79), (12, 3, 77), (15, 1, 76),
              (16, 1, 74), (17, 1, 76), (18, 1, 77), (19, 1, 81), (20, 2, 79), (22, 2, 76),
              (24, 1, 77), (25, 1, 76), (26, 1, 74), (27, 1, 71), (28, 4, 72)]
    chords = []
    for bar, root in enumerate([60, 65, 60, 67, 65, 64, 62, 60]):
        third = 4 if root in (60, 65, 67) else 3
        for key in (root, root + third, root + 7):
            chords.append((bar * 4, 4, key - 12))
    bass = [(bar * 4, 4, root - 24) for bar, root in enumerate([60, 65, 60, 67, 65, 64, 62, 60])]
    return midi_file([notes(0, 73, melody, 100), notes(1, 0, chords, 60), notes(2, 32, bass, 80)],
                     tempo_us=560000)


def evening():
    # Slow strings, four chords, for the compressed piece.
    pad = []
    for bar, root in enumerate([57, 53, 48, 55]):
        third = 3 if root == 57 else 4
        for key in (root, root + third, root + 7, root + 12):
            pad.append((bar * 4, 4, key))
    tune = [(0, 2, 76), (2, 2, 72), (4, 3, 77), (7, 1, 76), (8, 4, 72), (12, 4, 74)]
    return midi_file([notes(0, 48, pad, 70), notes(1, 71, tune, 90)], tempo_us=700000)


def write_wave(path, samples, rate):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s)))) for s in samples))


def chime(rate=22050):
    # Two bell partials dying away over 0.8 s.
    n = int(rate * 0.8)
    return [9000 * math.exp(-5 * i / rate) * (math.sin(2 * math.pi * 1318.5 * i / rate) +
                                              0.5 * math.sin(2 * math.pi * 2637 * i / rate))
            for i in range(n)]


def steps(rate=22050):
    # Four soft knocks: decaying low thumps with a little grit, 0.25 s apart.
    out = [0.0] * int(rate * 1.0)
    seed = 12345
    for k in range(4):
        start = int(k * 0.25 * rate)
        for i in range(int(0.08 * rate)):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (seed / 0x7FFFFFFF - 0.5) * 0.3
            out[start + i] += 14000 * math.exp(-60 * i / rate) * (math.sin(2 * math.pi * 90 * i / rate) + noise)
    return out


def soundfont():
    for path in SOUNDFONTS:
        if os.path.exists(path):
            return path
    raise SystemExit("no General MIDI SoundFont found (install timgm6mb-soundfont)")


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    with open(os.path.join(HERE, "theme.mid"), "wb") as out:
        out.write(theme())
    with tempfile.TemporaryDirectory() as tmp:
        mid, rendered = os.path.join(tmp, "evening.mid"), os.path.join(tmp, "evening.wav")
        with open(mid, "wb") as out:
            out.write(evening())
        run("fluidsynth", "-ni", "-g", "0.6", "-r", "22050", "-F", rendered, soundfont(), mid)
        run("ffmpeg", "-y", "-i", rendered, "-ac", "1", "-ar", "22050", "-c:a", "libvorbis",
            "-q:a", "0", os.path.join(HERE, "evening.ogg"))
        lines = {"aoi_1.wav": ("ja+f2", "こんにちは。きょうは いい てんき ですね。"),
                 "akane_1.wav": ("ja+f4", "ほんとう。さんぽに いきましょう。")}
        for name, (voice, text) in lines.items():
            spoken = os.path.join(tmp, name)
            run("espeak-ng", "-v", voice, "-s", "150", "-w", spoken, text)
            run("ffmpeg", "-y", "-i", spoken, "-ac", "1", "-ar", "16000", "-c:a", "pcm_s16le",
                "-map_metadata", "-1", "-fflags", "+bitexact", os.path.join(HERE, name))
    write_wave(os.path.join(HERE, "chime.wav"), chime(), 22050)
    write_wave(os.path.join(HERE, "steps.wav"), steps(), 22050)


if __name__ == "__main__":
    main()
