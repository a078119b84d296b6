#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;
namespace logic = kolta::fw_game::logic;

class ObjectInHandSceneObjectTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("<key place_back=\"false\" cursor=\"grab\"><use_on_objects objects=\"lock; box\">"
                    "<lock actions=\"open\" keep_in_hand=\"true\"><open type=\"open\"/></lock><box actions=\"fill\"><fill type=\"fill\"/></box>"
                    "<default actions=\"drop\"><drop type=\"drop\"/></default><any_click actions=\"tick\"><tick type=\"tick\"/></any_click>"
                    "</use_on_objects><can_take conditions=\"lit\"/>"
                    "<cant_take_actions actions=\"buzz\"><buzz type=\"buzz\"/></cant_take_actions></key>");
        open_scene();
        set_condition_checker([this](const std::string& path, const std::string& manager, BrevinorScene*) {
            EXPECT_EQ(path, "root/scenes/engine_hall/objects/key/can_take/lit");
            EXPECT_EQ(manager, "engine_hall");
            return lit;
        });
        subscriptions = std::make_unique<logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
            ran.push_back(static_cast<const CustomAction&>(action).block.name);
        });
        key = picture_object<ObjectInHandSceneObject>("key", 5, {0, 0}, filled_image(20, 20, 0xFF000000u));
        scene->add_object(key);
    }
    void TearDown() override {
        set_condition_checker(nullptr);
        subscriptions.reset();
        key.reset();
        SceneObjectsTest::TearDown();
    }
    std::shared_ptr<MaterialSceneObject> target(const std::string& name, int32_t level, Point at) {
        auto object = picture_object(name, level, at, filled_image(20, 20, 0xFF000000u));
        scene->add_object(object);
        return object;
    }

    bool lit = true;
    std::vector<std::string> ran;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions;
    std::shared_ptr<ObjectInHandSceneObject> key;
};

TEST_F(ObjectInHandSceneObjectTest, TargetsComeFromThePropertiesWithDefaultAndAnyClick) {
    std::vector<std::string> names;
    key->target_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"any_click", "box", "default", "lock"}));
    EXPECT_FALSE(key->place_back());
    EXPECT_EQ(key->cursor(), "grab");
    EXPECT_EQ(ObjectInHandSceneObject().default_cursor(), "active_object");
    lit = false;
    EXPECT_FALSE(key->can_take());
    EXPECT_EQ(key->cursor(), "normal") << "an object that cannot be taken shows the plain cursor";
    EXPECT_TRUE(key->run_cant_take_actions());
    EXPECT_EQ(ran, (std::vector<std::string>{"buzz"}));
}

TEST_F(ObjectInHandSceneObjectTest, AReleaseUsesTheTopmostOverlappedTargetThenAnyClick) {
    auto box = target("box", 3, {200, 200});
    auto lock = target("lock", 3, {200, 200});
    EXPECT_TRUE(key->use_on_objects()) << "over nothing: the default leaves the hand";
    EXPECT_EQ(ran, (std::vector<std::string>{"drop", "tick"}));
    ran.clear();
    box->set_position(Point{10, 10});
    lock->set_position(Point{10, 10});
    EXPECT_FALSE(key->use_on_objects()) << "equal levels: the name that sorts last; its keep_in_hand holds the object";
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "tick"}));
    ran.clear();
    lock->set_deep_level(1);
    EXPECT_TRUE(key->use_on_objects());
    EXPECT_EQ(ran, (std::vector<std::string>{"fill", "tick"})) << "the higher deep level wins";
    ran.clear();
    box->set_visible(false);
    lock->set_position(Point{100, 100});
    EXPECT_TRUE(key->use_on_objects()) << "a hidden target and one that does not overlap are passed over";
    EXPECT_EQ(ran, (std::vector<std::string>{"drop", "tick"}));
}

TEST_F(ObjectInHandSceneObjectTest, SavedVersionOneKeepsTargetsAndVersionZeroHasNone) {
    auto loaded = read_reference<ObjectInHandSceneObject>(saved_reference(key));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->targets().size(), 4u);
    EXPECT_TRUE(loaded->targets().at("lock")->keep_in_hand);
    ASSERT_EQ(loaded->targets().at("box")->actions.size(), 1u);
    EXPECT_EQ(loaded->targets().at("box")->actions[0]->name, "fill");
    EXPECT_EQ(loaded->can_take_record().parameters.at("conditions"), "lit");

    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    out << uint32_t(0);
    MaterialSceneObject material("old");
    material.save(out);
    kolta::io::IStream in(&buffer);
    ObjectInHandSceneObject old;
    old.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(old.name(), "old");
    EXPECT_TRUE(old.targets().empty());
}
