// The field control: depth order with equal keys in collection order, the cursor kind
// under the mouse, events passed on but never reported processed, the cheat keys, and a
// day on the sample farm played through the field's events.
#include "verdane/hud/field_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/sample_location.h"
#include "verdane/hud/hint_layer.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::FieldControl;
using kolta::verdane::VisualObject;

class TestField : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool on_top = true;
    bool cheats = false;
    int manager_kind = 0;
    std::vector<int> cursors;

protected:
    bool active() const override { return on_top; }
    bool cheats_enabled() const override { return cheats; }
    int current_cursor() const override { return manager_kind; }
    void set_cursor(int kind) override {
        manager_kind = kind;
        cursors.push_back(kind);
    }
};

class Keyed : public VisualObject {
public:
    explicit Keyed(int key) : key_(key) {}
    int depth_key() const override { return key_; }
    void draw(Fw::Graphics&) override {}

private:
    int key_;
};

class FieldControlTest : public FarmDataTest {
protected:
    void press(TestField& field, const PointI& p) {
        input.set_cursor_position(p);
        field.process_event(kolta::fw::SelectPressEvent(input));
    }
    void move(TestField& field, const PointI& p) {
        input.set_cursor_position(p);
        field.process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    void key(TestField& field, int code) { field.process_event(kolta::fw::KeyPressEvent(input, code)); }

    kolta::fw::Input input;
};

TEST_F(FieldControlTest, EqualDepthKeysKeepTheirCollectionOrder) {
    std::vector<Keyed> keyed{Keyed(3), Keyed(1), Keyed(3), Keyed(-2), Keyed(1), Keyed(3)};
    std::vector<VisualObject*> objects;
    for (auto& k : keyed) {
        k.update(0.0f);
        objects.push_back(&k);
    }
    FieldControl::sort_visual_objects(objects);
    const std::vector<VisualObject*> expected{&keyed[3], &keyed[1], &keyed[4], &keyed[0], &keyed[2], &keyed[5]};
    EXPECT_EQ(objects, expected);
}

TEST_F(FieldControlTest, ObjectsAreCollectedInTheirFixedOrder) {
    use_databases("<root/>");
    FakeGame game;
    FakeHelper helper;
    game.helper_ = &helper;
    Farm farm(&game, "loc");
    game.farm = &farm;
    auto plant = std::make_shared<FakePlant>();
    ASSERT_TRUE(farm.plant_vegetation(plant));
    auto bug = farm.add_bug("beetle", {100, 100});
    farm.set_boss_bug("boss");
    TestField field(nullptr, &farm);
    std::vector<VisualObject*> objects;
    field.collect_visual_objects(objects);
    auto at = [&objects](const VisualObject* o) { return std::find(objects.begin(), objects.end(), o) - objects.begin(); };
    const auto ridge = at(plant->ridge());
    EXPECT_LT(ridge, at(&plant->visual_object()));
    EXPECT_LT(at(&plant->visual_object()), at(bug.get()));
    EXPECT_LT(at(bug.get()), at(&helper.visual_object()));
    EXPECT_LT(at(&helper.visual_object()), at(&farm.product_storage()));
    EXPECT_LT(at(&farm.product_storage()), at(&farm.water_storage()));
    EXPECT_LT(at(&farm.water_storage()), at(&farm.well()));
    ASSERT_TRUE(farm.boss_bug());
    EXPECT_EQ(objects.back(), farm.boss_bug().get());
}

TEST_F(FieldControlTest, TheCursorOverNothingIsNormalAndFollowsAMovingFieldWithoutAMouseEvent) {
    use_databases("<root/>");
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    TestField field(nullptr, &farm);
    move(field, {5, 5});
    EXPECT_EQ(field.cursors, std::vector<int>{1});
    auto plant = std::make_shared<FakePlant>();
    ASSERT_TRUE(farm.plant_vegetation(plant));
    move(field, plant->ridge()->position());
    EXPECT_EQ(field.cursors.back(), 8);

    // The plant goes from under a still mouse: the next update shows the normal cursor,
    // but not while the field's screen is under another one.
    field.manager_kind = 3;  // another control set its own cursor
    plant->ridge()->set_position({900, 700});
    field.on_top = false;
    field.update(0.1f);
    EXPECT_EQ(field.cursors.back(), 8);
    field.on_top = true;
    field.update(0.1f);
    EXPECT_EQ(field.cursors.back(), 1);
    EXPECT_EQ(field.cursor(), 1);
}

TEST_F(FieldControlTest, EventsAreTakenButNeverReportedProcessed) {
    use_databases("<root/>");
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    TestField field(nullptr, &farm);
    auto plant = std::make_shared<FakePlant>();
    plant->hungry = true;
    ASSERT_TRUE(farm.plant_vegetation(plant));

    const kolta::fw::SelectPressEvent handled(input);
    handled.set_processed_by(&field);
    input.set_cursor_position(plant->ridge()->position());
    EXPECT_TRUE(field.catch_event(handled));
    EXPECT_FALSE(field.process_event(handled));
    EXPECT_EQ(plant->clicks, 0) << "an event another control processed changes nothing";

    EXPECT_FALSE(field.process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_EQ(plant->clicks, 1);
    EXPECT_TRUE(field.catch_event(kolta::fw::KeyPressEvent(input, 'O')));
    EXPECT_FALSE(field.catch_event(kolta::fw::events::ActivatedEvent()));
}

TEST_F(FieldControlTest, CheatKeysWorkOnlyWhenCheatsAreOn) {
    use_databases("<root/>");
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    farm.set_time_left(30.0f);
    farm.bug_arriver().set_no_bugs(2);
    TestField field(nullptr, &farm);
    for (const int code : {'O', 'W', 'B', 'I', 'F', 'V'}) key(field, code);
    for (int o = 0; o < FieldControl::overlay_count; ++o) EXPECT_FALSE(field.overlay(FieldControl::Overlay(o)));
    farm.update(0.1f);
    EXPECT_FALSE(farm.day_over());
    EXPECT_EQ(farm.bug_arriver().no_bugs(), 2);

    field.cheats = true;
    const struct {
        int code;
        FieldControl::Overlay overlay;
    } toggles[] = {{'O', FieldControl::obstacles_overlay},
                   {'W', FieldControl::walk_grid_overlay},
                   {'B', FieldControl::paths_overlay},
                   {'I', FieldControl::bug_info_overlay}};
    for (const auto& t : toggles) {
        key(field, t.code);
        EXPECT_TRUE(field.overlay(t.overlay)) << t.code;
        key(field, t.code);
        EXPECT_FALSE(field.overlay(t.overlay)) << t.code;
    }
    // V starts the next wave as a day start would: here it uses up a day without bugs.
    key(field, 'V');
    EXPECT_EQ(farm.bug_arriver().no_bugs(), 1);
    key(field, 'F');
    farm.update(0.1f);
    EXPECT_TRUE(farm.day_over());
}

TEST_F(FieldControlTest, TheHintLayerListensWhileTheFieldLives) {
    use_databases("<root/>");
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    const auto before = game.feedback().listeners().size();
    {
        TestField field(nullptr, &farm);
        EXPECT_EQ(game.feedback().listeners().size(), before + 1);
        EXPECT_EQ(game.feedback().listeners().back(), &field.hint_layer().listener());
    }
    EXPECT_EQ(game.feedback().listeners().size(), before);
}

// The day moves its bugs once a frame; the field drawing over it only sorts them, or a
// beetle would walk and bite at twice its pace.
TEST_F(FieldControlTest, BugsWalkAtTheirPaceWithTheFieldRunning) {
    use_sample_farm();
    kolta::crt_srand(7);
    FakeGame game;
    game.parts.real_bugs = true;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    farm.bug_arriver().set_no_bugs(1);
    farm.start_day();
    TestField field(nullptr, &farm);
    farm.update(0.1f);
    ASSERT_TRUE(farm.plant_vegetation(std::make_shared<FakePlant>("daisy")));
    auto bug = farm.add_bug("beetle", {900, 600});
    ASSERT_TRUE(bug);
    const PointF from = bug->position();
    for (int i = 0; i < 20; ++i) farm.update(0.1f);
    const float walked = distance(from, bug->position());
    EXPECT_GT(walked, 0.0f);
    EXPECT_LE(walked, 2.0f * static_cast<float>(bug->base_speed()) * 1.1f) << "two seconds at its own speed";
}

// A day on the sample farm: water, gather, kill and the day's end, all through the
// field's events.
TEST_F(FieldControlTest, ADayOnTheSampleFarmPlaysThroughTheField) {
    use_sample_farm();
    kolta::crt_srand(7);
    FakeGame game;
    game.parts.real_bugs = true;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    farm.bug_arriver().set_no_bugs(1);
    farm.start_day();
    TestField field(nullptr, &farm);
    field.cheats = true;
    farm.update(1.5f);

    auto plant = std::make_shared<FakePlant>("daisy");
    plant->hungry = true;
    ASSERT_TRUE(farm.plant_vegetation(plant));
    const PointI bed = plant->ridge()->position();
    move(field, bed);
    EXPECT_EQ(field.cursor(), 8);
    press(field, bed);
    EXPECT_EQ(plant->water, 1);

    game.set_mark("shop_dropped_bug_items");
    auto bug = farm.add_bug("beetle", {600, 500});
    ASSERT_TRUE(bug);
    move(field, {600, 500});
    EXPECT_EQ(field.cursor(), 6);
    for (int i = 0; i < 10 && bug->alive(); ++i) press(field, {600, 500});
    EXPECT_FALSE(bug->alive());
    farm.update(1.0f);
    ASSERT_TRUE(farm.first_dropped_bug_item());
    const PointI wing = farm.first_dropped_bug_item()->position();
    press(field, wing);
    EXPECT_EQ(game.listener.count("gather_dropped_bug_item"), 1);
    EXPECT_GT(game.exp, 0);

    key(field, 'F');
    farm.update(0.1f);
    EXPECT_TRUE(farm.day_over());
}

}  // namespace
