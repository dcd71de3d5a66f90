// Plays a demo through the game's own callbacks, as its main loop calls them: the game's own main
// sets it up, in a GL window of its own, and where it would enter its main loop the player plays
// the demo's events, then a tick and its frame, and so on. Writes what the game did: the whole game
// state after every frame, a line each, to standard output, and each frame the demo marks to
// NAME-TICK.png in the current folder. Usage: tarnvik_player NAME < DEMO_FILE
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
#include <map>
#include <random>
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
// The whole game state, and what the game asked of freeglut since the last line.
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
    std::cout << '\n';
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
        std::cout.flush();
        if (key != escape && fork() == 0)
        {
            press(key);
            writeState(" key " + std::to_string(key));
            std::cout.flush();
            std::_Exit(0);
        }
        wait(nullptr);
    }
}

// Every character key but Escape, each followed by a tick.
void keysInTurn()
{
    for (int key = 0; key < down; ++key, ticks(1))
        if (key != escape)
            press(key);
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

// A count, a level or a size. A mistyped demo must not be recorded as if it played: a word the
// player does not know, or not a number where one belongs, stops it.
int number(const std::string& word)
{
    if (word.empty() || word.size() > 9 ||
        word.find_first_not_of("0123456789") != std::string::npos)
    {
        std::cerr << name << ": no such word " << word << '\n';
        std::exit(2);
    }
    return std::stoi(word);
}

int nextNumber()
{
    std::string word;
    std::cin >> word;
    return number(word);
}

// Random play from a seed of its own: each tick one key event or none. Beside every event but
// Escape, the ones that win games come often: the up arrow held and let go, and the space bar.
void playAtRandom()
{
    std::minstd_rand draw(nextNumber());
    const int often[] = {down + GLUT_KEY_UP, down + GLUT_KEY_UP, up + GLUT_KEY_UP, ' ', ' ', ' '};
    for (int count = nextNumber(); count > 0; --count, ticks(1))
    {
        const auto roll = static_cast<int>(draw() % 4000);
        if (roll <= enter && roll != escape)
            press(roll);
        else if (roll >= 3700)
            press(often[roll % 6]);
    }
}

void startLevel()
{
    level = nextNumber();
    YeniOyun();
}

void resize()
{
    const int width = nextNumber();
    handleResize(width, nextNumber());
}

const std::map<std::string, void (*)()> words = {
    {"#", [] { std::cin.ignore(INT32_MAX, '\n'); }},
    {"frame", writeFrame},
    {"keys", keysInTurn},
    {"each", eachKey},
    {"random", playAtRandom},
    {"level", startLevel},
    {"size", resize},
};

const std::map<std::string, int> keys = {
    {"space", ' '}, {"Escape", escape}, {"leave", leave}, {"enter", enter}};

const std::map<std::string, int> specialKeys = {{"Up", GLUT_KEY_UP},
                                                {"Down", GLUT_KEY_DOWN},
                                                {"Left", GLUT_KEY_LEFT},
                                                {"Right", GLUT_KEY_RIGHT},
                                                {"F1", GLUT_KEY_F1}};

// A word of the demo: one of the words above, a key by name, a single character key but a digit,
// an arrow or F1 going down (+Up) or coming up (-Up), or else a count of ticks.
void play(const std::string& word)
{
    const auto action = words.find(word);
    const auto key = keys.find(word);
    const auto special = specialKeys.find(word.substr(1));
    if (action != words.end())
        action->second();
    else if (key != keys.end())
        press(key->second);
    else if (word.size() == 1 && (word[0] < '0' || word[0] > '9'))
        press(static_cast<unsigned char>(word[0]));
    else if (special != specialKeys.end() && (word[0] == '+' || word[0] == '-'))
        press((word[0] == '+' ? down : up) + special->second);
    else
        ticks(number(word));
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

// The game set up as its main sets it up, the demo's words in turn, at the size of most frames the
// demos mark.
extern "C" void __wrap_glutMainLoop()
{
    handleResize(640, 480);
    frame();
    for (std::string word; std::cin >> word;)
        play(word);
}
