#include "verdane/quests/set_mark_by_day.h"

#include <algorithm>

#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/game.h"

namespace kolta::verdane {

namespace {

constexpr const char* set_path = "root/set_mark_by_day/set";
constexpr const char* reset_path = "root/set_mark_by_day/reset";

bool registered(const std::string& id) { return fw::property_manager(id) != nullptr; }

}  // namespace

SetMarkByDay::SetMarkByDay() {
    if (!registered(fw::lang_property_manager_id) || !registered(fw::common_property_manager_id)) return;
    set_holder_ = std::make_unique<fw::FwPropertyHolder>(set_path, fw::lang_property_manager_id);
    reset_holder_ = std::make_unique<fw::FwPropertyHolder>(reset_path, fw::lang_property_manager_id);
    set_holder_->value("marks", "",
                       properties::make_property_value_updater<const std::string&>(
                           [this](const std::string& list) { set_marks_changed(list); }));
    reset_holder_->value("marks", "",
                         properties::make_property_value_updater<const std::string&>(
                             [this](const std::string& list) { reset_marks_changed(list); }));
}

SetMarkByDay::~SetMarkByDay() {
    // The marks' holders go before the schedules they report to.
    set_.clear();
    reset_.clear();
}

void SetMarkByDay::set_marks_changed(const std::string& list) { rebuild(list, set_path, set_); }

void SetMarkByDay::reset_marks_changed(const std::string& list) { rebuild(list, reset_path, reset_); }

void SetMarkByDay::rebuild(const std::string& list, const std::string& path, Schedule& schedule) {
    schedule.clear();
    for (const std::string& name : split_semicolon_list(list)) {
        if (name.empty()) continue;
        auto mark = std::make_shared<MarkData>();
        mark->name = name;
        mark->holder = std::make_shared<fw::FwPropertyHolder>(path + "/" + name, fw::common_property_manager_id);
        MarkData* raw = mark.get();
        mark->holder->int_value("day", 0, properties::make_property_value_updater<int>([this, raw, &schedule](int day) {
                                    day_changed(day, *raw, schedule);
                                }));
        schedule[mark->day].push_back(std::move(mark));
    }
}

void SetMarkByDay::day_changed(int day, MarkData& mark, Schedule& schedule) {
    const auto entry = schedule.find(mark.day);
    if (entry != schedule.end()) {
        auto& marks = entry->second;
        const auto found = std::find_if(marks.begin(), marks.end(), [&](const auto& m) { return m.get() == &mark; });
        if (found != marks.end()) {
            std::shared_ptr<MarkData> kept = *found;
            marks.erase(found);
            if (marks.empty()) schedule.erase(entry);
            schedule[day].push_back(std::move(kept));
        }
    }
    mark.day = day;
}

void SetMarkByDay::apply(Game& game, int day) const {
    for (auto it = set_.begin(); it != set_.end() && it->first <= day; ++it)
        for (const auto& mark : it->second) game.set_mark(mark->name);
    for (auto it = reset_.begin(); it != reset_.end() && it->first <= day; ++it)
        for (const auto& mark : it->second) game.reset_mark(mark->name);
    if (const auto on_day = set_.find(day); on_day != set_.end())
        for (const auto& mark : on_day->second) game.set_mark(mark->name);
    if (const auto on_day = reset_.find(day); on_day != reset_.end())
        for (const auto& mark : on_day->second) game.reset_mark(mark->name);
}

}  // namespace kolta::verdane
