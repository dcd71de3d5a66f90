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

#include <cctype>
#include <charconv>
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

// The last frame as the game drew it, read before its swap: RGB from the bottom row up.
GLint viewport[4];
std::vector<unsigned char> drawn;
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

// Nothing needs to see the window: the frame is only read.
extern "C" void __wrap_glutSwapBuffers()
{
    calls += " swap";
    glGetIntegerv(GL_VIEWPORT, viewport);
    drawn.resize(3 * static_cast<size_t>(viewport[2] * viewport[3]));
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, drawn.data());
}

namespace
{
std::string name;
int tick = 0;

// The whole game state, and what the game asked of freeglut since the last line.
void writeState(const std::string& label)
{
    std::cout << label << ": eye " << yonx << ' ' << kamerayukseklik << ' ' << yony << " turn "
              << animate << ' ' << _angle << " jump " << zipla << ' ' << ziplamasuresi << " held "
              << ileri << geri << saga << sola << " over " << gameover << kazandi << " level "
              << level << " track " << bitis << ' ' << toplararasimesafe << ' ' << kactopvar
              << calls << " balls";
    for (int slot = 1; slot <= kactopvar; ++slot)
        std::cout << ' ' << topuzaklik[slot] << ',' << topsagsol[slot] << ',' << topbuyukluk[slot]
                  << (topeskimi[slot] ? "" : "?");
    std::cout << '\n';
    calls.clear();
}

void frame()
{
    drawScene();
    writeState(std::to_string(tick));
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

const int escape = 27;

// Every key event a player can make, as one number: 0 to 255 a character key, 256 to 383 a special
// key going down and 384 to 511 coming up, 512 and 513 the pointer leaving and entering.
const int keyEvents = 514;

void pressKey(int key)
{
    if (key < 256)
        handleKeypress(static_cast<unsigned char>(key), 0, 0);
    else if (key < 512)
        (key < 384 ? processSpecialKeys : keyUp)(key % 128, 0, 0);
    else
        handleEntry(key == 512 ? GLUT_LEFT : GLUT_ENTERED);
}

// Each key event from the game as it stands but Escape, in a process of its own that writes the
// state it leaves.
void eachKey()
{
    for (int key = 0; key < keyEvents; ++key)
    {
        std::cout.flush();
        if (key != escape && fork() == 0)
        {
            pressKey(key);
            writeState(std::to_string(tick) + " key " + std::to_string(key));
            std::cout.flush();
            std::_Exit(0);
        }
        wait(nullptr);
    }
}

// Every character key but Escape, each followed by a tick.
void keysInTurn()
{
    for (int key = 0; key < 256; ++key, ticks(1))
        if (key != escape)
            pressKey(key);
}

void writeFrame()
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(viewport[2]);
    image.height = static_cast<png_uint_32>(viewport[3]);
    image.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&image, (name + '-' + std::to_string(tick) + ".png").c_str(), 0,
                            drawn.data(), -3 * viewport[2], nullptr);
}

std::string nextWord()
{
    std::string word;
    std::cin >> word;
    return word;
}

// A number, by default the demo's next word. A mistyped demo must not be recorded as if it played:
// anything else stops the player.
int number(const std::string& word = nextWord())
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc() && end == word.data() + word.size())
        return value;
    std::cerr << name << ": no such word " << word << '\n';
    std::exit(2);
}

// Random play from a seed of its own: each tick one key event or none. Beside every event but
// Escape, the ones that win games come often: the up arrow held and let go, and the space bar.
void playAtRandom()
{
    std::minstd_rand draw(static_cast<unsigned int>(number()));
    const int often[] = {256 + GLUT_KEY_UP, 256 + GLUT_KEY_UP, 384 + GLUT_KEY_UP, ' ', ' ', ' '};
    for (int count = number(); count > 0; --count, ticks(1))
    {
        const auto roll = static_cast<int>(draw() % 4000);
        if (roll < keyEvents && roll != escape)
            pressKey(roll);
        else if (roll >= 3700)
            pressKey(often[roll % 6]);
    }
}

void startLevel()
{
    level = number();
    YeniOyun();
}

void resize()
{
    const int width = number();
    handleResize(width, number());
}

void skipComment()
{
    std::string comment;
    std::getline(std::cin, comment);
}

// The demo's words but ticks, single character keys and arrows.
const std::map<std::string, void (*)()> words = {
    {"#", skipComment},
    {"frame", writeFrame},
    {"keys", keysInTurn},
    {"each", eachKey},
    {"random", playAtRandom},
    {"level", startLevel},
    {"size", resize},
    {"space", [] { pressKey(' '); }},
    {"Escape", [] { pressKey(escape); }},
    {"leave", [] { pressKey(512); }},
    {"enter", [] { pressKey(513); }},
};

const std::map<std::string, int> specialKeys = {{"Up", GLUT_KEY_UP},
                                                {"Down", GLUT_KEY_DOWN},
                                                {"Left", GLUT_KEY_LEFT},
                                                {"Right", GLUT_KEY_RIGHT},
                                                {"F1", GLUT_KEY_F1}};

// A word of the demo: one of the words above, a single character key but a digit, an arrow or F1
// going down (+Up) or up (-Up), or else a count of ticks.
void play(const std::string& word)
{
    const auto action = words.find(word);
    const auto special = specialKeys.find(word.substr(1));
    if (action != words.end())
        action->second();
    else if (word.size() == 1 && !std::isdigit(word[0]))
        pressKey(word[0]);
    else if (special != specialKeys.end() && (word[0] == '+' || word[0] == '-'))
        (word[0] == '+' ? processSpecialKeys : keyUp)(special->second, 0, 0);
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
