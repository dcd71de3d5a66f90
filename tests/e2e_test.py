#!/usr/bin/python3
# The real program on a desktop run by openbox on the X server at hand, driven by real key events
# through xdotool and watched through the screen, as a player would see it. A failed check shows
# its line, and the comment above it says what went wrong.
# Usage: e2e_test.py GAME [LAUNCHER...]   (the game run under the launcher, valgrind for one)
import atexit
import subprocess
import sys
import time

from demos import differing, load, recorded, strays
from PIL import ImageGrab
from Xlib import X, display

server = display.Display()
root = server.screen().root
# The start as the screen demo recorded it, in play and stopped with a
playing, stopped = [load(f"{recorded}/screen-{tick}.png") for tick in (1, 2)]
# openbox runs its startup command once it manages windows: on its first start on a machine it
# builds its font cache first, and loses the map requests of that time
openbox = ["openbox", "--replace", "--sm-disable", "--startup", "echo openbox started"]
processes = [subprocess.Popen(openbox, stdout=subprocess.PIPE, text=True)]
atexit.register(lambda: [process.kill() for process in processes])
assert "openbox started\n" in iter(processes[0].stdout.readline, ""), "openbox did not start"


# Polls for up to a minute, ample for the game under valgrind on a loaded machine, or as long
# as asked; gives what the condition last gave.
def eventually(condition, seconds=60):
    end = time.monotonic() + seconds
    while not (result := condition()) and time.monotonic() < end:
        time.sleep(0.02)
    return result


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def xdotool(*command):
    return run("xdotool", *command)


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


# Whether the window becomes the active one, which gets the keys, once what was asked of the X
# server is sent.
def active(window):
    server.flush()
    return eventually(lambda: xdotool("getactivewindow") == f"{window.id}\n")


# Whether the key ends the game with status 0.
def ends(key):
    xdotool("key", key)
    return processes[-1].wait(30) == 0


# Holds the key down until the start shows or goes, as asked; whether it did.
def hold(key, until):
    xdotool("keydown", key)
    reached = eventually(until)
    xdotool("keyup", key)
    return reached


# The game under the launcher, with arguments it ignores. Within five minutes, ample for a first
# frame under valgrind, where Mesa compiles its shaders, its window is active, titled and framed,
# and stopped with a before the first ball comes into view, it shows the start on the whole screen.
# The window manager may make the window active a moment before it has the keyboard: a is pressed
# until the game stops, which a game already stopped ignores. Resumed with z, it shows the start in
# play again before any other key is sent.
def start():
    processes.append(subprocess.Popen(sys.argv[2:] + [sys.argv[1], "--level", "9", "extra"]))
    title = lambda: xdotool("getactivewindow", "getwindowname") == "Quorvel Software\n"
    assert eventually(title, 300), f"no game window, exit status {processes[-1].poll()}"
    game = server.create_resource_object("window", int(xdotool("getactivewindow")))
    assert eventually(lambda: game.get_full_property(server.intern_atom("_NET_FRAME_EXTENTS"), 0))
    assert eventually(lambda: xdotool("key", "a") or off(stopped) <= strays, 120), f"{off(stopped)} pixels differ"
    xdotool("key", "z")
    assert eventually(at_start)
    return game


game = start()
# The game's visual is single-buffered
assert [row.split()[7] for row in run("glxinfo").splitlines() if row.startswith("0x%03x" % game.get_attributes().visual)] == ["y"]
# A pointer shows over the game
xdotool("mousemove", "100", "100")
server.xfixes_query_version()
assert not any(argb >> 24 for argb in server.xfixes_get_cursor_image(root).cursor_image)
# A held space bar, while the first ball is still far, does not jump and land, or jumps again
xdotool("keydown", "space")
assert eventually(away) and eventually(at_start)
assert not eventually(away, 1)
xdotool("keyup", "space")
# The up arrow does not walk, or walks on when let go
assert hold("Up", away) and hold("Down", at_start)
# openbox closing the game does not end it with status 0
assert ends("alt+F4")

game = start()
xdotool("keydown", "Up")
assert eventually(away)
# A window covering the game while Up is let go does not become active, or the game does not again
# when it goes, or the up arrow walks on
other = root.create_window(0, 0, *playing.size, 0, X.CopyFromParent)
other.map()
assert active(other)
xdotool("keyup", "Up")
other.destroy()
assert active(game) and hold("Down", at_start)
# Escape does not end the game with status 0
assert ends("Escape")
