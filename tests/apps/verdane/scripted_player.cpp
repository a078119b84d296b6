// A scripted player with the balance sheet's person's limits (the person in fakes.h): it looks at the game's
// window (its pixels, and the log only where the log stands in for something drawn: the
// screen's name, the purse), reacts no sooner than 0.8 s after a thing appears, clicks at most
// once a second, aims at the field's things with a hand's spread and moves the pointer at a
// hand's pace (XTest). It plays the campaign's first days
// and keeps a table per day in RUN_days.md and PNGs in its folder; it ends with 0 when the
// run holds, 1 with the reason when it does not, 2 on a bad command line.
//
// What it looks for (where the ridges lie, the colours of the bugs, fruit, plants and the
// shop's icons) it reads from the game's data (--data, the generated pictures' --pictures).
// With --speed 2 it runs the game twice as fast (the game's own Ctrl+Num+) and keeps a
// person's limits in the game's time.
//
//   scripted_player --log FILE --out FOLDER --data FOLDER --pictures FOLDER --run NAME [--days N]
//                   [--tutorial|--no-tutorial] [--difficulty casual|hardcore] [--stop-at SCREEN]
//                   [--minutes M] [--speed S]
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
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace player;
using Clock = std::chrono::steady_clock;

#include "scripted_player.h"

