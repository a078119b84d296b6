#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

TEST(ContainerFader, WithoutItsOwnPictureItIsBlackAtAlpha150) {
    ContainerFaderSceneObject fader;
    EXPECT_EQ(fader.name(), "container/fader");
    auto renderable = std::dynamic_pointer_cast<SceneObjectRenderable>(fader.create_renderable(nullptr));
    ASSERT_TRUE(renderable && renderable->image());
    EXPECT_EQ(renderable->image()->GetBits()[0], 0x96000000u);
    fader.on_click({0, 0});  // no owner yet: no callback, nothing happens
    int closes = 0;
    fader.set_click_callback([&] { ++closes; });
    fader.on_click({0, 0});
    EXPECT_EQ(closes, 1);
}

TEST(ContainerFader, SavesItsOwnerAndTheFrameItsBox) {
    register_engine_classes();
    auto fader = std::make_shared<ContainerFaderSceneObject>();
    fader->set_open_container("chest");
    auto read = read_reference<ContainerFaderSceneObject>(saved_reference(fader));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->open_container(), "chest");
    auto frame = std::make_shared<ContainerFrameSceneObject>("chest", "plain", kolta::math::Point2<int>{10, 20},
                                                             kolta::math::Dimensions2<int>{30, 40});
    auto frame_read = read_reference<ContainerFrameSceneObject>(saved_reference(frame));
    ASSERT_TRUE(frame_read);
    EXPECT_EQ(frame_read->name(), "container/frame/chest");
    EXPECT_EQ(frame_read->frame_style(), "plain");
    EXPECT_EQ(frame_read->content_position(), (kolta::math::Point2<int>{10, 20}));
    EXPECT_EQ(frame_read->content_size(), (kolta::math::Dimensions2<int>{30, 40}));
}

TEST(ContainerFrame, IsHitOnlyOnItsBorder) {
    auto source = picture_object<MaterialSceneObject>("source", 1, {0, 0}, filled_image(60, 60, 0xFF000000u));
    ContainerFrameSceneObject box("chest", "plain", {10, 10}, {40, 40});
    box.set_renderable(source->renderable());
    const struct {
        kolta::math::Point2<int> point;
        bool hit;
    } rows[] = {{{5, 30}, true}, {{10, 10}, false}, {{49, 49}, false}, {{50, 30}, true}, {{30, 55}, true}, {{70, 30}, false}};
    for (const auto& row : rows) EXPECT_EQ(box.inside(row.point), row.hit) << row.point.x << "," << row.point.y;
}

}  // namespace
