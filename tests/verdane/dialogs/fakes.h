#pragma once
// Stand-ins for what the farm's dialog spots reach: a game that answers from fields and
// writes every action it is sent into a journal, and a quest dialog screen that counts
// its requests.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/fonts/font.h"
#include "framework/images/image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/io/stream.h"
#include "fw_game/named_properties.h"
#include "kolta/text_params.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/game/state/named_action.h"

namespace farm_dialogs_test {

class Game : public kolta::verdane::DialogGame {
public:
    std::string current_location() const override { return location; }
    std::string kind() const override { return game_kind; }
    std::string champing_name() const override { return champing; }
    int day() const override { return day_number; }
    int hero_level() const override { return hero; }
    int tamsel_level() const override { return tamsel; }
    int money() const override { return money_here; }
    int total_money() const override { return money_total; }
    float person_time(const std::string& person) override {
        const auto found = clocks.find(person);
        return found == clocks.end() ? 0.0f : found->second;
    }
    void set_person_time(const std::string& person, float seconds) override { clocks[person] = seconds; }
    // A record fails when its "conditions" value is listed in failing.
    bool try_condition(const kolta::fw_game::NamedProperties& record) override {
        std::string conditions;
        return !record.get_string("conditions", conditions) || !failing.count(conditions);
    }
    bool try_quest_condition(const kolta::fw_game::NamedProperties& record, const std::string& quest) override {
        return quests.count(quest) && try_condition(record);
    }
    // "custom_action <name>" with the record's parameters kept, or the bare type.
    void dispatch(const kolta::fw_game::logic::BaseAction& action) override {
        if (action.type == kolta::verdane::custom_action_type()) {
            const auto& named = static_cast<const kolta::verdane::NamedAction&>(action);
            journal.push_back(action.type.str() + " " + named.properties.name);
            records.push_back(named.properties);
        } else {
            journal.push_back(action.type.str());
        }
        if (on_dispatch) on_dispatch(action);
    }
    void dispatch_quest_action(const kolta::fw_game::NamedProperties& record, const std::string& quest) override {
        journal.push_back("properties_quest_custom_action " + record.name + " " + quest);
        records.push_back(record);
    }
    void add_quest_text_params(kolta::TextParams& params) override {
        ++quest_params_asked;
        for (const auto& [name, value] : quest_params) params.set(name, value);
    }

    std::string location = "location_1";
    std::string game_kind = "adventure";
    std::string champing;
    int day_number = 0;
    int hero = 1;
    int tamsel = 1;
    int money_here = 0;
    int money_total = 0;
    std::map<std::string, float> clocks;
    std::set<std::string> failing;
    std::set<std::string> quests;
    std::map<std::wstring, std::wstring> quest_params;
    int quest_params_asked = 0;
    std::vector<std::string> journal;
    std::vector<kolta::fw_game::NamedProperties> records;
    std::function<void(const kolta::fw_game::logic::BaseAction&)> on_dispatch;
};

class Screen : public kolta::verdane::QuestDialogRequests {
public:
    void request_next_page(bool next) override {
        if (next) ++next_pages;
    }
    void request_skip() override { ++skips; }
    int next_pages = 0;
    int skips = 0;
};

// Images, animations and fonts by name; every request is written down.
class Resources : public kolta::fw_game::gui::DialogResources {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    std::shared_ptr<Fw::Image> image(const std::string& name, bool common) override {
        requests.push_back("image " + name + (common ? " common" : ""));
        const auto found = images.find(name);
        return found == images.end() ? nullptr : found->second;
    }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string& name, bool common) override {
        requests.push_back("animation " + name + (common ? " common" : ""));
        const auto found = animations.find(name);
        return found == animations.end() ? nullptr : found->second;
    }
    std::shared_ptr<Fw::Font> font(const std::string& name, bool common) override {
        requests.push_back("font " + name + (common ? " common" : ""));
        const auto found = fonts.find(name);
        return found != fonts.end() ? found->second : default_font;
    }
    void release_resource(const std::string& name, bool) override { released.push_back(name); }

    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
    std::shared_ptr<Fw::Font> default_font;
    std::vector<std::string> requests;
    std::vector<std::string> released;
};

inline std::shared_ptr<kolta::fw_game::NamedProperties> record(const std::string& name,
                                                               std::map<std::string, std::string> parameters = {}) {
    auto made = std::make_shared<kolta::fw_game::NamedProperties>(name);
    for (auto& [key, value] : parameters) made->parameters[key] = value;
    return made;
}

}  // namespace farm_dialogs_test