namespace scripted {

bool Player::over() {
    if (wall_since(started_) <= o_.minutes * 60) return false;
    fail("the run took longer than " + std::to_string(static_cast<int>(o_.minutes)) + " minutes");
    return true;
}

void Player::note(const std::string& what) {
    if (!trace_.is_open()) trace_.open(o_.out + "/" + o_.run + "_trace.txt");
    char at[32];
    std::snprintf(at, sizeof at, "%8.2f ", since(started_));
    trace_ << at << what << '\n';
    trace_.flush();
}

void Player::click(Point p, const std::string& why) {
    note("click " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + why);
    screen_.click(p);
}

void Player::aim(Point p, const std::string& why) {
    std::normal_distribution<double> off(0.0, person::kAimSpread);
    click({p.x + static_cast<int>(std::lround(off(hand_))), p.y + static_cast<int>(std::lround(off(hand_)))},
          why + " (aimed at " + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
}

bool Player::look() {
    for (const auto& line : log_.take_events()) note("log: " + line);
    if (!screen_.has_window() && !screen_.find_window("Verdane 2")) return false;
    image_ = screen_.capture();
    return image_.width > 0;
}

void Player::shot(const std::string& name) {
    if (image_.width == 0) return;
    char file[512];
    std::snprintf(file, sizeof file, "%s/%s_%03d_%s.png", o_.out.c_str(), o_.run.c_str(), ++shots_, name.c_str());
    image_.save_png(file);
}

bool Player::fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
    look();
    shot("failed");
    done_ = true;
    return false;
}

bool Player::wait_for_log(const std::string& text, double seconds, long from) {
    const auto start = Clock::now();
    while (since(start) < seconds) {
        log_.poll();
        if (log_.seen_since(from, text)) return true;
        pause(0.1);
    }
    return false;
}

void Player::open_row() {
    row_ = DayRow{};
    row_.day = day_;
    row_.planted = planted_;
    planted_ = 0;
    row_.spent = std::exchange(pending_spent_, 0);
    row_.bought = std::exchange(pending_bought_, {});
    at_lost_ = log_.plants_lost();
    at_fruits_ = log_.fruits();
    at_bugs_ = log_.bugs_struck();
    at_orders_ = log_.orders();
    row_screens_.clear();
}

void Player::close_row() {
    if (row_.day == 0) return;
    row_.lost = log_.plants_lost() - at_lost_;
    row_.harvested = log_.fruits() - at_fruits_;
    row_.struck = log_.bugs_struck() - at_bugs_;
    row_.orders = log_.orders() - at_orders_;
    row_.money = log_.money();
    row_.screens.assign(row_screens_.begin(), row_screens_.end());
    rows_.push_back(row_);
    std::cout << "day " << row_.day << ": planted " << row_.planted << ", lost " << row_.lost << ", harvested "
              << row_.harvested << ", bugs struck " << row_.struck << ", orders " << row_.orders << ", money "
              << row_.money << std::endl;
    // A lost day fails the run, but the days after it are still played for the table. The
    // first day is kept whole on both difficulties: a reader who acts at a person's pace
    // keeps its plants.
    const bool casual = o_.difficulty == "casual";
    const std::string day = "day " + std::to_string(row_.day);
    if (row_.day == 1 && row_.lost > 0) lost_days_.push_back(day + " lost: " + std::to_string(row_.lost) + " plants lost");
    if (casual && row_.day > 1 && row_.lost > 1) lost_days_.push_back(day + " lost: " + std::to_string(row_.lost) + " plants lost");
    if (casual && row_.day >= 2 && row_.orders == 0) lost_days_.push_back(day + " lost: no order filled");
    // Every day brings bugs through its whole length: one comes into sight in its second half.
    if (row_.length > 0 && row_.last_new_bug < row_.length / 2) {
        char line[160];
        std::snprintf(line, sizeof line, "%s brought no bug in its second half (the last came %.0f s into a day of %.0f s)",
                      day.c_str(), row_.last_new_bug, row_.length);
        lost_days_.push_back(line);
    }
    row_.day = 0;
    write_table();
}

int Player::spent_by_day(int day) const {
    int spent = 0;
    for (const DayRow& r : rows_)
        if (r.day <= day) spent += r.spent;
    return spent;
}

int Player::earned_by_day(int day) const {
    // The money at that day's end, less the start's, plus what the evenings spent.
    int money = start_money_;
    for (const DayRow& r : rows_)
        if (r.day <= day) money = r.money;
    return money - start_money_ + spent_by_day(day);
}

void Player::write_table() {
    std::ofstream out(o_.out + "/" + o_.run + "_days.md");
    out << "# " << o_.run << " (" << o_.difficulty << (o_.tutorial ? ", tutorial" : ", no tutorial") << ")\n\n"
        << "Money at the start: " << start_money_ << "\n\n"
        << "| day | length (s) | last new bug (s) | planted | lost | harvested | bugs struck | orders filled | money | "
           "bought before it (gold) | screens met |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const DayRow& r : rows_) {
        std::string screens, bought;
        for (const auto& s : r.screens) screens += (screens.empty() ? "" : ", ") + s;
        for (const auto& b : r.bought) bought += (bought.empty() ? "" : ", ") + b;
        char times[64];
        std::snprintf(times, sizeof times, "%.0f | %.0f", r.length, r.last_new_bug);
        out << "| " << r.day << " | " << times << " | " << r.planted << " | " << r.lost << " | " << r.harvested << " | "
            << r.struck << " | " << r.orders << " | " << r.money << " | " << bought << " (" << r.spent << ") | " << screens
            << " |\n";
    }
    if (!rows_.empty()) {
        const int last = rows_.back().day;
        out << "\nBy day " << last << "'s end: earned " << earned_by_day(last) << ", spent " << spent_by_day(last) << "\n";
    }
    for (const auto& day : lost_days_) out << "\n" << day << "\n";
    if (!failure_.empty()) out << "\nFAILED: " << failure_ << "\n";
    for (const auto& w : log_.warnings()) out << "\nwarning: " << w << "\n";
}

