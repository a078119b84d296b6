#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"

using namespace lw_engine_fakes;

namespace {

class KeyHolderTest : public SceneObjectsTest {
protected:
    void mark(const std::string& kind, const char* names) {
        kolta::fw_game::NamedProperties block(kind);
        if (names) block.parameters["name"] = names;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
};

TEST_F(KeyHolderTest, ListsSetAndResetSeveralMarksAndOnlyWhileAttached) {
    write_level("");
    open_scene();
    auto keys = std::make_shared<KeyHolderSceneObject>();
    scene->add_object(keys);
    ASSERT_TRUE(keys->listening());
    mark("set_mark", "a; b");
    EXPECT_TRUE(keys->has_mark("a"));
    EXPECT_TRUE(keys->has_mark("b"));
    EXPECT_FALSE(keys->has_mark("A")) << "exact names";
    mark("reset_mark", "b");
    EXPECT_EQ(keys->marks(), (std::set<std::string>{"a"}));
    mark("set_mark", "a");
    mark("reset_mark", "a");
    EXPECT_FALSE(keys->has_mark("a")) << "set twice, reset once";
    mark("set_mark", nullptr);
    mark("other", "c");
    EXPECT_TRUE(keys->marks().empty()) << "no name, or another kind, changes nothing";

    scene->remove_object(keys.get());
    mark("set_mark", "late");
    EXPECT_FALSE(keys->has_mark("late"));
}

TEST(KeyHolderSavedForm, MarksSurviveSaveAndLoad) {
    register_engine_classes();
    auto keys = std::make_shared<KeyHolderSceneObject>();
    keys->set_mark("a");
    keys->set_mark("b");
    auto read = read_reference<KeyHolderSceneObject>(saved_reference(keys));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->marks(), (std::set<std::string>{"a", "b"}));
}

}  // namespace
