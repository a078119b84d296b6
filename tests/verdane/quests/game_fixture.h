#pragma once
// A campaign game on the sample farm for the conditions, the action handlers and the
// game's executor: a farm session with a user and a screen stack, a database "conds" of
// condition nodes, and towns of a recording class.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/profiles/user.h"

namespace quests_game_test {

using kolta::fw_game::NamedProperties;
using kolta::verdane::Game;

inline constexpr const char* conds_id = "conds";
inline constexpr const char* conds_base = "root/conds";

// A town that writes down what it is asked to do.
class RecordingTown : public kolta::verdane::SimpleTown {
public:
    using SimpleTown::SimpleTown;
    kolta::fw::properties_quests::PropertiesQuestManager* quest_manager() override { return quests; }
    kolta::fw::properties_tasks::PropertiesTasksManager* tasks_manager() override { return tasks; }
    void store_state(const std::string& id) override { calls.push_back("store_state " + id); }
    void load_money(const std::string& id) override { calls.push_back("load_money " + id); }
    void show_decoration(const std::string& name, float seconds) override {
        calls.push_back("show " + name + " " + std::to_string(seconds));
    }
    void start_dialog(const std::string& dialog_path, const std::string& quest_path, const std::string& screen) override {
        calls.push_back("dialog " + dialog_path + " " + quest_path + " [" + screen + "]");
    }

    kolta::fw::properties_quests::PropertiesQuestManager* quests = nullptr;
    kolta::fw::properties_tasks::PropertiesTasksManager* tasks = nullptr;
    std::vector<std::string> calls;
};

class GameQuestsTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        farm_fakes::FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        write_file("conds.xml", conds_xml());
        register_database(conds_id, "conds.xml");
        Game::set_town_factory([](Game* game, const std::string& location) {
            return std::make_shared<RecordingTown>(game, location);
        });
        session.set_user(user);
        session.BaseGameSession::set_user(user);
        game = std::make_unique<Game>("adventure");
        game->set_session(&session);
        game->town("location_1");
    }
    void TearDown() override {
        game.reset();
        Game::set_town_factory(nullptr);
        farm_fakes::FarmDataTest::TearDown();
    }
    // The condition nodes the tests read, below root/conds.
    virtual std::string conds_xml() const { return "<root/>"; }

    RecordingTown& town(const std::string& location = "location_1") {
        return static_cast<RecordingTown&>(*game->town(location));
    }
    kolta::verdane::Farm& farm() { return *game->current_farm(); }

    // A record whose conditions are the nodes of the list below root/conds.
    static NamedProperties conditions(const std::string& list) {
        NamedProperties record("set_mark");
        record.parameters = {{"conditions", list}, {"conditions_prop_base", conds_base}, {"property_manager_id", conds_id}};
        return record;
    }
    static NamedProperties record(const std::string& kind, std::map<std::string, std::string> keys = {}) {
        NamedProperties made(kind);
        made.parameters = std::move(keys);
        return made;
    }
    // Posts the record now, as owners of action lists do.
    void post(const NamedProperties& action) {
        game->action_dispatcher().dispatch(kolta::verdane::NamedAction{action});
    }
    // Changes a key as the designer's property window would.
    static void set_key(const std::string& path, const std::string& key, const std::string& text) {
        kolta::fw::FwPropertyHolder holder(path, conds_id);
        holder.value(key, text);
        holder.properties()->property(key)->set_value(text);
    }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_quests_game_" + std::to_string(::getpid()))).string();
    kolta::screens::ScreenSystem screens;
    kolta::verdane::GameSession session{nullptr, &screens, profiles, profiles};
    std::shared_ptr<kolta::verdane::User> user = std::make_shared<kolta::verdane::User>(L"Player", "1");
    std::unique_ptr<Game> game;
};

}  // namespace quests_game_test
