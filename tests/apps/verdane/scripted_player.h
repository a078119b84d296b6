// The scripted player's parts shared by its files: its options, its day table's row, what the eye
// tracks of a moving thing, and the player.
#pragma once

#include "fakes.h"
#include "player_data.h"
#include "player_game_log.h"
#include "player_window.h"
#include "player_vision.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace player;
using Clock = std::chrono::steady_clock;

namespace scripted {


constexpr double kReaction = person::kReaction;  // seconds from a thing appearing to the hand acting on it

struct Options {
    std::string log, out, run = "run", stop_at, difficulty = "casual", data, pictures;
    int days = 5;
    bool tutorial = true;
    double minutes = 25;  // of the wall clock
    double speed = 1;
};

struct DayRow {
    int day = 0;
    int planted = 0, lost = 0, harvested = 0, struck = 0, orders = 0, money = 0, spent = 0;
    double length = 0, last_new_bug = -1;  // the day's seconds as seen, a bug's first sight
    std::vector<std::string> bought, screens;
};

// Seconds of the game's time since T: the player's limits are a person's in the game.
inline double since(Clock::time_point t) { return game_seconds_since(t); }
inline double wall_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// What the eye tracks of a moving thing between looks.
struct Seen {
    Point at;
    Point velocity;  // points a second
    Clock::time_point first, last;
    std::uint32_t colour = 0;
    int blows = 0;
    Clock::time_point struck{};
};

class Player {
public:
    Player(GameWindow& screen, GameLog& log, Options options, GameData data)
        : screen_(screen), log_(log), o_(std::move(options)), data_(std::move(data)) {
        for (std::size_t i = 0; i < data_.ridges.size(); ++i)
            if (data_.ridges[i].kind == RidgePlace::kAtStart) owned_.push_back(i);
    }
    int run();

private:
    // Screens.
    void on_screen(const std::string& name);
    void new_user();
    void difficulty();
    void town();
    void farm_shop();
    void seedling_shop();
    void water_shop();
    void day();
    void day_end();
    void bouquets();
    void fly_catcher();
    void hidden_objects();
    void on_any();

    bool look();
    // The run's time is up (the run fails).
    bool over();
    void shot(const std::string& name);
    bool fail(const std::string& why);
    void open_row();
    void close_row();
    void write_table();
    // What the evenings bought, in gold, up to the one before DAY; what the career earned by
    // DAY's end (the money then less the start's, plus what was spent).
    int spent_by_day(int day) const;
    int earned_by_day(int day) const;
    bool ridge_taken(const RidgePlace& r) const;
    // The farm shop's shelf item of KIND (its icon's kind) bought through its card; false
    // when it is not on the shelf or its Buy is red (the purse is short).
    bool buy_from_shelf(const std::string& kind);
    void buy_what_a_person_buys();
    void speed_up();
    bool wait_for_log(const std::string& text, double seconds, long from);
    void track(std::vector<Seen>& seen, const std::vector<Blob>& blobs, double dt);
    // A line of what the player saw or did, with the seconds since its start.
    void note(const std::string& what);
    void click(Point p, const std::string& why);
    // A click at a thing on the field: it lands where the hand's spread takes it.
    void aim(Point p, const std::string& why);

    GameWindow& screen_;
    GameLog& log_;
    Options o_;
    GameData data_;
    std::vector<std::size_t> owned_;  // the ridges of data_ the farm has
    std::set<std::size_t> planted_here_;  // ridges found taken by a click this visit
    std::set<std::string> delivered_;  // the fruit kinds an order took
    std::set<std::string> never_bought_;  // what the balance sheet buys and the shop did not sell
    Image image_;
    Image background_;  // the field as the day began
    std::string failure_;
    std::vector<std::string> lost_days_;
    bool done_ = false;

    // The career as the player follows it.
    int day_ = 0;  // the day being played (0 before the first)
    bool in_day_ = false;
    bool daisy_bought_ = false;
    int start_money_ = -1;
    int shop_visit_ = -1;  // the day whose farm-shop visit bought what it could
    bool water_bought_ = false;
    int water_tries_ = 0;   // the water shop opened this visit
    bool tank_dry_ = false;  // a thirsty plant stayed thirsty after its pour: the tank ran dry
    bool buying_ = false;
    int buy_tries_ = 0;
    int planted_ = 0;  // bought since the last day began
    int seedling_money_ = 0;  // the purse before a seedling
    bool barn_bought_ = false;
    // The bought levels of the buildings and decorations, by name (the tank and the barn
    // start with their first).
    std::map<std::string, int> levels_{{"water_storage", 1}, {"product_storage", 1}};
    Clock::time_point day_started_{};
    int pending_spent_ = 0;  // what this evening's shopping cost (water aside)
    std::vector<std::string> pending_bought_;
    std::vector<DayRow> rows_;
    DayRow row_;
    int at_lost_ = 0, at_fruits_ = 0, at_bugs_ = 0, at_orders_ = 0;
    std::set<std::string> row_screens_;
    std::string handled_;  // the screen last acted on
    Clock::time_point progress_ = Clock::now();
    long progress_line_ = 0;
    int shots_ = 0;
    std::ofstream trace_;
    Clock::time_point started_ = Clock::now();
    std::mt19937 hand_{20240611};  // the spread of the hand's aim, the same each run
    std::vector<std::string> mini_games_;
    std::set<std::string> mini_won_;
};

}  // namespace scripted
