#include "fw_game/lw_engine/game_objects/diary_game_object.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/controls/diary_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;

// A press and a release: one click.
void click(kolta::fw::BasicButton& button) {
    button.set_selected(true);
    button.set_selected(false);
}
using kolta::fw_game::NamedProperties;
using kolta::fw_game::logic::AttachControlAction;

// A game on a session with the sample's resources; the diary button's layout is the
// given XML attributes.
class DiaryTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
    }
    void TearDown() override {
        diary.reset();
        SceneObjectsTest::TearDown();
        kolta::fw_game::set_animation_of_resource(nullptr);
    }
    void start(const std::string& button_keys) {
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", "<root><gui><interface><diary><button " + button_keys +
                                     "/></diary></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        // The game's resources hold the sample's button animations.
        kolta::fw::a3d::register_a3d(manager);
        kolta::fw_game::set_animation_of_resource([](const std::shared_ptr<kolta::resources::Resource>& resource) {
            auto a3d = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(resource);
            return a3d ? a3d->animation() : nullptr;
        });
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        session.action_dispatcher().subscribe(kolta::fw_game::logic::attach_control_action(),
                                              [this](const auto& action) {
                                                  attached.push_back(
                                                      static_cast<const AttachControlAction&>(action).control);
                                              });
        diary = std::make_shared<DiaryGameObject>();
        game->add_object(diary);
    }
    void add(const std::string& name) {
        NamedProperties block("add_diary_record");
        block.parameters["name"] = name;
        session.action_dispatcher().dispatch(CustomAction(block));
    }

    static constexpr const char* animated = "animation_normal=\"interface_buttons/guide_normal\"";
    std::shared_ptr<DiaryGameObject> diary;
    std::vector<kolta::fw::Control*> attached;
};

TEST_F(DiaryTest, ANewDiaryHasNoRecordsAndNoPagesAndTheFirstOpeningStartsAtTheFirstSpread) {
    start(animated);
    EXPECT_EQ(diary->records_count(), 0u);
    EXPECT_EQ(diary->furthest_page(), -1);
    EXPECT_EQ(diary->current_page(), -1);
    ASSERT_TRUE(diary->button());
    ASSERT_EQ(attached, (std::vector<kolta::fw::Control*>{diary->button().get()}));
    add("first");
    add("second");
    add("third");
    diary->open_diary();
    ASSERT_TRUE(diary->diary());
    EXPECT_EQ(attached.back(), diary->diary().get());
    EXPECT_EQ(diary->diary()->page(), 0);
    EXPECT_EQ(diary->furthest_page(), 0);
    EXPECT_EQ(diary->current_page(), 0);
}

TEST_F(DiaryTest, ARecordIsKeptOnceAndOnlyANewRecordStartsTheEffectWhenNoneRuns) {
    start(std::string(animated) + " effect_anim=\"interface_buttons/guide_active\"");
    ASSERT_TRUE(diary->effect_animation());
    add("letter");
    ASSERT_TRUE(diary->effect());
    EXPECT_FALSE(diary->button()->is_visible()) << "the effect plays in the button's place";
    EXPECT_EQ(attached.size(), 2u);
    add("letter");
    add("");
    add("map");
    EXPECT_EQ(diary->records(), (std::vector<std::string>{"letter", "map"}));
    EXPECT_EQ(attached.size(), 2u) << "a repeat, an empty name, or a record during the effect starts nothing";
    NamedProperties other("add_diary_record_2");
    other.parameters["name"] = "x";
    session.action_dispatcher().dispatch(CustomAction(other));
    EXPECT_EQ(diary->records_count(), 2u);

    const auto effect = diary->effect();
    effect->get_render()->update(effect->get_render()->play_time());
    game->update(0.0f);
    EXPECT_FALSE(diary->effect()) << "the effect ends once its play time is reached";
    EXPECT_TRUE(diary->button()->is_visible());
    add("key");
    EXPECT_TRUE(diary->effect());
}

TEST_F(DiaryTest, WithoutAnEffectAnimationNoEffectPlaysAndTheButtonStays) {
    start(animated);
    add("letter");
    EXPECT_EQ(diary->records_count(), 1u);
    EXPECT_FALSE(diary->effect());
    EXPECT_TRUE(diary->button()->is_visible());
}

TEST_F(DiaryTest, TheDiaryClosesOnTheUpdateAfterItsCloseButton) {
    start(animated);
    diary->open_diary();
    auto screen = diary->diary();
    EXPECT_FALSE(screen->is_close_requested());
    click(screen->close_button());
    EXPECT_TRUE(screen->is_close_requested());
    click(screen->close_button());
    EXPECT_TRUE(screen->is_close_requested());
    EXPECT_EQ(diary->diary(), screen) << "not during the click itself";
    game->update(0.0f);
    EXPECT_FALSE(diary->diary());
}

TEST_F(DiaryTest, RecordsAndPagesSurviveSavingAndTheButtonIsDroppedOnRemoval) {
    start(animated);
    add("a");
    add("b");
    add("c");
    diary->set_furthest_page(2);
    diary->set_current_page(0);
    const auto loaded = read_reference<DiaryGameObject>(saved_reference(diary));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->records(), diary->records());
    EXPECT_EQ(loaded->furthest_page(), 2);
    EXPECT_EQ(loaded->current_page(), 0);
    game->remove_object(diary.get());
    EXPECT_FALSE(diary->button());
    EXPECT_EQ(diary->records_count(), 3u);
}

// The saved block's body, read by load directly.
std::shared_ptr<DiaryGameObject> load_body(const std::string& bytes, bool& ok) {
    std::stringbuf buffer{bytes, std::ios::in | std::ios::out};
    kolta::io::IStream in(&buffer);
    auto object = std::make_shared<DiaryGameObject>();
    object->load(in);
    ok = in.ok();
    return object;
}

std::string u32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string text(const std::string& s) { return u32(uint32_t(s.size())) + s; }

TEST(DiaryBlockTest, OldNewerDamagedAndOutOfRangeBlocks) {
    bool ok = false;
    auto old = load_body(u32(0) + u32(2) + text("a") + text("b") + u32(0), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(old->records(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(old->current_page(), 0) << "a version 0 block shows the furthest spread again";

    auto newer = load_body(u32(2) + u32(0) + u32(0) + u32(0), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(newer->furthest_page(), -1);

    auto huge = load_body(u32(1) + u32(0x40000000) + text("a"), ok);
    EXPECT_FALSE(ok) << "a count the bytes left cannot hold";
    EXPECT_EQ(huge->records_count(), 0u);

    auto beyond = load_body(u32(1) + u32(3) + text("a") + text("b") + text("c") + u32(40) + u32(0x7FFFFFFF), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(beyond->furthest_page(), 2) << "pages past the records come back to the last spread";
    EXPECT_EQ(beyond->current_page(), 2);
    auto negative = load_body(u32(1) + u32(0) + u32(uint32_t(-7)) + u32(uint32_t(-1)), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(negative->furthest_page(), -1);
    EXPECT_EQ(negative->current_page(), -1);
}

}  // namespace
