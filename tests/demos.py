#!/usr/bin/python3
# Plays every demo of tests/demos through the player into played/ in the current folder: the
# game's trace, a line a tick, and the frames the demo marks. Then either sets each against what
# was recorded in tests/recorded, the trace line by line and each frame within 2 a channel but for
# a few pixels, or, given --record, makes what was played the recording. A failure names the demo
# and the first line that differs, or a frame's count and box of differing pixels, and leaves where
# it differs (white) beside the frame. Usage: demos.py PLAYER [--record]
import itertools
import os
import shutil
import subprocess
import sys
from functools import reduce

from PIL import Image, ImageChops

tests = os.path.dirname(os.path.abspath(__file__))
recorded = f"{tests}/recorded"
# Mesa's releases round a little differently: a few pixels may be off further
strays = 8


# A trace as its lines, or a frame as an RGB image: a recording that cannot be read wants
# recording afresh.
def load(path):
    try:
        return open(path).readlines() if path.endswith(".trace") else Image.open(path)
    except OSError as error:
        raise AssertionError(f"{error}: run tests/record")


# Where the frame is off its recording by more than 2 in a channel, white on black.
def differing(frame, recording, name="the screen"):
    assert frame.size == recording.size, f"{name} is {frame.size}, its recording {recording.size}"
    channels = ImageChops.difference(frame, recording).split()
    return reduce(ImageChops.lighter, channels).point(lambda step: 255 * (step > 2))


if __name__ == "__main__":
    player = os.path.abspath(sys.argv[1])
    shutil.rmtree("played", True)
    os.mkdir("played")
    os.chdir("played")
    games = {}
    for demo in os.listdir(f"{tests}/demos"):
        name = demo.removesuffix(".demo")
        games[name] = subprocess.Popen([player, name], stdin=open(f"{tests}/demos/{demo}"), stdout=open(f"{name}.trace", "w"))
    for name, game in games.items():
        # Escape may end the game: with status 0
        assert game.wait() == 0, f"{name} ended the game, not with 0: nothing recorded"
    if sys.argv[2:] == ["--record"]:
        shutil.rmtree(recorded, True)
        shutil.copytree(".", recorded)
    else:
        for name in sorted({*os.listdir(), *os.listdir(recorded)}):
            played, wanted = load(name), load(f"{recorded}/{name}")
            if name.endswith(".trace"):
                for want, got in itertools.zip_longest(wanted, played):
                    assert want == got, f"{name} differs from its recording:\nrecorded {want}played   {got}"
            elif (count := (off := differing(played, wanted, name)).histogram()[255]) > strays:
                off.save(f"difference-{name}")
                raise AssertionError(f"{name}: {count} pixels differ, in the box {off.getbbox()}")
