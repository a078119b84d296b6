#include "fw_game/lw_engine/actions/lua_scripts_selecter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../fakes.h"

namespace {

using kolta::fw_game::lw_engine::scan_script_names;

std::set<std::string> scan(std::string_view text) {
    std::set<std::string> names;
    scan_script_names(text, names);
    return names;
}

TEST(ScriptNames, MarkedNamesOnly) {
    struct Case {
        const char* text;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"Actions = { 'open_door' (Script) }", {"open_door"}},
        {"'play_cards'  \t(MiniGame)", {"play_cards"}},
        {"'a' (Script) 'b'(Script) 'a' (MiniGame)", {"a", "b"}},
        {"(Script) at the start", {}},
        {"open_door (Script)", {}},
        {"'two words' (Script)", {}},
        {"'' (Script)", {}},
        {"x' (Script)", {}},
        {"'name\n' (Script)", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(scan(c.text), c.names) << c.text;
}

class LuaFolder : public fw_game_fakes::ScratchFolderTest {};

TEST_F(LuaFolder, TwoFilesMarkingOneNameGiveOneEntry) {
    std::filesystem::create_directories("lua/rooms");
    std::filesystem::create_directories("lua/.hidden");
    std::ofstream("lua/first.lua") << "register('open_door' (Script))\n";
    std::ofstream("lua/rooms/second.lua") << "register('open_door' (Script), 'light_lamp' (MiniGame))\n";
    std::ofstream("lua/notes.txt") << "'not_a_script' (Script)\n";
    std::ofstream("lua/.hidden/third.lua") << "'hidden_one' (Script)\n";
    kolta::fw_game::lw_engine::LuaScriptsPropertyValueSelecter selecter;
    ASSERT_EQ(selecter.item_count(), 2);
    EXPECT_STREQ(selecter.item(0), "light_lamp");
    EXPECT_STREQ(selecter.item(1), "open_door");
    EXPECT_EQ(selecter.item(2), nullptr);
    // Read once: a later file is not seen.
    std::ofstream("lua/late.lua") << "'late' (Script)\n";
    EXPECT_EQ(selecter.item_count(), 2);
}

TEST_F(LuaFolder, NoFolderGivesNothingAndIsLookedForAgain) {
    kolta::fw_game::lw_engine::LuaScriptsPropertyValueSelecter selecter;
    EXPECT_EQ(selecter.item_count(), 0);
    std::filesystem::create_directories("lua");
    std::ofstream("lua/a.lua") << "'found' (Script)\n";
    EXPECT_EQ(selecter.item_count(), 1);
}

}  // namespace