int Player::run() {
    while (!done_) {
        if (over()) break;
        log_.poll();
        if (start_money_ < 0 && log_.money_known()) start_money_ = log_.money();
        if (!log_.warnings().empty()) {
            fail("the log warns: " + log_.warnings().front());
            break;
        }
        const std::string name = log_.screen();
        if (name.empty() || since(log_.screen_since()) < kReaction) {
            pause(0.1);
            continue;
        }
        if (!o_.stop_at.empty() && name == o_.stop_at) {
            look();
            shot("stop_" + name);
            break;
        }
        row_screens_.insert(name);
        if (log_.lines() != progress_line_ && name != handled_) {
            progress_ = Clock::now();
            progress_line_ = log_.lines();
        }
        if (name != handled_) progress_ = Clock::now();
        const double patience = name == "game_screen" ? 300 : 90;
        if (since(progress_) > patience) {
            fail("the screen " + name + " leaves no way on");
            break;
        }
        if (!look()) {
            pause(0.3);
            if (since(log_.screen_since()) > 20 && !screen_.find_window("Verdane 2")) fail("the game's window is gone");
            continue;
        }
        if (name != handled_) {
            shot(name);
            note("screen " + name);
        }
        const std::string before = handled_;
        handled_ = name;
        on_screen(name);
        pause(0.15);
    }
    if (row_.day) close_row();
    if (failure_.empty() && o_.stop_at.empty()) {
        if (static_cast<int>(rows_.size()) < o_.days)
            fail("only " + std::to_string(rows_.size()) + " days were played");
        else if (o_.difficulty == "casual" && log_.money() <= start_money_)
            fail("money after day " + std::to_string(o_.days) + " (" + std::to_string(log_.money()) +
                 ") is not above the start (" + std::to_string(start_money_) + ")");
        // Money is there to be spent: a career whose evenings after the first sell it
        // nothing only piles gold up.
        int spent = 0;
        for (const DayRow& r : rows_)
            if (r.day > 1) spent += r.spent;
        if (rows_.size() > 1 && spent == 0)
            fail("the money only grew (" + std::to_string(start_money_) + " -> " + std::to_string(log_.money()) +
                 ") and nothing was bought after day 1");
        if (rows_.size() >= 2 && std::any_of(data_.ridges.begin(), data_.ridges.end(), [&](const RidgePlace& r) {
                return r.kind == RidgePlace::kForSale &&
                       !std::count(owned_.begin(), owned_.end(), std::size_t(&r - data_.ridges.data()));
            }))
            never_bought_.insert("ridges for sale");
        if (rows_.size() >= 3 && !barn_bought_) never_bought_.insert("barn's second level");
        // The money has a use on the evenings: something bought before most days after the
        // first, and at least half of what the career earned spent.
        if (static_cast<int>(rows_.size()) >= o_.days && o_.days >= 7) {
            int evenings = 0;
            for (const DayRow& r : rows_)
                if (r.day >= 2 && r.day <= 7 && r.spent > 0) ++evenings;
            if (evenings < 5)
                fail("something was bought on only " + std::to_string(evenings) + " of the 6 evenings before days 2-7");
            else if (2 * spent_by_day(7) < earned_by_day(7))
                fail("by day 7's end " + std::to_string(spent_by_day(7)) + " of the " + std::to_string(earned_by_day(7)) +
                     " gold earned was spent, less than half");
        }
        for (const std::string& kind : never_bought_)
            fail("the balance sheet's " + kind + " was never bought: not on the shelf, or dearer than the purse");
        // Every kind of fruit the orders ask for is asked for by an order the farm fills.
        for (const std::string& kind : data_.order_kinds)
            if (!delivered_.count(kind)) fail("no order asking for " + kind + " was filled");
        if (o_.difficulty == "casual")
            for (const auto& game : mini_games_)
                if (!mini_won_.count(game)) fail("the mini game " + game + " was not won");
    }
    if (failure_.empty() && !lost_days_.empty()) failure_ = lost_days_.front();
    write_table();
    if (!failure_.empty()) {
        std::cout << "FAILED: " << failure_ << std::endl;
        return 1;
    }
    std::cout << o_.run << ": " << rows_.size() << " days played, money " << start_money_ << " -> " << log_.money()
              << std::endl;
    return 0;
}

void Player::on_screen(const std::string& name) {
    if (name == "new_user_screen") return new_user();
    if (name == "select_difficult_screen") return difficulty();
    if (name == "main_menu_screen") {
        pause(1.0);
        click({511, 320}, "Adventure");
        pause(2.0);
        return;
    }
    if (name == "town_screen") return town();
    if (name == "shop_screen_farm") return farm_shop();
    if (name == "vegetaion_buy_screen") return seedling_shop();
    if (name == "game_screen") return day();
    if (name == "continue_day_screen") return day_end();
    if (name == "buy_water_screen") return water_shop();
    if (name == "message_screen" && water_tries_ < 2) {
        // The farm shop's warning of an almost empty tank before the day: No, and water first
        // (twice a visit at most, the shop's own water counted: a purse too short for water
        // starts the day all the same).
        const auto buttons = find_buttons(image_, 0xB07A40);
        if (buttons.size() >= 2) {
            click(buttons.back(), "No");
            ++water_tries_;
            water_bought_ = false;
            pause(1.0);
            return;
        }
    }
    if (name == "sell_vegetation_screen") {
        // A plant is never sold: its Cancel (the last button), else Escape.
        const auto buttons = find_buttons(image_, 0xB07A40);
        if (buttons.empty()) screen_.key("Escape");
        else click(buttons.back(), "Cancel");
        pause(1.0);
        return;
    }
    if (name.find("bouquet") != std::string::npos) return bouquets();
    if (name.find("fly") != std::string::npos) return fly_catcher();
    if (name.find("hidden") != std::string::npos) return hidden_objects();
    on_any();
}

