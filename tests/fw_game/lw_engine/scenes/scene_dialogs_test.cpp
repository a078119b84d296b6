#include "fw_game/lw_engine/scenes/scene_dialogs.h"

#include <gtest/gtest.h>

#include <set>

#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw_helpers/rand.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

constexpr const char* kCommonDialogs = R"(<?xml version="1.0" encoding="utf-8"?>
<root><scenes><common_scene><dialogs>
  <text_hint_dialog pages_count="1" deny_skip="0"/>
  <game_info_dialog pages_count="1" deny_skip="0"/>
  <inventory_item_dialog pages_count="2" deny_skip="0"/>
</dialogs></common_scene></scenes></root>)";

class SceneDialogsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("common_scene.xml", kCommonDialogs);
        registry.register_property_manager("common_scene", "common_scene.xml");
        write_level("", R"(<dialogs><talk pages_count="2" deny_skip="0"/></dialogs>
            <talk_spots><changeable_spots image="face; face" text="words">
              <image><face value="faces/smile"/></image><text><words value="root/talk/@hello"/></text>
            </changeable_spots></talk_spots>)");
        open_scene();
    }

    void run(const std::string& kind, std::map<std::string, std::string> parameters = {}) {
        NamedProperties record(kind);
        record.parameters = std::move(parameters);
        ASSERT_TRUE(handle_scene_dialog_action(*scene, record)) << kind;
        scene->dialog_manager().update(0);
    }
    std::string shown() {
        const auto& control = scene->dialog_manager().control();
        return control ? control->dialog_path() : "none";
    }
    size_t queued() { return scene->dialog_manager().pushed_dialogs().size(); }
    // Ends the shown dialog by its pages and lets the next one start.
    void finish_shown() {
        auto& manager = scene->dialog_manager();
        if (manager.control()) {
            ASSERT_TRUE(manager.control()->skip_all_pages());
        }
        manager.update(0);
    }

    const std::string hint = "root/scenes/common_scene/dialogs/text_hint_dialog";
    const std::string talk = "root/scenes/engine_hall/dialogs/talk";
};

TEST_F(SceneDialogsTest, HintOverAnotherDialogFollowsItsPolicy) {
    struct Case {
        const char* policy;  // nullptr: the key is absent
        std::string shown_after;
        size_t queued_after;
    };
    for (const Case& c : {Case{"skip_current_if_same", talk, 0}, Case{"ignore", talk, 0}, Case{nullptr, talk, 0},
                          Case{"skip_current", hint, 0}, Case{"push_back", talk, 1}}) {
        scene->dialog_manager().clear();
        run("show_dialog", {{"name", "talk"}});
        ASSERT_EQ(shown(), talk);
        std::map<std::string, std::string> parameters{{"name", "root/hints/@first"}};
        if (c.policy) parameters["other_dialog_policy"] = c.policy;
        run("set_hint", parameters);
        const std::string policy = c.policy ? c.policy : "(absent)";
        EXPECT_EQ(shown(), c.shown_after) << policy;
        EXPECT_EQ(queued(), c.queued_after) << policy;
    }
    // The queued hint shows once the talk ends.
    finish_shown();
    EXPECT_EQ(shown(), hint);
}

TEST_F(SceneDialogsTest, HintReplacesTheSameHintAndShowsAloneWhenNothingIsShown) {
    run("set_hint", {{"name", "root/hints/@first"}});
    EXPECT_EQ(shown(), hint) << "nothing shown: the policy does not matter";
    run("set_hint", {{"name", "root/hints/@second"}, {"other_dialog_policy", "skip_current_if_same"}});
    EXPECT_EQ(shown(), hint) << "the first hint was skipped and the second took its place";
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(scene->dialog_manager().current_dialog()->changeable_spots.texts.at("text"), "root/hints/@second");
    run("set_hint", {{"name", ""}, {"other_dialog_policy", "push_back"}});
    EXPECT_EQ(queued(), 0u) << "an empty key shows nothing";
}

TEST_F(SceneDialogsTest, RandomHintPicksOnlyTheConsecutiveKeys) {
    gui_test::Scratch scratch("random_hint");
    gui_test::Skins skins(scratch, "", R"(<root><hints><random_hint hint_1="a" hint_2="b" hint_4="d"/></hints></root>)");
    Fw::SeedRand(7);
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) picked.insert(random_text_key("root/hints/random_hint", "hint"));
    EXPECT_EQ(picked, (std::set<std::string>{"root/hints/random_hint/@hint_1", "root/hints/random_hint/@hint_2"}));
    EXPECT_EQ(random_text_key("root/hints/none", "hint"), "root/hints/none/@hint_1") << "no key: the first";

    run("show_dialog", {{"name", "talk"}});
    run("random_hint", {{"text_key_base", "root/hints/random_hint"}});
    EXPECT_EQ(queued(), 0u) << "nothing while a dialog is shown";
    finish_shown();
    finish_shown();
    ASSERT_EQ(shown(), "none");
    run("random_hint", {{"text_key_base", "root/hints/random_hint"}});
    ASSERT_EQ(shown(), hint);
    const std::string key = scene->dialog_manager().current_dialog()->changeable_spots.texts.at("text");
    EXPECT_TRUE(key == "root/hints/random_hint/@hint_1" || key == "root/hints/random_hint/@hint_2") << key;
}

