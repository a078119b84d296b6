#include "fw_game/lw_engine/objects/containers/zoom_from_point_container_renderable.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"

using namespace lw_engine_fakes;
using kolta::math::Dimensions2;
using kolta::math::Point2;

namespace {

TEST(ZoomFromPoint, TheThumbnailFitsAHundredSquareAndTheDarkeningRisesInTheSecondHalf) {
    EXPECT_EQ(zoom_thumbnail_size(400, 300), (Dimensions2<int>{100, 75}));
    EXPECT_EQ(zoom_thumbnail_size(300, 400), (Dimensions2<int>{75, 100}));
    EXPECT_EQ(zoom_thumbnail_size(50, 20), (Dimensions2<int>{100, 40})) << "a small close-up gets a larger thumbnail";
    EXPECT_EQ(zoom_darkening_alpha(0.5f), 0);
    EXPECT_EQ(zoom_darkening_alpha(0.75f), 75);
    EXPECT_EQ(zoom_darkening_alpha(1.0f), 150);
}

TEST(ZoomFromPoint, WithoutAPictureItStillTimesOutAndCallsBackOnce) {
    ZoomFromPointContainerRenderable zoom(nullptr);
    int calls = 0;
    zoom.set_completion_callback([&] { ++calls; });
    EXPECT_FLOAT_EQ(zoom.remaining_time(), 0.5f);
    zoom.update(0.3f);
    EXPECT_TRUE(zoom.prepared());
    EXPECT_FALSE(zoom.picture());
    EXPECT_EQ(calls, 0);
    zoom.update(0.3f);
    zoom.update(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(zoom.is_finished());
}

class ZoomFromPointTest : public SceneObjectsTest {};

TEST_F(ZoomFromPointTest, GrowsFromTheContainerToTheCloseUpAndShrinksBackwards) {
    write_level(R"(<chest object_type="container"><container items="panel" need_fader="false"/></chest>)");
    open_scene();
    auto panel = picture_object<RenderableSceneObject>("panel", 10, {200, 100}, filled_image(400, 300, 0xFF336699u));
    scene->add_object(panel);
    panel->hide();
    auto chest = picture_object<ContainerSceneObject>("chest", 5, {10, 20}, filled_image(40, 30, 0xFF000000u));
    chest->set_dimensions({40, 30});
    scene->add_object(chest);
    ZoomFromPointContainerRenderable zoom(chest.get());
    zoom.update(0.0f);
    ASSERT_TRUE(zoom.picture());
    EXPECT_EQ(zoom.picture()->GetWidth(), 400);
    EXPECT_EQ(zoom.picture_origin(), (Point2<int>{200, 100}));
    EXPECT_EQ(zoom.start_size(), (Dimensions2<int>{100, 75}));
    EXPECT_FALSE(panel->renderable()->is_visible()) << "drawn while hidden, and hidden again";
    Point2<int> at;
    Dimensions2<int> size;
    zoom.frame_at(0.0f, at, size);
    EXPECT_EQ(size, (Dimensions2<int>{100, 75}));
    EXPECT_EQ(at, (Point2<int>{30 - 50, 35 - 38}));
    zoom.frame_at(1.0f, at, size);
    EXPECT_EQ(size, (Dimensions2<int>{400, 300}));
    EXPECT_EQ(at, (Point2<int>{200, 100}));
    EXPECT_FLOAT_EQ(zoom.progress(), 0.0f);
    ZoomFromPointContainerRenderable closing(chest.get());
    closing.set_backwards();
    EXPECT_FLOAT_EQ(closing.progress(), 1.0f) << "backwards starts at the full close-up";
}

}  // namespace