void Player::new_user() {
    pause(1.0);
    screen_.type("Anna");
    pause(0.4);
    screen_.key("Return");
    pause(2.0);
}

void Player::speed_up() {
    // The game's own speed keys: Ctrl+Num+ doubles its speed, which it logs.
    for (double speed = 1; speed < o_.speed;) {
        const long from = log_.lines();
        screen_.key("KP_Add", true);
        speed *= 2;
        char text[64];
        std::snprintf(text, sizeof text, "update speed %g", speed);
        if (!wait_for_log(text, 5, from)) {
            fail(std::string("the game did not take Ctrl+Num+ (no \"") + text + "\" in its log)");
            return;
        }
        set_game_speed(speed);
        note(text);
    }
}

void Player::difficulty() {
    if (game_speed() < o_.speed) {
        speed_up();
        return;
    }
    // The tutorial's tick is a dark green check mark in its box, under the words on what the
    // two difficulties change.
    const bool ticked = count_near(image_, {413, 396}, 10, 0x2E7D32, 30) > 4;
    if (ticked != o_.tutorial) {
        click({413, 396}, "the tutorial's tick");
        pause(1.0);
        return;
    }
    const long from = log_.lines();
    click(o_.difficulty == "hardcore" ? Point{587, 482} : Point{435, 482}, o_.difficulty);
    wait_for_log("on top", 10, from);
}

void Player::town() {
    // Between days the town sends the player on to the farm shop (bottom right).
    const long from = log_.lines();
    pause(0.5);
    click({940, 732}, "Farm shop");
    if (!wait_for_log("on top", 6, from)) on_any();
}

void Player::track(std::vector<Seen>& seen, const std::vector<Blob>& blobs, double dt) {
    std::vector<Seen> next;
    const auto now = Clock::now();
    std::vector<bool> used(seen.size(), false);
    for (const Blob& b : blobs) {
        const Point c = b.centre();
        int best = -1;
        long best_d = 60L * 60L;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (used[i]) continue;
            const long dx = c.x - seen[i].at.x, dy = c.y - seen[i].at.y;
            if (dx * dx + dy * dy < best_d) {
                best_d = dx * dx + dy * dy;
                best = static_cast<int>(i);
            }
        }
        Seen s;
        if (best >= 0) {
            used[best] = true;
            s = seen[best];
            if (dt > 0.01)
                s.velocity = {static_cast<int>((c.x - s.at.x) / dt), static_cast<int>((c.y - s.at.y) / dt)};
        } else {
            s.first = now;
            s.colour = b.colour;
        }
        s.at = c;
        s.last = now;
        next.push_back(s);
    }
    seen = std::move(next);
}

