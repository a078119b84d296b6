#include "fw_game/lw_engine/game/scene_access.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;

namespace {

class SceneAccessTest : public EngineTest {
protected:
    std::shared_ptr<ItemByTypeSceneObject> item(const std::string& name, const std::string& type, int32_t level) {
        auto object = picture_object<ItemByTypeSceneObject>(name, level);
        object->set_type_name(type);
        scene.add_object(object);
        return object;
    }
    BrevinorScene scene{"hall"};
};

TEST_F(SceneAccessTest, FindersTakeTheFirstMatch) {
    auto first = picture_object<TakeableSceneObject>("key", 1);
    auto second = picture_object<TakeableSceneObject>("key", 2);
    scene.add_object(first);
    scene.add_object(second);
    EXPECT_EQ(find_takeable_object(scene, "key"), first);
    EXPECT_EQ(find_takeable_object(scene, "ke"), nullptr);
    auto chest = picture_object<ContainerSceneObject>("chest", 3);
    chest->set_items({"key"});
    scene.add_object(chest);
    EXPECT_EQ(find_container(scene, "chest"), chest);
    EXPECT_EQ(find_container_holding("key", scene), chest);
    EXPECT_TRUE(container_allows_item(nullptr, "anything"));
    EXPECT_FALSE(container_allows_item(chest, "coin"));
    EXPECT_TRUE(is_in_closed_container({chest}, "key"));
    chest->set_open(true);
    EXPECT_FALSE(is_in_closed_container({chest}, "key"));
    EXPECT_FALSE(is_in_closed_container({}, "key"));
    EXPECT_EQ(open_container(scene), nullptr);
    auto fader = picture_object<ContainerFaderSceneObject>("container/fader", 5);
    fader->set_open_container("chest");
    scene.add_object(fader);
    EXPECT_EQ(open_container(scene), chest);
    fader->set_visible(false);
    EXPECT_EQ(open_container(scene), nullptr);
}

TEST_F(SceneAccessTest, HigherCandidateKeepsTheEarlierOnEqualLevels) {
    auto best = picture_object("best", 4);
    auto same = picture_object("same", 4);
    auto higher = picture_object("higher", 5);
    EXPECT_TRUE(is_higher_candidate(nullptr, same));
    EXPECT_FALSE(is_higher_candidate(best, same));
    EXPECT_TRUE(is_higher_candidate(best, higher));
    best->set_visible(false);
    EXPECT_TRUE(is_higher_candidate(best, same));
}

TEST_F(SceneAccessTest, HintItemsAreOfTheTypeAndNotHiddenBehindAnOpenFader) {
    Fw::SeedRand(7);
    item("a", "apple", 1);
    item("b", "apple", 2);
    item("p", "pear", 3);
    for (int i = 0; i < 20; ++i) {
        auto found = find_item_by_type_to_hint(scene, "apple");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type_name(), "apple");
    }
    auto fader = picture_object<ContainerFaderSceneObject>("container/fader", 10);
    scene.add_object(fader);
    EXPECT_EQ(find_item_by_type_to_hint(scene, "apple"), nullptr) << "nothing above the open fader";
    auto above = item("c", "apple", 11);
    EXPECT_EQ(find_item_by_type_to_hint(scene, "apple"), above);
    EXPECT_EQ(find_item_by_type_to_hint(scene, "plum"), nullptr);
}

TEST_F(SceneAccessTest, HiddenItemsInsideContainersComeBeforeOtherHiddenOnes) {
    Fw::SeedRand(3);
    auto loose = item("loose", "apple", 1);
    auto boxed = item("boxed", "apple", 1);
    loose->set_visible(false);
    boxed->set_visible(false);
    auto chest = picture_object<ContainerSceneObject>("chest", 0);
    chest->set_items({"boxed"});
    scene.add_object(chest);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(find_item_by_type_to_hint(scene, "apple"), boxed);
    boxed->set_takeable(false);
    EXPECT_EQ(find_item_by_type_to_hint(scene, "apple"), loose);
}

TEST_F(SceneAccessTest, SceneSoundsComeFromTheSceneFolder) {
    kolta::fw::a3d::RecordingSoundBackend sounds;
    kolta::fw::a3d::set_sound_backend(&sounds);
    sounds.add_sound("data/objects/hall/sounds/drip", 2.0f);
    EXPECT_NE(play_scene_sound("drip", scene, false), 0);
    EXPECT_EQ(play_scene_sound("none", scene, false), 0);
    EXPECT_EQ(scene_sound_length("drip", scene), 0.0f) << "no resources object";
    EXPECT_NE(scene.play_dialog_sound("drip", false), 0u);
    kolta::fw::a3d::set_sound_backend(nullptr);
}

}  // namespace
