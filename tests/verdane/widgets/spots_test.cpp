#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/spots/images.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/image_spot_prop.h"
#include "verdane/widgets/progress_spot.h"

namespace {

using kolta::verdane::ImageSpotProp;
using kolta::verdane::ProgressSpot;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class Spots : public ::testing::Test {
protected:
    Spots()
        : scratch_("widgets_spots"),
          databases_(scratch_, "<root/>",
                     "<root>"
                     "<picture position='3; 2' dimensions='40; 30' image='data/pics/dot'/>"
                     "<missing image='data/pics/none'/>"
                     "<level_up><progresses><exp><progress position='2; 1' progress_color='0; 255; 0' "
                     "next_progress_color='0; 0; 255; 255'/></exp></progresses></level_up>"
                     "</root>") {
        resources.images["data/pics/dot"] = a3d_test::solid_image(4, 3, kWhite);
        resources.images["data/game/level_up/progress"] = a3d_test::solid_image(10, 2, kWhite);
        target_.Create(40, 20);
    }

    std::uint32_t& pixel(int x, int y) { return target_.GetBits()[y * 40 + x]; }
    void draw(kolta::fw::BasicSpot& spot, int translate_x = 0) {
        std::fill_n(target_.GetBits(), 40 * 20, 0u);
        Fw::Graphics g(&target_);
        g.Translate(translate_x, 0);
        spot.draw(&g);
    }
    // The columns of row y drawn: '.' nothing, 'g' green, 'b' blue, 'w' white, '?' other
    // (blending may take a step off a full channel).
    std::string row(int y) {
        std::string out;
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t p = pixel(x, y);
            const bool r = (p >> 16 & 0xFF) > 0xF0, g = (p >> 8 & 0xFF) > 0xF0, b = (p & 0xFF) > 0xF0;
            out += p == 0 ? '.' : r && g && b ? 'w' : g && !r && !b ? 'g' : b && !r && !g ? 'b' : '?';
        }
        return out;
    }

    widgets_test::Resources resources;
    kolta::fw::Control control;
    Fw::MemoryImage target_;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
};

TEST_F(Spots, AnImageSpotDrawsItsPictureAtItsOwnSizeAtTheRectanglesTopLeft) {
    ImageSpotProp picture(control, "root/picture", "common", resources.manager());
    EXPECT_EQ(picture.name(), "common");
    const auto& rect = picture.spot()->get_rect();
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(picture.spot()->get_dimensions(), std::make_pair(40, 30));
    draw(*picture.spot());
    EXPECT_EQ(row(2), "...wwww.................................");
    EXPECT_EQ(row(5), "........................................");

    picture.set_dimensions(8, 9);
    EXPECT_EQ(picture.spot()->get_dimensions(), std::make_pair(8, 9));

    ImageSpotProp missing(control, "root/missing", "common", resources.manager());
    EXPECT_EQ(missing.spot()->get_image(), nullptr);
}

TEST_F(Spots, AProgressBarCutsItsPictureInTwoColours) {
    ProgressSpot bar(control, "exp", resources.manager());
    EXPECT_EQ(bar.get_dimensions(), std::make_pair(10, 2)) << "the picture's size";
    struct Case {
        float progress;
        float next;
        const char* row;
    };
    const Case cases[] = {
        {0.0f, 0.0f, "........................................"},
        {0.5f, 0.75f, "..gggggbbb.............................."},
        {0.25f, 0.0f, "..ggg..................................."},  // nothing runs backwards
        {0.0f, 1.0f, "..bbbbbbbbbb............................"},
        {1.5f, 2.0f, "..gggggggggg............................"},  // never past the picture
    };
    for (const Case& c : cases) {
        bar.set_progress(c.progress);
        bar.set_next_progress(c.next);
        draw(bar);
        EXPECT_EQ(row(1), c.row) << c.progress << " to " << c.next;
    }
    bar.commit_progress();
    EXPECT_FLOAT_EQ(bar.next_progress(), 1.5f);
}

TEST_F(Spots, AProgressBarFollowsTheTranslationAndStaysInsideItsDestination) {
    ProgressSpot bar(control, "exp", resources.manager());
    bar.set_progress(0.5f);
    bar.set_next_progress(1.0f);
    draw(bar, 33);
    EXPECT_EQ(row(1), "...................................ggggg") << "cut at the image's edge";
    bar.set_position(-4, 30);
    draw(bar);
    EXPECT_EQ(row(19), "........................................");
}

TEST_F(Spots, AProgressBarWithNothingFilledDrawsOnlyItsGlass) {
    resources.images["data/game/level_up/glass"] = a3d_test::solid_image(3, 1, 0xFF808080u);
    ProgressSpot bar(control, "exp", resources.manager());
    draw(bar);
    EXPECT_EQ(row(1), "..???...................................");
}

}  // namespace