void Player::day() {
    if (!in_day_) {
        in_day_ = true;
        ++day_;
        open_row();
        day_started_ = Clock::now();
        background_ = image_;
        std::cout << "day " << day_ << " begins" << std::endl;
    }
    // The field's background as the day opened: patches there from the start are the
    // scenery, not bugs or fruit.
    const Image& background = background_;
    auto is_scenery = [&](const Blob& b) {
        const Point c = b.centre();
        return background.at(c.x, c.y) == image_.at(c.x, c.y) && count_near(background, c, 3, b.colour, 12) > 6;
    };
    const Rect field{0, 120, 1024, 650};
    const std::vector<std::uint32_t> bug_colours = GameData::colours(data_.bugs);
    const std::vector<std::uint32_t> fruit_colours = GameData::colours(data_.fruits);
    std::vector<Seen> bugs, fruit;
    auto last = Clock::now();
    const auto day_start = Clock::now();
    std::vector<Point> plants;
    for (std::size_t i : owned_) plants.push_back(data_.ridges[i].centre);
    int snapshots = 0;
    auto last_note = Clock::now();
    std::map<int, Clock::time_point> watered_at, gathered_at;
    // A thirsty plant shows its water bar on its ridge, under the plant: since when each
    // ridge's bar has been in sight.
    std::map<std::size_t, Clock::time_point> thirsty;
    // The well, once bought, fills over the day and is poured into the tank by a click: the
    // person goes to it when a pour found the tank dry, or when it has filled again and the
    // plants have taken as much water as it holds.
    const int well_level = levels_.count("well") ? levels_.at("well") : 0;
    const GameData::WellLevel* well =
        well_level > 0 && well_level <= static_cast<int>(data_.well.size()) ? &data_.well[well_level - 1] : nullptr;
    Clock::time_point well_poured{};
    int pours_since_well = 0;
    bool tank_empty = false;
    // A plant's head, where its fruit hangs, stands over the middle of its ridge.
    auto on_a_plant_point = [&](Point c) {
        return std::any_of(owned_.begin(), owned_.end(), [&](std::size_t i) {
            const RidgePlace& r = data_.ridges[i];
            return c.y >= r.box.y0 - 90 && c.y <= r.box.y0 + 5 && std::abs(c.x - r.centre.x) <= 45;
        });
    };
    while (log_.screen() == "game_screen" && since(day_start) < 290 && !over()) {
        log_.poll();
        if (log_.screen() != "game_screen") break;
        if (!look()) return;
        const double dt = since(last);
        last = Clock::now();
        std::vector<Blob> found_bugs, found_fruit;
        for (const Blob& b : find_blobs(image_, field, bug_colours, 14, 12, 160, 2))
            if (b.width() >= 6 && b.height() >= 6 && b.width() <= 44 && b.height() <= 44 && !is_scenery(b))
                found_bugs.push_back(b);
        // Fruit on a plant's head is gathered by a click on it; a head that only flowers
        // takes the click, and is tried again a while later.
        for (const Blob& b : find_blobs(image_, field, fruit_colours, 14, 6, 200, 2))
            if (b.width() >= 6 && b.height() >= 6 && b.width() <= 50 && b.height() <= 50 && !is_scenery(b))
                found_fruit.push_back(b);
        for (std::size_t i : owned_) {
            // The bar is full of water when the plant asks and drains as it dries: its ground
            // and its water together tell that it shows.
            const Point c = data_.ridges[i].centre;
            if (count_near(image_, c, 22, data_.water_bar, 10) + count_near(image_, c, 22, data_.water_fill, 10) > 60)
                thirsty.try_emplace(i, Clock::now());
            else thirsty.erase(i);
        }
        const std::size_t known = bugs.size();
        track(bugs, found_bugs, dt);
        track(fruit, found_fruit, dt);
        // A bug newly in sight (more bugs than at the last look).
        if (bugs.size() > known) row_.last_new_bug = since(day_started_);
        if (since(day_start) > 2 && snapshots < 1 && !bugs.empty()) {
            ++snapshots;
            shot("day" + std::to_string(day_) + "_bug");
        }
        bool acted = false;
        if (since(last_note) >= 1.0) {
            last_note = Clock::now();
            std::string seen_now = "day " + std::to_string(day_) + " bugs";
            for (const Seen& b : bugs) seen_now += " " + std::to_string(b.at.x) + "," + std::to_string(b.at.y);
            seen_now += " fruit";
            for (const Seen& f : fruit) seen_now += " " + std::to_string(f.at.x) + "," + std::to_string(f.at.y);
            seen_now += " thirsty";
            for (const auto& [i, when] : thirsty)
                seen_now += " " + std::to_string(data_.ridges[i].centre.x) + "," + std::to_string(data_.ridges[i].centre.y);
            note(seen_now);
        }
        // The bug nearest a plant, once in sight long enough.
        Seen* target = nullptr;
        long target_d = 0;
        for (Seen& b : bugs) {
            if (since(b.first) < kReaction) continue;
            long d = 1L << 40;
            for (const Point& p : plants)
                d = std::min(d, static_cast<long>(p.x - b.at.x) * (p.x - b.at.x) + static_cast<long>(p.y - b.at.y) * (p.y - b.at.y));
            if (!target || d < target_d) {
                target = &b;
                target_d = d;
            }
        }
        // A bug at a plant goes first, then a thirsty plant (its water bar shows), then any
        // bug, then the fruit.
        const bool at_plant = target && target_d < 90 * 90;
        if (at_plant) {
            // Aimed where it will be when the hand gets there (about half a second).
            aim({target->at.x + static_cast<int>(target->velocity.x * 0.45),
                 target->at.y + static_cast<int>(target->velocity.y * 0.45)},
                "bug at a plant");
            acted = true;
        }
        if (!acted && well && (tank_empty || pours_since_well >= well->holds) &&
            (well_poured == Clock::time_point{} || since(well_poured) >= well->refill)) {
            // Its picture stands over its place.
            aim({well->at.x, well->at.y - 10}, "the well");
            well_poured = Clock::now();
            pours_since_well = 0;
            // The plants that found the tank dry are poured again at once.
            if (std::exchange(tank_empty, false)) watered_at.clear();
            acted = true;
        }
        if (!acted)
            for (const auto& [i, when] : thirsty)
                if (since(when) >= kReaction) {
                    // A pour that found the tank empty is tried again a while later, and
                    // later still while the tank is known to be dry.
                    const Point at = data_.ridges[i].centre;
                    auto& tried = watered_at[at.x * 10000 + at.y];
                    if (tried != Clock::time_point{} && since(tried) < (tank_empty ? 8.0 : 3.0)) continue;
                    // Still thirsty well after a pour: the tank had no water for it.
                    if (tried != Clock::time_point{} && since(tried) < 8.0) tank_dry_ = tank_empty = true;
                    tried = Clock::now();
                    ++pours_since_well;
                    aim(at, "thirsty plant");
                    acted = true;
                    break;
                }
        if (!acted && target) {
            aim({target->at.x + static_cast<int>(target->velocity.x * 0.45),
                 target->at.y + static_cast<int>(target->velocity.y * 0.45)},
                "bug");
            acted = true;
        }
        if (!acted) {
            for (Seen& f : fruit)
                if (since(f.first) >= kReaction) {
                    if (on_a_plant_point(f.at)) {
                        auto& tried = gathered_at[f.at.x / 40];
                        if (tried != Clock::time_point{} && since(tried) < 4.0) continue;
                        tried = Clock::now();
                    }
                    aim(f.at, "fruit");
                    acted = true;
                    break;
                }
        }
        if (!acted) pause(0.15);
    }
    row_.length = since(day_started_);
    look();
    shot("day" + std::to_string(day_) + "_end");
}

