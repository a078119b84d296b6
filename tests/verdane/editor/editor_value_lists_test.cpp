#include "verdane/editor/editor_value_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/actions_selecter.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using namespace kolta::verdane;

TEST(EditorValueLists, EachListHasItsTablesInOrder) {
    struct Case {
        const EditorNamesListSelecter* list;
        int count;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{ActionsPropertyValueSelecter::instance().get(), 89, "set_mark", "hide_town_decoration"},
                          Case{QuestsActionsPropertyValueSelecter::instance().get(), 108, "set_mark",
                               "set_root_quest_status"},
                          Case{TownActionsPropertyValueSelecter::instance().get(), 99, "set_mark",
                               "set_root_quest_status"},
                          Case{ConditionsPropertyValueSelecter::instance().get(), 44, "have_marks",
                               "have_global_shop_item"},
                          Case{QuestConditionsPropertyValueSelecter::instance().get(), 48, "have_marks",
                               "cant_complete_task_root"}}) {
        SCOPED_TRACE(c.first + std::string(" .. ") + c.last);
        EXPECT_EQ(c.list->item_count(), c.count);
        EXPECT_EQ(c.list->item_count(), c.count) << "a second count does not fill the list again";
        EXPECT_STREQ(c.list->name(0), c.first);
        EXPECT_STREQ(c.list->name(c.count - 1), c.last);
        // Past either end: an empty name, and no item.
        EXPECT_STREQ(c.list->name(c.count), "");
        EXPECT_STREQ(c.list->name(-1), "");
        EXPECT_EQ(c.list->item(c.count), nullptr);
        EXPECT_FALSE(c.list->option1());
        EXPECT_TRUE(c.list->option2());
        EXPECT_TRUE(c.list->option3());
    }
}

TEST(EditorValueLists, TheCombinedListsFollowTheirTablesAndKeepDuplicates) {
    const auto& quests = *QuestsActionsPropertyValueSelecter::instance();
    EXPECT_STREQ(quests.name(88), "hide_town_decoration");
    EXPECT_STREQ(quests.name(89), "enable_sub_quest");
    EXPECT_STREQ(quests.name(97), "set_quest_status");
    EXPECT_STREQ(quests.name(98), "reg_quest_on_holder");
    const auto& town = *TownActionsPropertyValueSelecter::instance();
    EXPECT_STREQ(town.name(89), "reg_quest_on_holder");
    EXPECT_STREQ(QuestConditionsPropertyValueSelecter::instance()->name(44), "can_complete_task");
    // "set_mark" stands at 0 and again at 18; "quest_status" at 8 and 20.
    const auto& actions = *ActionsPropertyValueSelecter::instance();
    EXPECT_STREQ(actions.name(18), "set_mark");
    EXPECT_STREQ(ConditionsPropertyValueSelecter::instance()->name(20), "quest_status");
    EXPECT_EQ(ConditionsPropertyValueSelecter::instance(), ConditionsPropertyValueSelecter::instance());
}

TEST(EditorValueLists, TheSceneEnginesActionTypesEndWithTheFarmsTwoInDesignModeOnly) {
    const size_t listers = kolta::fw_game::lw_engine::action_types_listers().size();
    register_farm_scene_action_types();
    EXPECT_EQ(kolta::fw_game::lw_engine::action_types_listers().size(), listers) << "outside design mode";
    {
        gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> design(
            "debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode);
        register_farm_scene_action_types();
        register_farm_scene_action_types();
    }
    EXPECT_EQ(kolta::fw_game::lw_engine::action_types_listers().size(), listers + 1) << "once";
    kolta::fw_game::lw_engine::ActionsPropertyValueSelecter engine;
    const int count = engine.item_count();
    ASSERT_GE(count, 2);
    EXPECT_STREQ(engine.item(count - 2), "set_mark_to_vd");
    EXPECT_STREQ(engine.item(count - 1), "exit_to_vd");
}

}  // namespace
