#include "fw_game/lw_engine/game/common.h"

#include <gtest/gtest.h>

#include "fw_game/fakes.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "properties/property_manager_selecter.h"

using namespace kolta::fw_game::lw_engine;

namespace {

TEST(CommonTest, ParseTextCursor) {
    std::string style = "s", id = "i", pointer = "p";
    EXPECT_TRUE(parse_text_cursor("text( big ,  hello )", style, id, pointer));
    EXPECT_EQ(style, "big");
    EXPECT_EQ(id, "hello");
    EXPECT_EQ(pointer, "p");
    EXPECT_TRUE(parse_text_cursor("xtext(a,b, c ,d)", style, id, pointer));
    EXPECT_EQ(pointer, "c");
    for (const char* name : {"text(one)", "text one, two)", "text(a,b", "(a,b)", "normal"}) {
        style = "s", id = "i", pointer = "p";
        EXPECT_FALSE(parse_text_cursor(name, style, id, pointer)) << name;
        EXPECT_EQ(style + id + pointer, "sip") << name;
    }
}

TEST(CommonTest, HintItemNameAndConstants) {
    EXPECT_EQ(hint_item_name(), "");
    set_hint_item_name("key");
    EXPECT_EQ(hint_item_name(), "key");
    set_hint_item_name("");
    EXPECT_EQ(user_defined_name(), "user_defined");
    EXPECT_EQ(container_fader_name(), "container/fader");
    EXPECT_FALSE(is_wide_screen());
}

TEST(CommonTest, PlaySoundLoadsFromTheSoundsFolder) {
    kolta::fw::a3d::RecordingSoundBackend sounds;
    kolta::fw::a3d::set_sound_backend(&sounds);
    sounds.add_sound("data/sounds/bell", 1.5f);
    EXPECT_NE(play_sound("bell"), 0);
    EXPECT_EQ(play_sound("missing"), 0);
    sounds.add_sound("data/sounds/step_1", 1.0f);
    sounds.add_sound("data/sounds/step_2", 1.0f);
    EXPECT_NE(play_sound_variant("step"), 0);
    kolta::fw::a3d::set_sound_backend(nullptr);
}

class PropertyManagerTest : public fw_game_fakes::ScratchFolderTest {};

TEST_F(PropertyManagerTest, FirstRegistrationOfAnIdWins) {
    write_file("first.xml", "<root><a value=\"1\"/></root>");
    write_file("second.xml", "<root><b value=\"2\"/></root>");
    register_scene_property_manager("hall", "first.xml");  // no registry: nothing
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    register_scene_property_manager("hall", "first.xml");
    auto* first = registry.manager("hall");
    ASSERT_NE(first, nullptr);
    register_scene_property_manager("hall", "second.xml");
    EXPECT_EQ(registry.manager("hall"), first);
    unregister_scene_property_manager("hall");
    EXPECT_EQ(registry.manager("hall"), nullptr);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}

TEST(CommonTest, DesignMessagesReachTheHook) {
    std::string seen;
    set_design_message_hook([&](const std::string& caption, const std::string& text) { seen = caption + ":" + text; });
    show_design_message("Error", "text");
    EXPECT_EQ(seen, "Error:text");
    set_design_message_hook(nullptr);
}

}  // namespace
