#include "fw_game/lw_engine/scenes/object_pictures.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

constexpr uint32_t solid = 0xFF102030u;
constexpr uint32_t clear = 0x00102030u;

TEST(ObjectPicturesTest, OverlapNeedsSolidPixelsInBothAndIgnoresTouchingEdges) {
    auto a = picture_object("a", 0, {0, 0}, filled_image(10, 10, solid));
    auto touching = picture_object("b", 0, {10, 0}, filled_image(10, 10, solid));
    auto crossing = picture_object("c", 0, {9, 9}, filled_image(10, 10, solid));
    auto empty = picture_object("d", 0, {0, 0}, filled_image(10, 10, clear));
    EXPECT_FALSE(objects_overlap(*a, *touching, true));
    EXPECT_TRUE(objects_overlap(*a, *crossing, true));
    EXPECT_FALSE(objects_overlap(*a, *empty, true));
    // A thin overlap between the coarse samples is found only by the precise test.
    auto line = filled_image(10, 10, clear);
    for (int y = 0; y < 10; ++y) line->GetBits()[y * 10 + 3] = solid;
    auto thin = picture_object("e", 0, {5, 5}, line);
    EXPECT_TRUE(objects_overlap(*a, *thin, true));
    EXPECT_FALSE(objects_overlap(*a, *thin, false));
    auto masked = picture_object("f", 0, {100, 100}, filled_image(1, 1, solid));
    masked->set_input_mask(mask_of(filled_image(10, 10, solid)), {-100, -100});
    EXPECT_TRUE(objects_overlap(*a, *masked, true)) << "the click mask is the picture";
}

TEST(ObjectPicturesTest, UncoveredIgnoresEarlierAndInvisibleObjects) {
    auto target = picture_object("target", 1, {2, 2}, filled_image(4, 4, solid));
    auto below = picture_object("below", 0, {0, 0}, filled_image(10, 10, solid));
    auto above = picture_object("above", 2, {0, 0}, filled_image(10, 10, solid));
    std::vector<std::shared_ptr<RenderableSceneObject>> list{below, target};
    EXPECT_TRUE(is_uncovered(list, *target));
    list.push_back(above);
    EXPECT_EQ(is_uncovered(list, *target), !covers(*above, *target));
    above->set_visible(false);
    EXPECT_TRUE(is_uncovered(list, *target));
    EXPECT_TRUE(is_uncovered({}, *target));
}

TEST(ObjectPicturesTest, CoverMaskSavesItsNames) {
    register_engine_classes();
    BrevinorScene scene("hall");
    scene.add_object(picture_object("vase", 1, {0, 0}, filled_image(4, 4, solid)));
    scene.objects_cover_mask().make(scene);
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    scene.objects_cover_mask().save(out);
    ObjectsCoverMask read;
    kolta::io::IStream in(&buffer);
    read.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(read.names(), scene.objects_cover_mask().names());
}

}  // namespace
