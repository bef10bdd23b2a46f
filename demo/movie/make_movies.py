#!/usr/bin/env python3
"""The sample game's movies, made from nothing but this script and Debian's ffmpeg.

Writes, next to itself:
  opening.mpg  the opening (4 s, 320 x 240, shown over the whole 640 x 480 window): drifting
               colour gradients with the game's name fading in, over a soft chord
  scene.mpg    a movie inside a scene (2.5 s, 256 x 192, shown in a rectangle over the room):
               a slow zoom into the Mandelbrot set, with a low hum

Both are MPEG-1 video with MPEG audio layer II, at low rates to keep them small. The
results are committed; the build only copies them into Data beside the graphics link file,
so the game builds without ffmpeg. Run it again after changing it:  python3 make_movies.py
"""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", *args], check=True)


def opening():
    title = ""
    if os.path.exists(FONT):
        title = (",drawtext=fontfile=%s:text=morvanta:fontsize=40:fontcolor=white:"
                 "x=(w-text_w)/2:y=(h-text_h)/2:alpha='min(max(t-0.8,0),1)'" % FONT)
    chord = ";".join("sine=frequency=%d:sample_rate=44100:duration=4[s%d]" % (f, i)
                     for i, f in enumerate((262, 330, 392)))
    ffmpeg("-f", "lavfi", "-i", "gradients=s=320x240:r=25:d=4:speed=0.02" + title,
           "-filter_complex",
           chord + ";[s0][s1][s2]amix=inputs=3,afade=t=in:d=0.5,afade=t=out:st=3:d=1,"
           "volume=1.5[a]",
           "-map", "0:v", "-map", "[a]",
           "-c:v", "mpeg1video", "-b:v", "300k", "-c:a", "mp2", "-b:a", "64k", "-ac", "1",
           os.path.join(HERE, "opening.mpg"))


def scene():
    ffmpeg("-f", "lavfi", "-i", "mandelbrot=s=256x192:r=25:end_scale=0.5,trim=duration=2.5",
           "-f", "lavfi", "-i", "sine=frequency=110:sample_rate=44100:duration=2.5",
           "-filter_complex", "[1:a]afade=t=in:d=0.3,afade=t=out:st=2:d=0.5,volume=2[a]",
           "-map", "0:v", "-map", "[a]",
           "-c:v", "mpeg1video", "-b:v", "200k", "-c:a", "mp2", "-b:a", "64k", "-ac", "1",
           os.path.join(HERE, "scene.mpg"))


if __name__ == "__main__":
    opening()
    scene()