void Player::day_end() { on_any(); }

// A fruit of COLOUR in the pile as a person picks one out of it: the fruit of a full pile
// overlap and run together into one patch, so the point is one well inside a fruit of that
// colour (what is drawn on top there), the most central such point away from AVOID (points
// whose fruit would not go). None: {-1, -1}.
Point fruit_in_pile(const Image& image, Rect pile, std::uint32_t colour, const std::vector<Point>& avoid) {
    Point best{-1, -1};
    int best_count = 0;
    for (int y = pile.y0; y < pile.y1; y += 2)
        for (int x = pile.x0; x < pile.x1; x += 2) {
            if (!image.inside(x, y) || !near_colour(image.at(x, y), colour, 12)) continue;
            const bool avoided = std::any_of(avoid.begin(), avoid.end(), [&](Point a) {
                return std::abs(a.x - x) < 12 && std::abs(a.y - y) < 12;
            });
            if (avoided || count_near(image, {x, y}, 4, colour, 12) < 81) continue;
            const int count = count_near(image, {x, y}, 9, colour, 12);
            if (count > best_count) {
                best_count = count;
                best = {x, y};
            }
        }
    return best;
}

// The colours of the orders' pale places in AREA for each of FRUITS: a place shows its
// fruit faded over the awning's cloth (the area's commonest colours), so its colours lie
// on the way from the cloth's colour to the fruit's, about halfway.
std::vector<std::vector<std::uint32_t>> order_place_colours(const Image& image, Rect area,
                                                            const std::vector<std::uint32_t>& fruits) {
    std::map<std::uint32_t, int> counts;
    long total = 0;
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, image.height); ++y)
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, image.width); ++x, ++total)
            ++counts[image.at(x, y) & 0xFFFFFF];
    std::vector<std::uint32_t> cloth;
    for (const auto& [colour, n] : counts)
        if (n * 10L > total) cloth.push_back(colour);
    const auto channel = [](std::uint32_t c, int i) { return double((c >> (16 - 8 * i)) & 0xFF); };
    std::vector<std::vector<std::uint32_t>> out(fruits.size());
    for (const auto& [colour, n] : counts) {
        if (n < 40 || std::count(cloth.begin(), cloth.end(), colour)) continue;
        double best = 20;
        int kind = -1;
        for (std::size_t k = 0; k < fruits.size(); ++k)
            for (const std::uint32_t back : cloth) {
                double dot = 0, norm = 0;
                for (int i = 0; i < 3; ++i) {
                    const double v = channel(fruits[k], i) - channel(back, i);
                    dot += (channel(colour, i) - channel(back, i)) * v;
                    norm += v * v;
                }
                const double a = norm > 0 ? dot / norm : 0;
                if (a < 0.3 || a > 0.85) continue;
                double off = 0;
                for (int i = 0; i < 3; ++i) {
                    const double d = channel(colour, i) - channel(back, i) - a * (channel(fruits[k], i) - channel(back, i));
                    off += d * d;
                }
                if (std::sqrt(off) < best) {
                    best = std::sqrt(off);
                    kind = static_cast<int>(k);
                }
            }
        if (kind >= 0) out[static_cast<std::size_t>(kind)].push_back(colour);
    }
    return out;
}

