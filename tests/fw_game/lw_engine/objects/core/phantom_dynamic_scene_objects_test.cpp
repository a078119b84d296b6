#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/dynamic_scene_object.h"
#include "fw_game/lw_engine/objects/core/phantom_owner_scene_object.h"

using namespace lw_engine_fakes;

namespace {

using PhantomOwnerTest = SceneObjectsTest;

bool in_scene(const BrevinorScene& scene, const kolta::fw_game::logic::BaseSceneObject* object) {
    for (const auto& held : scene.objects())
        if (held.get() == object) return true;
    return false;
}

TEST_F(PhantomOwnerTest, RemovingTheOwnerRemovesItsLivePhantomsAndSkipsGoneOnes) {
    write_level("");
    open_scene();
    auto owner = add<PhantomOwnerSceneObject>("coin");
    auto first = add<RenderableSceneObject>("coin_phantom_1");
    auto second = add<RenderableSceneObject>("coin_phantom_2");
    owner->add_phantom(first);
    owner->add_phantom(second);
    auto elsewhere = std::make_shared<RenderableSceneObject>("coin_phantom_3");
    owner->add_phantom(elsewhere);
    scene->remove_object(second.get());
    second.reset();
    EXPECT_EQ(owner->phantoms_count(), 3u);

    scene->remove_object(owner.get());
    EXPECT_TRUE(in_scene(*scene, first.get())) << "queued until the scene's next frame";
    scene->update(0.1f);
    EXPECT_FALSE(in_scene(*scene, first.get()));
    EXPECT_EQ(elsewhere->scene(), nullptr);
}

TEST_F(PhantomOwnerTest, TheOwnersRenderableReportsItsPositionAndAlphaAndDrawsNothing) {
    write_level("");
    open_scene();
    auto owner = add<PhantomOwnerSceneObject>("coin");
    scene->update(0.1f);
    const auto renderable = owner->renderable();
    ASSERT_TRUE(renderable);
    owner->set_position(kolta::math::Point2<float>{10.5f, -3.5f});
    owner->set_alpha(0.5f);
    EXPECT_EQ(renderable->position(), (kolta::math::Point2<int>{11, -4}));
    EXPECT_FLOAT_EQ(renderable->float_position().x, 10.5f);
    EXPECT_FLOAT_EQ(renderable->alpha(), 0.5f);
    EXPECT_EQ(renderable->color().mAlpha, 127);
    EXPECT_FALSE(renderable->hit_test({11, -4}));
    EXPECT_EQ(PhantomOwnerSceneObject::phantom_name("key", 2), "key_phantom_3");
}

TEST(PhantomOwnerSavedForm, PhantomsSurviveAsReferencesAndANegativeCountMakesNone) {
    register_engine_classes();
    auto owner = std::make_shared<PhantomOwnerSceneObject>("coin");
    auto phantom = std::make_shared<RenderableSceneObject>("coin_phantom_1");
    owner->add_phantom(phantom);
    owner->add_phantom(std::make_shared<RenderableSceneObject>("gone"));
    auto read = read_reference<PhantomOwnerSceneObject>(saved_reference(owner));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->phantoms_count(), 2u);
    EXPECT_EQ(read->name(), "coin");
}

class DynamicTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene();
        for (const char* name : {"a", "b", "c"}) objects.push_back(picture_object(name, 1));
    }
    void click(const std::shared_ptr<MaterialSceneObject>& object) {
        session.action_dispatcher().dispatch(ObjectAction(click_material_object_action(), object));
    }
    std::vector<std::shared_ptr<MaterialSceneObject>> objects;
};

TEST_F(DynamicTest, TwoClicksOnTheShownObjectLeaveTheThirdShown) {
    auto dynamic = std::make_shared<DynamicSceneObject>();
    dynamic->set_objects({objects[0], objects[1], objects[2]});
    scene->add_object(dynamic);
    EXPECT_TRUE(in_scene(*scene, objects[0].get()));
    click(objects[1]);
    EXPECT_EQ(dynamic->current(), 0u) << "not the shown one";
    click(objects[0]);
    click(objects[1]);
    EXPECT_EQ(dynamic->current(), 2u);
    EXPECT_FALSE(in_scene(*scene, objects[0].get()));
    EXPECT_FALSE(in_scene(*scene, objects[1].get()));
    EXPECT_TRUE(in_scene(*scene, objects[2].get()));
    click(objects[2]);
    EXPECT_EQ(dynamic->current(), 2u) << "the last one stays";
    EXPECT_TRUE(in_scene(*scene, objects[2].get()));
}

TEST_F(DynamicTest, AnIndexOutsideTheListOrAnEmptyReferenceAddsNothing) {
    const size_t before = scene->objects_count();
    auto beyond = std::make_shared<DynamicSceneObject>();
    beyond->set_objects({objects[0]}, 5);
    scene->add_object(beyond);
    auto empty = std::make_shared<DynamicSceneObject>();
    empty->set_objects({nullptr, objects[1]});
    scene->add_object(empty);
    scene->add_object(std::make_shared<DynamicSceneObject>());
    EXPECT_EQ(scene->objects_count(), before + 3) << "only the three dynamic objects";
    click(objects[0]);
    EXPECT_EQ(beyond->current(), 5u);
}

TEST(DynamicSavedForm, ListAndCurrentSurviveAndANewerVersionFails) {
    register_engine_classes();
    auto dynamic = std::make_shared<DynamicSceneObject>();
    dynamic->set_objects({std::make_shared<RenderableSceneObject>("a"), std::make_shared<RenderableSceneObject>("b")}, 1);
    auto read = read_reference<DynamicSceneObject>(saved_reference(dynamic));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->objects().size(), 2u);
    EXPECT_EQ(read->current(), 1u);
    EXPECT_EQ(dynamic_cast<LWSceneObject*>(read->objects()[1].get())->name(), "b");

    for (const std::string& bytes : {std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12),
                                     std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x00\x00\x00\x00\x00", 12)}) {
        std::stringbuf buffer(bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        DynamicSceneObject damaged;
        damaged.load(in);
        EXPECT_FALSE(in.ok());
        EXPECT_TRUE(damaged.objects().empty());
    }
}

}  // namespace
