// The tutorial fader drawn as the game draws it, through the software device into the
// screen: its veil drawn as fills around the hole's rectangle and only that rectangle from
// its picture gives the very words of the whole picture drawn, over a screen of every
// colour, for holes inside the fader, across its edges, over a corner and off it, veils
// from faint to opaque, faded to nothing as well.
#include "verdane/dialogs/fill_rect_spots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "d3d/fakes.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "properties/property_manager_selecter.h"

namespace {

constexpr int kFaderDrawWidth = 160, kFaderDrawHeight = 120;

struct FaderDrawCase {
    const char* name;
    int hole_x, hole_y;
    int veil_alpha;  // the fader's colour's
    float alpha;     // the spot's
};

const FaderDrawCase kFaderDrawCases[] = {
    {"inside", 50, 40, 150, 1.0f},      {"across the top left", -20, -10, 128, 1.0f},
    {"across the bottom right", 140, 100, 200, 0.6f}, {"on the corner", 0, 0, 255, 1.0f},
    {"off the fader", 400, 300, 90, 0.8f},  {"faint", 30, 30, 3, 0.5f},
    {"faded to nothing", 30, 30, 150, 0.001f}, {"opaque", 70, 10, 255, 1.0f},
};

std::string fader_draw_database() {
    std::string xml = "<root><t><page_1>";
    for (size_t i = 0; i < std::size(kFaderDrawCases); ++i) {
        const FaderDrawCase& c = kFaderDrawCases[i];
        xml += "<f" + std::to_string(i) + " dimensions=\"" + std::to_string(kFaderDrawWidth) + "; " +
               std::to_string(kFaderDrawHeight) + "\" color=\"20; 40; 60; " + std::to_string(c.veil_alpha) +
               "\"><fader_image img_name=\"hole\" position=\"" + std::to_string(c.hole_x) + "; " +
               std::to_string(c.hole_y) + "\"/></f" + std::to_string(i) + ">";
    }
    return xml + "</page_1></t></root>";
}

// A 40 x 30 hole of every alpha, opaque in its middle.
std::shared_ptr<Fw::Image> fader_draw_hole(const std::string& name) {
    if (name != "hole") return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool middle = x > 10 && x < 30 && y > 8 && y < 22;
            image->GetBits()[y * 40 + x] = (middle ? 0xFFu : uint32_t(x * 6 + y) & 0xFFu) << 24 | 0xFFFFFFu;
        }
    return image;
}

class FaderDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        const std::pair<const char*, std::string> files[] = {{"fader_draw", fader_draw_database()},
                                                             {kolta::fw::common_property_manager_id, "<root/>"},
                                                             {kolta::fw::lang_property_manager_id, "<root/>"}};
        for (const auto& [id, text] : files) {
            const std::string path = (std::filesystem::temp_directory_path() /
                                      ("fader_draw_test_" + std::to_string(::getpid()) + "_" + id + ".xml"))
                                         .string();
            std::ofstream(path, std::ios::trunc) << text;
            selecter_.register_property_manager(id, path);
            std::filesystem::remove(path);
        }
    }
    void TearDown() override { kolta::fw::PropertyManagerSelecter::set_instance(nullptr); }

    // One frame into a software device's screen: a background of every colour, then the fader
    // drawn by draw; what reached the window.
    template <class Draw>
    static std::vector<uint32_t> frame(const std::shared_ptr<Fw::MemoryImage>& background, Draw&& draw) {
        kolta::g::d3d::fake::use_software_direct3d();
        auto app = std::make_unique<fw_test::TestApp>("FaderDrawTest");
        app->width_ = kFaderDrawWidth + 40;
        app->height_ = kFaderDrawHeight + 30;
        Fw::D3DInterface* d3d = app->GetD3DInterface();
        if (!d3d->AttachWindow(1, false)) return {};
        {
            Fw::Graphics g(d3d->GetScreenImage());
            g.DrawImage(background.get(), 0, 0);
            draw(g);
        }
        d3d->PresentWithCursor();
        return app->windows.shown_frame;
    }

    kolta::fw::PropertyManagerSelecter selecter_;
};

TEST_F(FaderDrawTest, FillsAroundTheHoleGiveTheWholePicturesWords) {
    auto background = std::make_shared<Fw::MemoryImage>();
    background->Create(kFaderDrawWidth + 40, kFaderDrawHeight + 30);
    uint32_t state = 99;
    for (int i = 0; i < (kFaderDrawWidth + 40) * (kFaderDrawHeight + 30); ++i) {
        state = state * 1664525u + 1013904223u;
        background->GetBits()[i] = state;
    }
    for (size_t i = 0; i < std::size(kFaderDrawCases); ++i) {
        const FaderDrawCase& c = kFaderDrawCases[i];
        kolta::verdane::VDDialogFillRectSpotWhitsHole fader(nullptr, "root/t/page_1/f" + std::to_string(i),
                                                            "fader_draw", nullptr, "root/t", fader_draw_hole);
        fader.set_alpha(c.alpha);
        const std::vector<uint32_t> drawn = frame(background, [&](Fw::Graphics& g) { fader.on_draw(&g); });
        // The picture whole, in the colour the fader draws it with.
        const std::vector<uint32_t> whole = frame(background, [&](Fw::Graphics& g) {
            const uint32_t alpha = uint32_t(c.alpha * 255.0f + 0.5f);
            g.SetColor(Fw::Color(20, 40, 60, int32_t(alpha)));
            g.SetColorizeImages(true);
            g.DrawImage(fader.picture().get(), 0, 0);
            g.SetColorizeImages(false);
        });
        ASSERT_EQ(drawn.size(), size_t(kFaderDrawWidth + 40) * size_t(kFaderDrawHeight + 30)) << c.name;
        ASSERT_EQ(whole.size(), drawn.size()) << c.name;
        size_t differing = 0;
        for (size_t k = 0; k < drawn.size(); ++k)
            differing += drawn[k] != whole[k];
        EXPECT_EQ(differing, 0u) << c.name;
        if (c.alpha > 0.01f) {
            EXPECT_NE(drawn, frame(background, [](Fw::Graphics&) {})) << c.name << ": the fader shows";
        }
    }
}

// The fader's keys are read one by one as it is made; its veil, a screen's worth of pixels,
// is composed once, after the last (the hole picture asked for once).
TEST_F(FaderDrawTest, TheVeilIsComposedOnceAsTheFaderIsMade) {
    int asked = 0;
    const auto counted = [&asked](const std::string& name) {
        ++asked;
        return fader_draw_hole(name);
    };
    kolta::verdane::VDDialogFillRectSpotWhitsHole fader(nullptr, "root/t/page_1/f0", "fader_draw", nullptr, "root/t",
                                                        counted);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(fader.picture());
    EXPECT_EQ(fader.picture()->GetWidth(), kFaderDrawWidth);
    EXPECT_EQ(fader.hole_position().x, kFaderDrawCases[0].hole_x);
    EXPECT_EQ(fader.hole_position().y, kFaderDrawCases[0].hole_y);
    // The hole's middle is cut out of the veil.
    const int x = kFaderDrawCases[0].hole_x + 20, y = kFaderDrawCases[0].hole_y + 15;
    EXPECT_EQ(fader.picture()->GetBits()[y * kFaderDrawWidth + x] >> 24, 0u);
    EXPECT_EQ(fader.picture()->GetBits()[0] >> 24, uint32_t(kFaderDrawCases[0].veil_alpha));
}

}  // namespace
