#include "verdane/widgets/night_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/farm/fakes.h"
#include "verdane/hud/field_control.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::NightControl;

class Night : public ::testing::Test {
protected:
    explicit Night(const std::string& keys = "max_alpha='100' start_time='10'")
        : scratch_("widgets_night"),
          databases_(scratch_, "<root><common><night_control " + keys + "/></common></root>") {
        resources_.images["data/game/farms/night/location_1"] = a3d_test::solid_image(4, 4, 0xFF000040u);
        farm = std::make_unique<farm_fakes::Farm>(&game, "location_1");
        night = std::make_unique<NightControl>(farm.get(), resources_.manager());
        night->set_sound_player([this](const std::string& name) { sounds.push_back(name); });
    }

    // Draws once; the alpha of the picture's pixel, -1 when nothing was drawn.
    int draw_at(float time_left) {
        night->set_time_left(time_left);
        Fw::MemoryImage target;
        target.Create(8, 8);
        target.ClearBits();
        {
            Fw::Graphics g(&target);
            night->on_draw(&g);
        }
        const Fw::Color c = target.get_pixel(1, 1);
        return c.mAlpha == 0 && c.mBlue == 0 ? -1 : c.mAlpha;
    }

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;

protected:
    farm_fakes::FakeGame game;
    std::unique_ptr<farm_fakes::Farm> farm;
    std::unique_ptr<NightControl> night;
    std::vector<std::string> sounds;
};

TEST_F(Night, DarkensOverTheLastSecondsOfTheDay) {
    ASSERT_TRUE(night->night_image());
    EXPECT_EQ(night->max_alpha(), 100);
    EXPECT_EQ(night->start_time(), 10);
    EXPECT_EQ(night->get_dimensions(), kolta::fw::screen_dimensions()) << "the whole screen";

    EXPECT_EQ(draw_at(10.0f), -1) << "at the start time nothing is drawn";
    EXPECT_TRUE(sounds.empty()) << "and nothing is played";
    struct Case {
        float time_left;
        int alpha;
    };
    const Case cases[] = {{9.999f, 0}, {5.0f, 50}, {2.5f, 75}, {0.0f, 100}, {-3.0f, 100}};
    for (const Case& c : cases) {
        night->set_time_left(c.time_left);
        EXPECT_EQ(night->alpha(), c.alpha) << c.time_left;
        draw_at(c.time_left);
    }
    ASSERT_EQ(sounds.size(), 1u) << "the sound plays once";
    EXPECT_EQ(sounds[0], "data/sounds/night");
    EXPECT_TRUE(night->night_sound_played());
    EXPECT_EQ(draw_at(2.5f), 75) << "drawn with its alpha";
    EXPECT_EQ(draw_at(20.0f), -1) << "day again: nothing";
}

TEST_F(Night, WithoutAPictureNothingIsDrawnOrPlayed) {
    farm_fakes::Farm other(&game, "location_9");
    NightControl dark(&other);
    std::vector<std::string> heard;
    dark.set_sound_player([&heard](const std::string& name) { heard.push_back(name); });
    dark.set_time_left(1.0f);
    Fw::MemoryImage target;
    target.Create(8, 8);
    target.ClearBits();
    Fw::Graphics g(&target);
    dark.on_draw(&g);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(dark.night_sound_played());
}

TEST_F(Night, TheFieldDrawsItAsItsChild) {
    kolta::verdane::FieldControl field(nullptr, farm.get());
    field.add_child(night.get());
    EXPECT_EQ(field.night_control(), night.get());
    EXPECT_EQ(night->get_parent(), &field);
    field.add_child(static_cast<NightControl*>(nullptr));
    EXPECT_EQ(field.night_control(), nullptr);
}

}  // namespace
