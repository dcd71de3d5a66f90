#!/usr/bin/python3
# The real program on a desktop run by openbox on the X server at hand, driven by real key events
# through xdotool and watched through the screen, as a player would see it. A failed check shows
# its line, and the comment above it says what went wrong.
# Usage: e2e_test.py GAME
import atexit
import subprocess
import sys
import time

from demos import differing, recorded, strays
from PIL import Image, ImageGrab
from Xlib import display

server = display.Display()
root = server.screen().root
# The start as the screen demo recorded it, in play and stopped with a
playing, stopped = [Image.open(f"{recorded}/screen-{tick}.png") for tick in (1, 2)]
# openbox runs its startup command once it manages windows: on its first start on a machine it
# builds its font cache first, and loses the map requests of that time
openbox = ["openbox", "--replace", "--sm-disable", "--startup", "echo openbox started"]
processes = [subprocess.Popen(openbox, stdout=subprocess.PIPE, text=True)]
atexit.register(lambda: [process.kill() for process in processes])
assert "openbox started\n" in iter(processes[0].stdout.readline, ""), "openbox did not start"


# Polls for up to a minute, ample for the sanitized game's first frame on a loaded machine, where
# Mesa compiles its shaders, or as long as asked; gives what the condition last gave.
def eventually(condition, seconds=60):
    end = time.monotonic() + seconds
    while not (result := condition()) and time.monotonic() < end:
        time.sleep(0.02)
    return result


def xdotool(command):
    return subprocess.getoutput(f"xdotool {command}")


# How many pixels of the screen, from the row given down, differ from the frame.
def off(frame, top=0):
    box = (0, top, *frame.size)
    return differing(ImageGrab.grab(box), frame.crop(box)).histogram()[255]


# The banner shows only on the start line, on the ground, while playing: a step or a jump takes it
# out of the lowest tenth of the screen.
def at_start():
    return off(playing, playing.height * 9 // 10) <= strays


def away():
    return not at_start()


# Whether the key ends the game with status 0.
def ends(key):
    xdotool(f"key {key}")
    return processes[-1].wait(30) == 0


# Holds the key down until the start shows or goes, as asked; whether it did.
def hold(key, until):
    xdotool(f"keydown {key}")
    reached = eventually(until)
    xdotool(f"keyup {key}")
    return reached


# The game, with arguments it ignores. Its window becomes active and titled (openbox makes active
# only a window it manages and frames), and stopped with a before the first ball comes into view,
# it shows the start on the whole screen.
# The window manager may make the window active a moment before it has the keyboard: a is pressed
# until the game stops, which a game already stopped ignores. Resumed with z, it shows the start in
# play again before any other key is sent.
def start():
    processes.append(subprocess.Popen([sys.argv[1], "--level", "9", "extra"]))
    title = lambda: xdotool("getactivewindow getwindowname") == "Quorvel Software"
    assert eventually(title), f"no game window, exit status {processes[-1].poll()}"
    game = xdotool("getactivewindow")
    assert eventually(lambda: xdotool("key a") or off(stopped) <= strays), f"{off(stopped)} pixels differ"
    xdotool("key z")
    assert eventually(at_start)
    return game


game = start()
# The game's visual is single-buffered
visual = "0x%03x" % server.create_resource_object("window", int(game)).get_attributes().visual
assert [row.split()[7] for row in subprocess.getoutput("glxinfo").splitlines() if row.startswith(visual)] == ["y"]
# A pointer shows over the game
xdotool("mousemove 100 100")
server.xfixes_query_version()
assert not any(argb >> 24 for argb in server.xfixes_get_cursor_image(root).cursor_image)
# A held space bar, while the first ball is still far, does not jump and land, or jumps again
xdotool("keydown space")
assert eventually(away) and eventually(at_start)
assert not eventually(away, 1)
xdotool("keyup space")
# The up arrow does not walk, or walks on when let go
assert hold("Up", away) and hold("Down", at_start)
# openbox closing the game does not end it with status 0
assert ends("alt+F4")

game = start()
xdotool("keydown Up")
assert eventually(away)
# Up let go while the game is minimised, and so has neither the pointer nor the keyboard, walks on
# once it is shown again. The key comes up wherever the keyboard is, as a player's does: in one
# command with the window's, xdotool would send it to the game's window. Down goes once openbox has
# given the game the keyboard, a moment after making it active.
xdotool(f"windowminimize --sync {game}")
xdotool("keyup Up")
xdotool(f"windowactivate --sync {game}")
eventually(lambda: xdotool("getwindowfocus") == game)
assert hold("Down", at_start)
# Escape does not end the game with status 0
assert ends("Escape")
