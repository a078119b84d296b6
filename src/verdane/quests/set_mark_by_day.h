#pragma once
// The game's schedule of marks by day: marks to set and marks to reset from a given day
// on. The two lists ("marks" of "root/set_mark_by_day/set" and ".../reset") live in the
// language database, each mark's "day" below its list in the common database; both are
// followed live. Applying a day replays every entry up to it, so a scheduled mark is
// restored every day even after the game changed it in between. Not saved: the schedule
// always comes from the databases. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;

class SetMarkByDay {
public:
    struct MarkData {
        std::string name;
        std::int32_t day = 0;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    // Ascending days, each with its marks in list order.
    using Schedule = std::map<std::int32_t, std::vector<std::shared_ptr<MarkData>>>;

    // Reads both lists at once when the language and common databases are registered;
    // otherwise both schedules stay empty.
    SetMarkByDay();
    ~SetMarkByDay();
    SetMarkByDay(const SetMarkByDay&) = delete;
    SetMarkByDay& operator=(const SetMarkByDay&) = delete;

    void set_marks_changed(const std::string& list);
    void reset_marks_changed(const std::string& list);
    // A mark's "day" changed: it moves to the end of the new day's list.
    void day_changed(int day, MarkData& mark, Schedule& schedule);

    // Sets, then resets, every mark scheduled up to the day, then sets and resets again
    // those of exactly that day: a reset on the day wins, then a set on the day, then a
    // reset before it, then a set before it; an unscheduled mark is left as it is.
    void apply(Game& game, int day) const;

    const Schedule& set_schedule() const { return set_; }
    const Schedule& reset_schedule() const { return reset_; }

private:
    void rebuild(const std::string& list, const std::string& path, Schedule& schedule);

    Schedule set_;
    Schedule reset_;
    std::unique_ptr<fw::FwPropertyHolder> set_holder_;
    std::unique_ptr<fw::FwPropertyHolder> reset_holder_;
};

}  // namespace kolta::verdane
