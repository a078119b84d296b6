#pragma once
// A game bound to a profile whose perks come from a small common database: "speed" (hero,
// three levels, level 1 bonus and a condition on level 2) and "trade" (a helper perk with
// one level description per level). A screen stack and a session carry the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/perk.h"

namespace perk_test {

inline std::string perk_entry(const std::string& name, int levels, bool helper, const std::string& levels_xml,
                              bool common_desc = true) {
    return "<perk." + std::string(name == "speed" ? "00001" : "00002") + " name=\"" + name + "\" levels_count=\"" +
           std::to_string(levels) + "\" helper_perk=\"" + (helper ? "true" : "false") + "\" common_desc=\"" +
           (common_desc ? "true" : "false") + "\"><levels>" + levels_xml + "</levels></perk." +
           std::string(name == "speed" ? "00001" : "00002") + ">";
}

inline std::string sample_perks() {
    const std::string speed =
        perk_entry("speed", 3, false,
                   R"(<level_0 bonus_count="1"><bonus.00001 type="add_trade_bonus_per" percents="0.1"/></level_0>
           <level_1 bonus_count="1"><bonus.00001 type="add_trade_bonus_per" percents="0.1"/></level_1>
           <level_2 bonus_count="2" condition_count="1"><bonus.00001 type="perk_quest_level" level_add="3"/>
             <bonus.00002 type="add_exp_per" exp_percents="0.25" percents="0.9"/>
             <conditions.00001 type="have_mark" mark="ready"/></level_2>)");
    const std::string trade = perk_entry("trade", 1, true, "", false);
    return "<root><game><perks count=\"2\">" + speed + trade + "</perks></game></root>";
}

class PerkGameTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("common.xml", common_xml());
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        user = std::make_shared<kolta::verdane::User>(L"Player", "1");
        session.set_user(user);
        session.BaseGameSession::set_user(user);
        game = std::make_unique<kolta::verdane::Game>("champing");
        game->set_session(&session);
    }
    void TearDown() override {
        game.reset();
        FarmDataTest::TearDown();
    }
    virtual std::string common_xml() const { return sample_perks(); }
    kolta::verdane::Perk& perk(std::size_t i) { return *user->perks().at(i); }
    const kolta::verdane::GameBonuses& bonuses() const { return game->state().bonuses; }
    // Changes a key as the designer's property window would.
    static void set_key(const std::string& path, const std::string& key, const std::string& text) {
        kolta::fw::FwPropertyHolder holder(path, kolta::fw::common_property_manager_id);
        holder.value(key, text);
        holder.properties()->property(key)->set_value(text);
    }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_perks_" + std::to_string(::getpid()))).string();
    kolta::screens::ScreenSystem screens;
    kolta::verdane::GameSession session{nullptr, &screens, profiles, profiles};
    std::shared_ptr<kolta::verdane::User> user;
    std::unique_ptr<kolta::verdane::Game> game;
};

}  // namespace perk_test
