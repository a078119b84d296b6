#pragma once
// Stand-ins for the game around the generic quests: a quest class that logs its hooks and
// saves a small part of its own, its builder, a dispatcher that logs what it is handed,
// the game's generic actions reader, and a fixture that loads quest files into a
// registered property database.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quests_actions_dispatcher.h"
#include "verdane/quests/read_actions.h"

namespace quests_test {

namespace pq = kolta::fw::properties_quests;
using kolta::fw_game::NamedProperties;

inline constexpr const char* manager_id = "quests_location_1";
inline constexpr const char* root = "root/quests/location_1";

// What every quest of a test did, in order ("loaded q1/talk", "activated q1", ...).
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class FakeQuest : public pq::PropertiesBaseQuest {
public:
    void write_extra(kolta::io::OStream& s) const override {
        s << std::uint32_t(1);
        kolta::io::write_string(s, location);
    }
    void read_extra(kolta::io::IStream& s) override {
        std::uint32_t version = 0;
        s >> version;
        std::string dropped;
        if (version >= 1) kolta::io::read_string(s, dropped);
    }
    void on_loaded() override { journal().push_back("loaded " + path()); }
    void on_activated() override { journal().push_back("activated " + path()); }
    void on_selected() override { journal().push_back("selected " + path()); }
    void on_quest_status_changed() override { journal().push_back("status " + path() + " " + status_text()); }
    bool check_conditions(const NamedProperties& record, pq::PropertiesBaseQuest& quest) override {
        ++checks;
        return game_conditions;
    }

    std::string location = "location_1";
    bool game_conditions = true;
    int checks = 0;
};

class FakeBuilder : public pq::PropertiesBaseQuestBuilder {
public:
    void create(std::shared_ptr<pq::PropertiesBaseQuest>& quest) override {
        ++created;
        quest = std::make_shared<FakeQuest>();
    }
    int created = 0;
};

class FakeDispatcher : public pq::PropertiesQuestsActionsDispatcher {
public:
    void dispatch_actions(const pq::ActionList& actions) override {
        for (const auto& record : actions) journal().push_back("action " + record->name);
    }
    void dispatch_quest_actions(const pq::ActionList& actions, pq::PropertiesBaseQuest& quest) override {
        for (const auto& record : actions) journal().push_back("quest action " + record->name + " " + quest.path());
    }
};

// The game's reader of generic action lists.
inline void read_game_actions(const std::string& names, const std::string& list_path, std::string id,
                              pq::ActionList& out) {
    kolta::verdane::utils::read_actions(names, list_path, std::move(id), out);
}

// Loads quest files into the database "quests_location_1".
class QuestFiles : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        kolta::fw::PropertyManagerSelecter::set_instance(&registry_);
    }
    void TearDown() override {
        registry_.unregister_property_manager(manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        journal().clear();
    }
    // The database "quests_location_1" from this text (a new one each call).
    void use_files(const std::string& xml) {
        registry_.unregister_property_manager(manager_id);
        std::ofstream(file_, std::ios::binary) << xml;
        registry_.register_property_manager(manager_id, file_.string());
    }
    // Changes a key as the designer's property window would.
    static void set_key(const std::string& path, const std::string& key, const std::string& text) {
        kolta::fw::FwPropertyHolder holder(path, manager_id);
        holder.value(key, text);
        holder.properties()->property(key)->set_value(text);
    }
    static std::string key(const std::string& path, const std::string& name) {
        kolta::properties::Properties* set = kolta::fw::property_manager(manager_id)->properties(path);
        if (!set) return "<no node>";
        kolta::properties::Property* property = set->property(name);
        return property ? property->value() : "<no key>";
    }
    static bool has_node(const std::string& path) {
        return kolta::fw::property_manager(manager_id)->properties(path) != nullptr;
    }

    kolta::fw::PropertyManagerSelecter registry_;
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("vd_quests_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml");
};

}  // namespace quests_test
