// The game's log read as it grows: the screen on top, and the lines that stand in for what
// a person reads off the screen (a plant's water bar, the purse) or counts (a plant lost, an
// order filled). Also the warnings that mean something drawn is wrong.
#pragma once

#include "player_window.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace player {

class GameLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit GameLog(std::string path) : path_(std::move(path)) {}

    // Reads the lines written since the last call; false while the file cannot be read.
    bool poll();
    // One line as if read from the file (the parsing, for lines at hand).
    void take(const std::string& line);

    struct Thirst {
        Point at;
        Clock::time_point since;
    };

    const std::string& screen() const { return screen_; }
    Clock::time_point screen_since() const { return screen_since_; }
    // Every screen met, in order of first meeting.
    const std::vector<std::string>& screens_met() const { return screens_met_; }
    const std::vector<Thirst>& thirsty() const { return thirsty_; }
    // A new day: the last day's water bars are gone.
    void forget_thirst() { thirsty_.clear(); }
    int money() const { return money_; }
    bool money_known() const { return money_known_; }
    int plants_lost() const { return lost_; }
    int fruits() const { return fruits_; }
    int bugs_struck() const { return bugs_; }
    int orders() const { return orders_; }
    int order_gold() const { return order_gold_; }
    int waterings() const { return watered_; }
    // The mini games won, by their names in the log.
    const std::vector<std::string>& mini_games_won() const { return won_; }
    // The warning lines met (each kept once).
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Lines read so far.
    long lines() const { return lines_; }
    const std::string& last_line() const { return last_; }
    // The farm's, the purse's, the orders' and the mini games' lines read since the last call.
    std::vector<std::string> take_events() { return std::exchange(events_, {}); }
    // Whether a line holding TEXT was read since line number FROM.
    bool seen_since(long from, const std::string& text) const;

private:
    void forget_thirst(Point p, int radius);

    std::string path_;
    long offset_ = 0;
    std::string partial_;
    std::string screen_;
    Clock::time_point screen_since_{};
    std::vector<std::string> screens_met_;
    std::vector<Thirst> thirsty_;
    std::vector<std::string> warnings_;
    std::vector<std::string> events_;
    std::vector<std::string> won_;
    std::vector<std::pair<long, std::string>> recent_;
    std::string last_;
    long lines_ = 0;
    int money_ = 0;
    bool money_known_ = false;
    int lost_ = 0, fruits_ = 0, bugs_ = 0, orders_ = 0, order_gold_ = 0, watered_ = 0;
};

// The point "(x, y)" in a line, after the text AFTER; false when there is none.
bool point_in(const std::string& line, const std::string& after, Point& p);

}  // namespace player