void Player::bouquets() {
    // The orders' places stand pale above the counter, each in its fruit's colour; the
    // fruit lies in a pile bottom left. A fruit is carried by a drag with the button held.
    // The pile spans the barn's boxes, each level's beside the one before along the counter.
    const Rect pile{20, 515, 940, 662};
    const Rect orders{0, 250, 1024, 515};
    const std::vector<std::uint32_t> fruit_colours = GameData::colours(data_.fruits);
    int misses = 0;
    std::vector<Point> refused;  // pile points whose fruit no order took
    for (int round = 0; round < 40 && misses < 4 && !over(); ++round) {
        log_.poll();
        if (log_.screen() != "bouquets_screen" || !look()) return;
        bool carried = false;
        const auto place_colours = order_place_colours(image_, orders, fruit_colours);
        for (std::size_t k = 0; k < data_.fruits.size(); ++k) {
            if (place_colours[k].empty()) continue;
            const auto places = find_blobs(image_, orders, place_colours[k], 6, 150, 3000, 1);
            const Point fruit = fruit_in_pile(image_, pile, fruit_colours[k], refused);
            if (places.empty() || fruit.x < 0) continue;
            const long orders_before = log_.orders();
            note("drag " + data_.fruits[k].name + " from " + std::to_string(fruit.x) + "," + std::to_string(fruit.y) + " to an order at " +
                 std::to_string(places.front().centre().x) + "," + std::to_string(places.front().centre().y));
            screen_.drag(fruit, places.front().centre());
            pause(0.9);
            log_.poll();
            look();
            // The place took the fruit when it is no longer pale there.
            if (count_near(image_, places.front().centre(), 4, places.front().colour, 6) > 20 &&
                log_.orders() == orders_before) {
                ++misses;
                refused.push_back(fruit);
            } else {
                delivered_.insert(data_.fruits[k].name);
            }
            carried = true;
            break;
        }
        if (!carried) break;
    }
    shot("bouquets_day" + std::to_string(day_));
    // What no order takes is sold, to leave the barn room for the next day's harvest: Sell
    // all, then a fruit of each kind (the button stays down until the barn is empty).
    bool selling = false;
    for (const std::uint32_t colour : fruit_colours) {
        if (!look()) return;
        const Point fruit = fruit_in_pile(image_, pile, colour, {});
        if (fruit.x < 0) continue;
        if (!selling) click({429, 690}, "Sell all");
        selling = true;
        pause(0.8);
        click(fruit, "a fruit to sell");
        pause(1.2);
        log_.poll();
    }
    look();
    const long from = log_.lines();
    click({950, 721}, "Back");
    if (!wait_for_log("on top", 6, from)) on_any();
}

