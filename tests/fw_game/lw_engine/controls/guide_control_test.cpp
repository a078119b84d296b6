#include "fw_game/lw_engine/controls/guide_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/image_files/image_lib.h"

#include "fw_game/game_resources.h"
#include "fw_game/logic/user.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/guide_profile_object.h"
#include "fw_game/lw_engine/game_objects/guide_game_object.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace {

using namespace lw_engine_fakes;
using Item = LWGuideControl::SmallSceneItem;

// The hall as the current scene, the sample's guide pictures (the hall, the garden, the
// locked card and the backdrop) plus one named with a digit prefix, and a user who has
// entered only the hall.
class GuideTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        ASSERT_TRUE(ImageLib::SavePng("data/gui/guide/02engine_garden.png", ImageLib::Image(4, 3)));
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        write_level("");
        open_scene();
        // The game's resources walk their fonts first.
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        auto user = std::make_shared<kolta::fw_game::logic::User>(L"Ann", "ann");
        unlocked = std::make_shared<GuideUnlockedScenesProfileObject>();
        user->add_profile_object(unlocked);
        session.set_user(user);
        session.action_dispatcher().dispatch(SceneAction(attach_scene_action(), scene));
    }
    void TearDown() override {
        session.set_user(nullptr);
        SceneObjectsTest::TearDown();
    }
    std::shared_ptr<Item> item_named(const LWGuideControl& guide, const std::string& name) {
        for (const auto& item : guide.items())
            if (item->name() == name) return item;
        return nullptr;
    }

    std::shared_ptr<GuideUnlockedScenesProfileObject> unlocked;
};

TEST_F(GuideTest, EveryScenePictureButTheCommonOnesBecomesAnItemLockedUntilVisited) {
    ASSERT_TRUE(unlocked->is_unlocked("engine_hall"));
    LWGuideControl guide(session);
    std::vector<std::string> names;
    for (const auto& item : guide.items()) names.push_back(item->name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"n02engine_garden", "nengine_garden", "nengine_hall"}))
        << "the locked card and the backdrop never become pictures; a digit prefix stays in the key";
    const auto locked = session.game_resources->get_image("guide/common/locked");
    ASSERT_TRUE(locked);
    const auto garden = item_named(guide, "nengine_garden");
    ASSERT_TRUE(garden);
    EXPECT_TRUE(garden->locked());
    EXPECT_EQ(garden->picture(), locked);
    EXPECT_TRUE(item_named(guide, "n02engine_garden")->locked()) << "matched to the garden by its letters";
    const auto hall = item_named(guide, "nengine_hall");
    EXPECT_FALSE(hall->locked());
    ASSERT_TRUE(hall->picture());
    EXPECT_EQ(hall->picture(), session.game_resources->get_image("guide/engine_hall"));
    EXPECT_EQ(hall->get_dimensions(), (kolta::math::Dimensions2<int>{133, 100}));

    // A locked picture swallows a click and stays closed.
    guide.set_dimensions({1024, 768});
    kolta::fw::Input input;
    const auto at = garden->get_absolute_position();
    input.set_cursor_position({at.x + 5, at.y + 5});
    EXPECT_TRUE(garden->process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_EQ(garden->state(), Item::closed);
}

TEST_F(GuideTest, TheCurrentScenesPictureOpensAtOnceAndAClickZoomsItBack) {
    LWGuideControl guide(session);
    const auto hall = item_named(guide, "nengine_hall");
    guide.on_attached();
    EXPECT_EQ(hall->state(), Item::open);
    EXPECT_EQ(hall->progress(), 1.0f);
    EXPECT_EQ(guide.scroll_callback().open_items, 1);
    EXPECT_NE(hall->get_parent(), &guide.content()) << "an open picture lives above the grid";
    // While a picture is out of its cell the content does not scroll.
    const auto content_at = guide.content().get_position();
    guide.scroll_callback().set_position({0, -40});
    EXPECT_EQ(guide.content().get_position(), content_at);

    kolta::fw::Input input;
    input.set_cursor_position({2000, 2000});
    EXPECT_TRUE(hall->process_event(kolta::fw::SelectPressEvent(input))) << "anywhere: it closes";
    EXPECT_EQ(hall->state(), Item::closing);
    EXPECT_TRUE(guide.description().empty());
    hall->step(0.125f);
    EXPECT_EQ(hall->state(), Item::closing);
    hall->step(0.125f);
    EXPECT_EQ(hall->state(), Item::closed);
    EXPECT_EQ(hall->get_parent(), &guide.content());
    EXPECT_EQ(hall->get_dimensions(), (kolta::math::Dimensions2<int>{133, 100}));
    EXPECT_EQ(guide.scroll_callback().open_items, 0);
    guide.on_attached();
    EXPECT_EQ(hall->state(), Item::closed) << "only the first showing opens the current scene";
}

TEST_F(GuideTest, ColumnsOfZeroPlaceNothing) {
    kolta::fw::FwPropertyHolder screen(LWGuideControl::screen_path, kolta::fw::common_property_manager_id);
    screen.value("columns", "0");
    LWGuideControl guide(session);
    EXPECT_EQ(guide.columns(), 0u);
    EXPECT_EQ(guide.content().get_dimensions(), (kolta::math::Dimensions2<int>{0, 0}));
}

TEST(GuidePictureNameTest, TheSceneStartsAtTheFirstLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"engine_hall", "engine_hall"}, {"02engine_hall", "engine_hall"}, {"_1-x2", "x2"}, {"123", ""}, {"", ""},
    };
    for (const auto& [rest, scene] : cases) EXPECT_EQ(LWGuideControl::scene_of_picture(rest), scene) << rest;
}

TEST_F(GuideTest, TheGameObjectOpensTheGuideAndNeverRestoresIt) {
    std::vector<std::pair<int, int>> attached;
    session.action_dispatcher().subscribe(kolta::fw_game::logic::attach_control_action(), [&](const auto& action) {
        const auto& attach = static_cast<const kolta::fw_game::logic::AttachControlAction&>(action);
        attached.push_back({attach.layer, attach.order});
    });
    auto object = std::make_shared<GuideGameObject>();
    object->handle_action(kolta::fw_game::logic::BaseAction(kolta::fw_game::logic::make_app_window_action()));
    EXPECT_FALSE(object->button()) << "nothing is built before the game takes the object";
    game->add_object(object);
    const auto first = object->button();
    ASSERT_TRUE(first);
    session.action_dispatcher().dispatch(
        kolta::fw_game::logic::BaseAction(kolta::fw_game::logic::make_app_window_action()));
    EXPECT_NE(object->button(), first) << "a new window gets a new button";
    object->open_guide();
    ASSERT_TRUE(object->guide());
    EXPECT_EQ(attached, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}, {2, 3}}));
    game->update(0.0f);
    EXPECT_TRUE(object->guide());
    object->guide()->set_closed();
    game->update(0.0f);
    EXPECT_FALSE(object->guide());

    object->open_guide();
    const std::string bytes = saved_reference(object);
    const auto loaded = read_reference<GuideGameObject>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->guide());
    game->remove_object(object.get());
    EXPECT_FALSE(object->button());
    EXPECT_FALSE(object->guide());
}

}  // namespace
