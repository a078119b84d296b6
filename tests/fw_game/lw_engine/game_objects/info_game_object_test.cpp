#include "fw_game/lw_engine/game_objects/info_game_object.h"

#include <gtest/gtest.h>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "kolta/fw/dialogs/button_with_spots.h"

namespace {

using namespace lw_engine_fakes;

// A press and a release: one click.
void click(kolta::fw::BasicButton& button) {
    button.set_selected(true);
    button.set_selected(false);
}
using kolta::fw_game::NamedProperties;

// An engine game on a session; the info node's attributes are given.
class InfoTest : public SceneObjectsTest {
protected:
    void start(const std::string& info_keys) {
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", "<root><gui><interface><info " + info_keys +
                                     "><button><back normal_image=\"guide/engine_hall\"/></button>"
                                     "<disabled_button><back normal_image=\"guide/engine_garden\"/>"
                                     "</disabled_button></info></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        info = std::make_shared<InfoGameObject>();
    }
    void set_info(const std::string* key) {
        NamedProperties block("set_game_info");
        if (key) block.parameters["text_key"] = *key;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    std::shared_ptr<InfoGameObject> info;
};

TEST_F(InfoTest, WithoutEnabledThereIsNoButtonButTheKeyIsKeptForALaterAttach) {
    start("");
    game->add_object(info);
    EXPECT_FALSE(info->enabled_button());
    EXPECT_FALSE(info->disabled_button());
    const std::string key = "root/game_info/@cellar";
    set_info(&key);
    EXPECT_EQ(info->text_key(), key);

    const auto loaded = read_reference<InfoGameObject>(saved_reference(info));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->text_key(), key);
    game->remove_object(info.get());
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml", "<root><gui><interface><info enabled=\"true\"/></interface></gui></root>");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    game->add_object(loaded);
    ASSERT_TRUE(loaded->enabled_button());
    ASSERT_TRUE(loaded->disabled_button());
    EXPECT_TRUE(loaded->enabled_button()->is_visible()) << "a loaded key shows the enabled button";
    EXPECT_FALSE(loaded->disabled_button()->is_visible());
}

TEST_F(InfoTest, SetGameInfoSwitchesTheButtonsAndAClickShowsOneDialog) {
    start("enabled=\"true\"");
    std::vector<std::pair<kolta::fw::Control*, int>> attached;
    session.action_dispatcher().subscribe(kolta::fw_game::logic::attach_control_action(), [&](const auto& action) {
        const auto& attach = static_cast<const kolta::fw_game::logic::AttachControlAction&>(action);
        attached.push_back({attach.control, attach.layer * 10 + attach.order});
    });
    game->add_object(info);
    ASSERT_TRUE(info->enabled_button());
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(attached[0], std::make_pair<kolta::fw::Control*>(info->enabled_button().get(), 11));
    EXPECT_EQ(attached[1], std::make_pair<kolta::fw::Control*>(info->disabled_button().get(), 11));
    EXPECT_FALSE(info->enabled_button()->is_visible());
    EXPECT_TRUE(info->disabled_button()->is_visible());
    EXPECT_EQ(info->enabled_button()->spot_count(), 1u);

    // Through the catalogue, an action without "text_key" carries the default key.
    write_file("actions.xml", "<root><a actions=\"set_game_info\"/></root>");
    registry.register_property_manager("actions", "actions.xml");
    const auto records = enum_actions("set_game_info", "a", "actions");
    ASSERT_EQ(records.size(), 1u);
    dispatch_custom_actions(records, *scene);
    EXPECT_EQ(info->text_key(), "root/game_info/@default_info");
    EXPECT_TRUE(info->enabled_button()->is_visible());
    EXPECT_FALSE(info->disabled_button()->is_visible());

    ActionsByType shown(session.action_dispatcher(), {custom_action_action()});
    click(*info->disabled_button());
    EXPECT_TRUE(shown.seen.empty()) << "the disabled button does nothing while a key is set";
    click(*info->enabled_button());
    EXPECT_EQ(shown.seen, (std::vector<std::string>{
                              "custom_action:show_game_info_dialog text_key=root/game_info/@default_info"}));

    const std::string empty;
    set_info(&empty);
    EXPECT_FALSE(info->enabled_button()->is_visible());
    EXPECT_TRUE(info->disabled_button()->is_visible());
    shown.seen.clear();
    click(*info->disabled_button());
    EXPECT_EQ(shown.seen,
              (std::vector<std::string>{"custom_action:show_game_info_dialog text_key=root/game_info/@disabled"}));
    set_info(nullptr);
    EXPECT_EQ(info->text_key(), "") << "a block without the key clears it";
    NamedProperties other("set_game_info_2");
    other.parameters["text_key"] = "x";
    session.action_dispatcher().dispatch(CustomAction(other));
    EXPECT_EQ(info->text_key(), "");
}

}  // namespace