TEST_F(SceneDialogsTest, ShowDialogOnceWhileShownAndItemDialogsQueue) {
    run("show_dialog", {{"name", "talk"}});
    run("show_dialog", {{"name", "talk"}});
    EXPECT_EQ(shown(), talk);
    EXPECT_EQ(queued(), 0u) << "the same dialog is already up";
    run("show_inventory_item_dialog", {{"inventory_item", "coin"}});
    run("show_inventory_item_dialog", {{"inventory_item", "coin"}});
    EXPECT_EQ(queued(), 2u) << "item dialogs are not checked against the shown one";
    const auto& item = scene->dialog_manager().pushed_dialogs().front();
    EXPECT_EQ(item.path, "root/scenes/common_scene/dialogs/inventory_item_dialog");
    EXPECT_EQ(item.property_manager_id, "common_scene");
    EXPECT_EQ(item.changeable_spots.texts.at("text"), "root/inventory_item_dialog/@coin");
    const std::string picture = item.changeable_spots.images.at("image");
    EXPECT_EQ(picture.rfind("inventory/", 0), 0u) << picture;
    EXPECT_EQ(picture.substr(picture.size() - 5), "/coin") << "no _dialog picture: the plain one";
    auto dispatcher = std::dynamic_pointer_cast<DialogPageInventoryItemActionDispatcher>(item.action_dispatcher);
    ASSERT_TRUE(dispatcher);
    EXPECT_EQ(dispatcher->item_name(), "coin");
    EXPECT_EQ(dispatcher->scene(), scene);
    EXPECT_TRUE(std::dynamic_pointer_cast<DialogResources>(item.resources)) << "the scene's own resources";

    run("show_game_info_dialog", {{"text_key", "root/game_info/@default_info"}});
    const auto& info = scene->dialog_manager().pushed_dialogs().back();
    EXPECT_EQ(info.path, "root/scenes/common_scene/dialogs/game_info_dialog");
    EXPECT_EQ(info.changeable_spots.texts.at("text"), "root/game_info/@default_info");
}

TEST_F(SceneDialogsTest, ChangeableSpotsComeFromTheRecordsPropertyBase) {
    run("show_dialog", {{"name", "talk"},
                        {"changable_spots", "true"},
                        {"prop_base", "root/scenes/engine_hall/talk_spots"},
                        {"property_manager_id", "engine_hall"}});
    const auto& spots = scene->dialog_manager().current_dialog()->changeable_spots;
    EXPECT_EQ(spots.images, (std::map<std::string, std::string>{{"face", "faces/smile"}}));
    EXPECT_EQ(spots.texts, (std::map<std::string, std::string>{{"words", "root/talk/@hello"}}));
    EXPECT_TRUE(spots.baloons.empty());

    scene->dialog_manager().clear();
    run("show_dialog", {{"name", "talk"}, {"changable_spots", "true"}});
    EXPECT_EQ(shown(), talk) << "without a property base the dialog shows unchanged";
    EXPECT_TRUE(scene->dialog_manager().current_dialog()->changeable_spots.is_empty());
}

TEST_F(SceneDialogsTest, NextPageMovesTheShownDialogAndTheControlJoinsTheScreen) {
    std::vector<int> orders;
    kolta::fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(kolta::fw_game::logic::attach_control_action(), [&](const auto& action) {
        orders.push_back(static_cast<const kolta::fw_game::logic::AttachControlAction&>(action).layer);
    });
    run("current_dialog_next_page");
    run("show_dialog", {{"name", "talk"}});
    EXPECT_EQ(orders, (std::vector<int>{2})) << "the starting dialog goes onto the game screen above the interface";
    ASSERT_EQ(scene->dialog_manager().control()->pages().size(), 2u);
    run("current_dialog_next_page");
    EXPECT_EQ(scene->dialog_manager().control()->pages().size(), 1u);
    NamedProperties other("show_object");
    EXPECT_FALSE(handle_scene_dialog_action(*scene, other));
}

}  // namespace