void Player::on_any() {
    // A dialog's own button first, then a plank answer, else a click in the middle of the
    // screen reads the dialog on.
    std::vector<Point> buttons = find_buttons(image_, 0xB07A40);
    if (buttons.empty()) buttons = find_buttons(image_, 0xA8713C);
    const long from = log_.lines();
    click(buttons.empty() ? Point{512, 450} : buttons.front(), buttons.empty() ? "read on" : "a button");
    wait_for_log("on top", 1.5, from);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& to) {
            if (i + 1 >= argc) return false;
            to = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--log") {
            if (!value(o.log)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--run") {
            if (!value(o.run)) return false;
        } else if (a == "--data") {
            if (!value(o.data)) return false;
        } else if (a == "--pictures") {
            if (!value(o.pictures)) return false;
        } else if (a == "--speed") {
            if (!value(v) || (o.speed = std::atof(v.c_str())) < 1 || o.speed > 4) return false;
        } else if (a == "--stop-at") {
            if (!value(o.stop_at)) return false;
        } else if (a == "--difficulty") {
            if (!value(o.difficulty) || (o.difficulty != "casual" && o.difficulty != "hardcore")) return false;
        } else if (a == "--days") {
            if (!value(v) || (o.days = std::atoi(v.c_str())) < 1) return false;
        } else if (a == "--minutes") {
            if (!value(v) || (o.minutes = std::atof(v.c_str())) <= 0) return false;
        } else if (a == "--no-tutorial" || a == "--tutorial") {
            o.tutorial = a == "--tutorial";
        } else {
            return false;
        }
    }
    return !o.log.empty() && !o.out.empty() && !o.data.empty() && !o.pictures.empty();
}

}  // namespace scripted

using namespace scripted;

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: scripted_player --log FILE --out FOLDER --data FOLDER --pictures FOLDER [--run NAME]\n"
                     "                       [--days N] [--tutorial|--no-tutorial] [--difficulty casual|hardcore]\n"
                     "                       [--stop-at SCREEN] [--minutes M] [--speed S]\n";
        return 2;
    }
    GameData data;
    std::string error;
    if (!load_game_data(options.data, options.pictures, data, error)) {
        std::cout << "FAILED: the game's data: " << error << std::endl;
        return 1;
    }
    std::cout << "the game's data: " << data.ridges.size() << " ridges, bugs";
    for (const Look& l : data.bugs) std::printf(" %s %06X", l.name.c_str(), l.colour);
    std::cout << std::flush << ", fruit";
    for (const Look& l : data.fruits) std::printf(" %s %06X", l.name.c_str(), l.colour);
    std::printf(", stalk %06X, water bar %06X, shelf", data.stalk, data.water_bar);
    for (const Look& l : data.shop_icons) std::printf(" %s %06X", l.name.c_str(), l.colour);
    std::printf(", fly-catcher");
    for (const Look& l : data.catcher_bugs) std::printf(" %s %06X", l.name.c_str(), l.colour);
    std::printf(" (mouth %d,%d, frames %d,%d), hidden", data.catcher_mouth.x, data.catcher_mouth.y, data.catcher_frames.x,
                data.catcher_frames.y);
    for (const Look& l : data.hidden_things) std::printf(" %s %06X", l.name.c_str(), l.colour);
    std::printf(", orders ask for");
    for (const std::string& k : data.order_kinds) std::printf(" %s", k.c_str());
    std::printf("\n");
    std::fflush(stdout);
    if (options.log == "-") return 0;  // the data only
    try {
        GameWindow screen;
        for (int i = 0; i < 600 && !screen.find_window("Verdane 2"); ++i) pause(0.1);
        if (!screen.has_window()) {
            std::cout << "FAILED: the game's window never opened" << std::endl;
            return 1;
        }
        GameLog log(options.log);
        Player player(screen, log, options, std::move(data));
        return player.run();
    } catch (const std::exception& e) {
        std::cout << "FAILED: " << e.what() << std::endl;
        return 1;
    }
}
