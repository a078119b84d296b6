#include "fw_game/lw_engine/objects/tasks/text_button_scene_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/renderables/text_scene_object_renderable.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/io/stream.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"

namespace {

using namespace kolta::fw_game::lw_engine;

TEST(TextAlignmentWords, OnlyTheExactWordsMoveTheText) {
    const struct {
        const char* word;
        int32_t horizontal;
        int32_t vertical;
    } rows[] = {{"left", 0, 0},  {"center", 1, 1}, {"right", 2, 0}, {"bottom", 0, 2},
                {"top", 0, 0},   {"middle", 0, 0}, {"Center", 0, 0}, {"", 0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(horizontal_alignment(row.word), row.horizontal) << row.word;
        EXPECT_EQ(vertical_alignment(row.word), row.vertical) << row.word;
    }
}

class TextButtonTest : public lw_engine_fakes::SceneObjectsTest {
protected:
    kolta::properties::Property* level_property(const std::string& path, const std::string& name) {
        auto* set = kolta::fw::property_manager("engine_hall")->properties(path);
        return set ? set->property(name) : nullptr;
    }
};

TEST_F(TextButtonTest, AlignmentsComeFromTheLevelAndReachTheRenderable) {
    write_level(R"(<caption object_type="text"><text text_key="caption_a" h_align="right" v_align="bottom"/></caption>
                   <note object_type="text"><text v_align="middle"/></note>)");
    open_scene();
    auto caption = add<TextSceneObject>("caption", 3);
    auto note = add<TextSceneObject>("note", 3);
    scene->update(0.1f);
    EXPECT_EQ(caption->h_align(), 2);
    EXPECT_EQ(caption->v_align(), 2);
    ASSERT_TRUE(caption->text_renderable());
    EXPECT_EQ(caption->text_renderable()->h_align(), 2);
    EXPECT_EQ(caption->text_renderable()->v_align(), 2);
    EXPECT_EQ(note->v_align(), 0);
    EXPECT_EQ(note->h_align(), 0);
}

TEST_F(TextButtonTest, ChangingTheTextKeyWhileTheSceneRunsChangesTheTextAtOnce) {
    write_level(R"(<caption object_type="text"><text text_key="caption_a"/></caption>)");
    open_scene();
    auto caption = add<TextSceneObject>("caption", 3);
    scene->update(0.1f);
    ASSERT_TRUE(caption->markup());
    EXPECT_EQ(caption->markup()->get_text(), L"caption_a") << "no skin: the key itself";
    auto renderable = caption->text_renderable();
    renderable->update(0);
    ASSERT_FALSE(renderable->dirty());
    level_property("root/scenes/engine_hall/objects/caption/text", "text_key")->set_value("caption_b");
    EXPECT_EQ(caption->markup()->get_text(), L"caption_b");
    EXPECT_TRUE(renderable->dirty());
}

TEST_F(TextButtonTest, ATextKeepsItsMaterialStateThroughASaveAndRebuildsItsText) {
    write_level(R"(<caption object_type="text"><text text_key="caption_a"/></caption>)");
    open_scene();
    auto caption = add<TextSceneObject>("caption", 3);
    scene->update(0.1f);
    caption->hide();
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        caption->save(out);
    }
    auto loaded = std::make_shared<TextSceneObject>();
    kolta::io::IStream in(&buffer);
    loaded->load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded->name(), "caption");
    EXPECT_FALSE(loaded->visible_flag());
    EXPECT_FALSE(loaded->markup());
    scene->remove_object(caption.get());
    scene->add_object(loaded);
    scene->update(0.1f);
    ASSERT_TRUE(loaded->markup());
    EXPECT_EQ(loaded->markup()->get_text(), L"caption_a");

    std::stringbuf newer_buffer;
    {
        kolta::io::OStream out(&newer_buffer);
        out << uint32_t(1);
        caption->MaterialSceneObject::save(out);
    }
    kolta::io::IStream newer(&newer_buffer);
    TextSceneObject().load(newer);
    EXPECT_FALSE(newer.ok());
}

class ButtonTest : public TextButtonTest {
protected:
    void SetUp() override {
        TextButtonTest::SetUp();
        std::filesystem::create_directories("data/objects/engine_hall/buttons");
        std::filesystem::copy_file("data/objects/engine_hall/vase.png", "data/objects/engine_hall/buttons/vase_selected.png");
        write_level(R"(<vase object_type="button"><button><actions actions="set_global_mark"><set_global_mark name="rung"/></actions></button></vase>)");
        open_scene();
        button = add<ButtonSceneObject>("vase", 5);
        scene->update(0.1f);
        picture = std::dynamic_pointer_cast<SceneObjectRenderable>(button->renderable());
        ASSERT_TRUE(picture);
        seen = std::make_unique<lw_engine_fakes::ActionsByType>(
            session.action_dispatcher(),
            std::initializer_list<kolta::fw_game::logic::ActionType>{click_material_object_action(),
                                                                    game_button_open_action(), custom_action_action()},
            std::initializer_list<kolta::fw_game::logic::ActionType>{game_button_open_action()},
            std::initializer_list<kolta::fw_game::logic::ActionType>{click_material_object_action()});
    }
    std::shared_ptr<Fw::MemoryImage> image_of(const std::string& name) {
        return std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(name));
    }

    std::shared_ptr<ButtonSceneObject> button;
    std::shared_ptr<SceneObjectRenderable> picture;
    std::unique_ptr<lw_engine_fakes::ActionsByType> seen;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonOpenItAndRunItsActions) {
    ASSERT_EQ(button->actions().size(), 1u);
    button->on_mouse_over();
    EXPECT_EQ(picture->image(), image_of("vase")) << "no active picture: the plain one";
    button->on_click({32, 50});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(picture->image(), image_of("buttons/vase_selected"));
    button->on_mouse_up({32, 50});
    EXPECT_FALSE(button->pressed());
    ASSERT_EQ(seen->seen.size(), 3u);
    EXPECT_EQ(seen->seen[0], "click_material_object:vase");
    EXPECT_EQ(seen->seen[1], "game_button_open:vase");
    EXPECT_EQ(seen->seen[2].rfind("custom_action:set_global_mark ", 0), 0u);
    EXPECT_NE(seen->seen[2].find(" name=rung "), std::string::npos);
    EXPECT_EQ(picture->image(), image_of("vase"));
}

TEST_F(ButtonTest, AReleaseOffTheButtonOnlyResetsIt) {
    button->on_click({32, 50});
    button->on_mouse_leave();
    button->on_mouse_up({500, 500});
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(seen->seen, std::vector<std::string>{"click_material_object:vase"});
    EXPECT_EQ(picture->image(), image_of("vase"));
    EXPECT_EQ(button->state_image_name("selected"), "buttons/vase_selected");
    EXPECT_EQ(button->state_image_name("active"), "vase");
}

}  // namespace
