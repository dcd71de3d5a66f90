#!/usr/bin/python3
# Plays every demo of tests/demos through the player, one after another, into played/ in the current
# folder: the game's trace, a line a tick, and the frames the demo marks. The player is given each
# demo as commands made of its words, below. Then either sets each against what was recorded in
# tests/recorded, the trace line by line and each frame within 2 a channel but for a few pixels,
# or, given --record, makes what was played the recording. A failure names the demo and the first
# line that differs, or a frame's count and box of differing pixels, and leaves where it differs
# (white) beside the frame. Usage: demos.py PLAYER [--record]
import itertools
import os
import random
import re
import shutil
import subprocess
import sys
from functools import reduce

from PIL import Image, ImageChops

# Python makes a script's path absolute, and the path of what it imports beside it
tests = os.path.dirname(__file__)
recorded = f"{tests}/recorded"
# Mesa's releases round a little differently: a few pixels may be off further
strays = 8


# Where the frame is off its recording by more than 2 in a channel, white on black.
def differing(frame, recording, name="the screen"):
    assert frame.size == recording.size, f"{name} is {frame.size}, its recording {recording.size}"
    channels = ImageChops.difference(frame, recording).split()
    return reduce(ImageChops.lighter, channels).point(lambda step: 255 * (step > 2))


# Key events by name, numbered as the player numbers them: a character key by its code, a special
# key going down from 256 on and coming up from 384 on, the pointer leaving 512 and entering 513
keys = {"space": 32, "Escape": 27, "leave": 512, "enter": 513}
for key, code in {"Up": 101, "Down": 103, "Left": 100, "Right": 102, "F1": 1}.items():
    keys |= {f"+{key}": 256 + code, f"-{key}": 384 + code}
# The player's other commands: a new game at a level, a new window size, a marked frame, and each
# key event from the game as it stands; each the word's first letter and the numbers it takes
numbers = {"level": 1, "size": 2, "frame": 0, "each": 0}


# Random play from a seed of its own: each tick one key event or none. Beside every event but
# Escape, the ones that win games come often: the up arrow held and let go, and the space bar.
def play_at_random(seed, count):
    draw = random.Random(seed)
    often = [keys[word] for word in "+Up +Up -Up space space space".split()]
    for _ in range(count):
        roll = draw.randrange(4000)
        if roll <= keys["enter"] and roll != keys["Escape"]:
            yield f"k {roll}"
        elif roll >= 3700:
            yield f"k {often[roll % 6]}"
        yield "t 1"


# A mistyped demo must not play as if it were right: a word the player does not know, or not a
# number where one belongs, stops demos.py with status 2, as a wrong argument would.
def unknown(name, word):
    print(f"{name}: no such word {word}", file=sys.stderr)
    sys.exit(2)


# The player's commands for the words of a demo in tests/demos: a count of ticks, a key by name or
# a single character key but a digit, a word of the table above, or random play.
def commands(name):
    words = iter(re.sub("#.*", "", open(f"{tests}/demos/{name}").read()).split())

    def number():
        word = next(words, "")
        if not word.isdigit():
            unknown(name, word)
        return int(word)

    for word in words:
        if word.isdigit():
            yield f"t {word}"
        elif word in keys or len(word) == 1:
            yield f"k {keys.get(word) or ord(word)}"
        elif word in numbers:
            yield " ".join([word[0], *(str(number()) for _ in range(numbers[word]))])
        elif word == "random":
            yield from play_at_random(number(), number())
        else:
            unknown(name, word)


if __name__ == "__main__":
    player = os.path.abspath(sys.argv[1])
    shutil.rmtree("played", True)
    os.mkdir("played")
    os.chdir("played")
    # Every demo's commands first: a mistyped demo stops it before any is played
    scripts = {demo.removesuffix(".demo"): "\n".join(commands(demo)) for demo in os.listdir(f"{tests}/demos")}
    # A game that does not end with status 0 (Escape ends it so) fails, naming its demo, before
    # anything is recorded
    for name, script in scripts.items():
        subprocess.run([player, name], input=script, stdout=open(f"{name}.trace", "w"), text=True, check=True)
    if sys.argv[2:] == ["--record"]:
        shutil.rmtree(recorded, True)
        shutil.copytree(".", recorded)
    # A recording missing, or one more, fails naming its file
    for name in sorted({*os.listdir(), *os.listdir(recorded)}):
        if name.endswith(".trace"):
            for want, got in itertools.zip_longest(open(f"{recorded}/{name}"), open(name)):
                assert want == got, f"{name} differs from its recording:\nrecorded {want}played   {got}"
        else:
            off = differing(Image.open(name), Image.open(f"{recorded}/{name}"), name)
            if (count := off.histogram()[255]) > strays:
                off.save(f"difference-{name}")
                raise AssertionError(f"{name}: {count} pixels differ, in the box {off.getbbox()}")
