// The game's window as a person meets it: its pixels (a picture of the window on the X
// display) and a hand on the pointer and the keys (XTest) that moves at a person's pace.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace player {

// An RGB picture, one 0xRRGGBB word a pixel, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Written as an 8-bit RGB PNG; false (and nothing kept) when the file cannot be written.
    bool save_png(const std::string& path) const;
};

struct Point {
    int x = 0;
    int y = 0;
};

class GameWindow {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the display (DISPLAY when empty); throws std::runtime_error when it cannot.
    explicit GameWindow(const std::string& display = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Looks for the top-level window whose name holds TITLE; false while there is none.
    bool find_window(const std::string& title);
    bool has_window() const { return window_ != 0; }

    // The window's pixels now (an empty picture when the window is gone).
    Image capture();

    // The hand, timed in the game's seconds (see set_game_speed): the pointer glides to the
    // window's point over about 0.3 s; a click is a press, a tenth of a second and the
    // release, never more than one a second (the person in fakes.h).
    void move_to(Point p);
    void click(Point p);
    // Holds the button from FROM to TO, moved at a hand's pace.
    void drag(Point from, Point to);
    void type(const std::string& text);
    // A key by its X name ("Return", "Escape"), with Ctrl held when CONTROL.
    void key(const std::string& name, bool control = false);

    int clicks() const { return clicks_; }

private:
    Point to_root(Point p) const;
    void motion(Point root);
    void button(bool down);
    void key_code(unsigned code, bool shift, bool control = false);
    void wait_for_click_slot();

    Display* display_ = nullptr;
    Window window_ = 0;
    Point pointer_{};
    Clock::time_point last_click_{};
    int clicks_ = 0;
};

// The game's time against the wall clock: the game runs SPEED times as fast as the wall
// clock (its own update speed), and the player's limits, which are a person's in the game's
// time, run as fast. 1 unless set.
void set_game_speed(double speed);
double game_speed();
// Seconds of the game's time since T.
double game_seconds_since(std::chrono::steady_clock::time_point t);

// Sleeps the calling thread for SECONDS of the game's time.
void pause(double seconds);

}  // namespace player
