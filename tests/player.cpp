// Plays a demo through the game's own callbacks, as its main loop calls them: the game's own main
// sets it up, in a GL window of its own, and where it would enter its main loop the player plays
// the demo's events, then a tick and its frame, and so on. Writes what the game did: the whole game
// state after every frame, a line each, to standard output, and each frame the demo marks to
// NAME-TICK.png in the current folder. The demo comes as demos.py makes it of the demo's words:
// one command a line. Usage: tarnvik_player NAME < COMMANDS
#include "controls.h"
#include "game.h"
#include "render.h"

#include <GL/freeglut.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The game's rand draws come from a copy of the C library's unseeded sequence of their own,
// whatever else in the process draws from rand.
random_data draws;
char drawState[128];

// What the game asked of freeglut since the last state line, in order.
std::string calls;

std::string name;
int tick = 0;
} // namespace

extern "C" int __wrap_rand()
{
    int32_t value = 0;
    random_r(&draws, &value);
    return value;
}

// The player runs the ticks itself: the ones the game arms are only written down.
extern "C" void __wrap_glutTimerFunc(unsigned int ms, void (* /*callback*/)(int), int /*value*/)
{
    calls += " timer" + std::to_string(ms);
}

extern "C" void __wrap_glutPostRedisplay()
{
    calls += " redraw";
}

// Nothing needs to see the window: the frame stays in the back buffer, to be read from there.
extern "C" void __wrap_glutSwapBuffers()
{
    calls += " swap";
}

namespace
{
// The whole game state, and what the game asked of freeglut since the last line. Each line goes out
// as it ends: a process forked for a key event then neither writes its parent's lines again nor
// keeps its own from them.
void writeState(const std::string& key = "")
{
    std::cout << tick << key << ": eye " << yonx << ' ' << kamerayukseklik << ' ' << yony
              << " turn " << animate << ' ' << _angle << " jump " << zipla << ' ' << ziplamasuresi
              << " held " << ileri << geri << saga << sola << " over " << gameover << kazandi
              << " level " << level << " track " << bitis << ' ' << toplararasimesafe << ' '
              << kactopvar << calls << " balls";
    for (int slot = 1; slot <= kactopvar; ++slot)
        std::cout << ' ' << topuzaklik[slot] << ',' << topsagsol[slot] << ',' << topbuyukluk[slot]
                  << (topeskimi[slot] ? "" : "?");
    std::cout << '\n' << std::flush;
    calls.clear();
}

void frame()
{
    drawScene();
    writeState();
}

void ticks(int count)
{
    for (int i = 0; i < count; ++i)
    {
        ++tick;
        update(0);
        frame();
    }
}

// Every key event a player can make, as one number: a character key, a special key going down or
// coming up, the pointer leaving or entering.
const int down = 256, up = 384, leave = 512, enter = 513, escape = 27;

void press(int key)
{
    if (key < down)
        handleKeypress(static_cast<unsigned char>(key), 0, 0);
    else if (key < leave)
        (key < up ? processSpecialKeys : keyUp)(key % 128, 0, 0);
    else
        handleEntry(key == leave ? GLUT_LEFT : GLUT_ENTERED);
}

// Each key event but Escape from the game as it stands, in a process of its own that writes the
// state it leaves.
void eachKey()
{
    for (int key = 0; key <= enter; ++key)
    {
        if (key != escape && fork() == 0)
        {
            press(key);
            writeState(" key " + std::to_string(key));
            std::_Exit(0);
        }
        wait(nullptr);
    }
}

void writeFrame()
{
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    std::vector<GLubyte> drawn(3 * static_cast<size_t>(view[2] * view[3]));
    glReadPixels(0, 0, view[2], view[3], GL_RGB, GL_UNSIGNED_BYTE, drawn.data());
    png_image image{nullptr,
                    PNG_IMAGE_VERSION,
                    static_cast<png_uint_32>(view[2]),
                    static_cast<png_uint_32>(view[3]),
                    PNG_FORMAT_RGB,
                    0,
                    0,
                    0,
                    {}};
    // GL's rows run from the bottom up
    png_image_write_to_file(&image, (name + '-' + std::to_string(tick) + ".png").c_str(), 0,
                            drawn.data(), -3 * view[2], nullptr);
}

} // namespace

extern "C" void __real_glutInit(int* argc, char** argv);

// The demo's name is the last argument, which the game ignores.
extern "C" void __wrap_glutInit(int* argc, char** argv)
{
    name = argv[*argc - 1];
    initstate_r(1, drawState, sizeof drawState, &draws);
    __real_glutInit(argc, argv);
    // Room for the largest frame: the real program's screen
    glutInitWindowSize(1280, 1024);
}

// The game set up as its main sets it up, at the size of most frames the demos mark, then the
// demo's commands in turn: ticks, a key event, each key, a marked frame, a new game at a level, a
// new window size.
extern "C" void __wrap_glutMainLoop()
{
    handleResize(640, 480);
    frame();
    int count = 0, height = 0;
    for (char command = 0; std::cin >> command;)
    {
        switch (command)
        {
        case 't':
            std::cin >> count;
            ticks(count);
            break;
        case 'k':
            std::cin >> count;
            press(count);
            break;
        case 'e':
            eachKey();
            break;
        case 'f':
            writeFrame();
            break;
        case 'l':
            std::cin >> level;
            YeniOyun();
            break;
        case 's':
        default:
            std::cin >> count >> height;
            handleResize(count, height);
        }
    }
}
