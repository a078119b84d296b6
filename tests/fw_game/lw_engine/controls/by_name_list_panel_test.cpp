#include "fw_game/lw_engine/controls/by_name_list_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;

namespace {

// The sample data's list layout, fonts and pictures with the panel and flight factories of
// the running game, on a scene whose task lists two of three items.
class SampleByNameList : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(data / "xml" / "properties.xml", "sample_common.xml");
        std::filesystem::copy_file(data / "xml" / "en" / "properties_en.xml", "sample_lang.xml");
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "sample_common.xml");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "sample_lang.xml");
        write_level("", "<params task_list_size=\"2\"/>");
        open_scene();
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        register_by_name_list_panel();
        for (const char* name : {"cup", "key", "lamp"}) {
            auto item = picture_object<ItemByNameSceneObject>(name, 5, {100, 300}, filled_image(40, 30, 0xFF3060C0u));
            scene->add_object(item);
        }
        recorder.subscribe(take_object_by_name_action(), [this](const logic::BaseAction& action) {
            taken.push_back(static_cast<const ObjectAction&>(action).object);
        });
    }
    void TearDown() override {
        set_by_name_list_panel_factory({});
        set_take_renderable_factory({});
        recorder.clear();
        registry.unregister_property_manager(kolta::fw::lang_property_manager_id);
        SceneObjectsTest::TearDown();
    }

    logic::ActionSubscriptions recorder{session.action_dispatcher()};
    std::vector<std::shared_ptr<logic::BaseSceneObject>> taken;
};

TEST_F(SampleByNameList, TheSampleListShowsCentredNamesAndAFoundItemFliesIntoItsName) {
    auto task = std::make_shared<NecessaryObjectsByNameSceneObject>();
    scene->add_object(task);
    scene->update(0.1f);
    ASSERT_EQ(task->visible_count(), 2u);
    ASSERT_TRUE(task->get_control());
    auto* control = dynamic_cast<NecessaryObjectsByNameControl*>(task->get_control()->control());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->get_dimensions(), kolta::math::Dimensions2<int>(600, 40));

    auto canvas = filled_image(600, 40, 0);
    {
        Fw::Graphics g(canvas.get());
        control->on_draw(&g);
    }
    ASSERT_EQ(control->slots_count(), 2u);
    const auto first = control->slot_target_at(0);
    const auto second = control->slot_target_at(1);
    const int width0 = control->slot_size_at(0).width;
    const int width1 = control->slot_size_at(1).width;
    EXPECT_GT(width0, 0);
    EXPECT_EQ(first.x, (600 - (width0 + 24 + width1)) / 2);
    EXPECT_EQ(second.x, first.x + width0 + 24);
    for (int i = 0; i < 200; ++i) task->get_control()->update(0.032f);
    canvas = filled_image(600, 40, 0);
    {
        Fw::Graphics g(canvas.get());
        control->on_draw(&g);
    }
    // The diamond's centre between the names, the middle of the strip's height.
    const int delimiter_x = first.x + width0 + 12 - 4;
    ASSERT_TRUE(delimiter_x >= 0 && delimiter_x + 8 < 600) << delimiter_x;
    const Fw::Color centre(canvas->GetBits()[(20 - 4 + 4) * 600 + delimiter_x + 4]);
    EXPECT_EQ(centre.mAlpha, 255);
    EXPECT_NEAR(centre.mRed, 0x8A, 2);
    EXPECT_NEAR(centre.mGreen, 0x5A, 2);
    EXPECT_NEAR(centre.mBlue, 0x2A, 2);
    // Name pixels are drawn inside the first box, none left of it.
    bool inked = false;
    for (int y = 0; y < 40 && !inked; ++y)
        for (int x = std::max(0, first.x); x < std::min(600, first.x + width0) && !inked; ++x) inked = (canvas->GetBits()[y * 600 + x] >> 24) == 0xFF;
    EXPECT_TRUE(inked);

    const auto item = task->visible_item(0);
    session.action_dispatcher().dispatch(ObjectAction(click_takeable_object_action(), item));
    std::shared_ptr<TakeObjectRenderable> flight;
    for (const auto& renderable : announced)
        if (auto made = std::dynamic_pointer_cast<TakeObjectRenderable>(renderable)) flight = made;
    ASSERT_TRUE(flight);
    for (int i = 0; i < 10; ++i) flight->update(0.15f);
    ASSERT_TRUE(flight->is_finished());
    kolta::fw_game::ImageRenderable::PointF corners[4];
    flight->picture()->corners(corners[0], corners[1], corners[2], corners[3]);
    const auto panel = control->get_absolute_position();
    const auto size = control->slot_size_at(0);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, float(panel.x + first.x + size.width / 2), 0.01f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, float(panel.y + first.y + size.height / 2), 0.01f);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], item);
}

}  // namespace
