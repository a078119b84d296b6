#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw_game::lw_engine::NecessaryObjectByNameSlot;

uint32_t pixel(Fw::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

std::shared_ptr<Fw::MemoryImage> canvas(int width, int height) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    image->ClearBits();
    return image;
}

TEST(NecessaryObjectByNameSlot, RendersItsTextOnceUntilFontOrColourIsSetAgain) {
    auto font = std::make_shared<gui_test::BoxFont>(10, 20, 15);
    NecessaryObjectByNameSlot slot("kitchen", "cup", L"Cup");
    EXPECT_EQ(slot.image_size(), kolta::math::Dimensions2<int>(0, 0));
    slot.set_font(font);
    slot.set_color(Fw::Color(10, 20, 30));
    EXPECT_EQ(slot.image_size(), kolta::math::Dimensions2<int>(30, 20));
    ASSERT_EQ(font->calls.size(), 1u);
    EXPECT_EQ(font->calls[0].y, 15);
    EXPECT_EQ(pixel(*slot.image(), 29, 19), 0xFF0A141Eu);
    slot.image_size();
    EXPECT_EQ(font->calls.size(), 1u);
    // The same colour again still renders anew.
    slot.set_color(Fw::Color(10, 20, 30));
    EXPECT_FALSE(slot.image());
    slot.image_size();
    EXPECT_EQ(font->calls.size(), 2u);
    EXPECT_EQ(slot.context(), "kitchen");
    EXPECT_EQ(slot.name(), "cup");
}

TEST(NecessaryObjectByNameSlot, DrawsScaledToItsBoxAndCentredInItsHeight) {
    struct Case {
        float alpha;
        kolta::math::Dimensions2<int> box;
        uint32_t expected;
    };
    // A 30 x 20 picture in a 60 x 50 box: scale 2, y offset trunc(50 - 40 + 0.5) / 2 = 5.
    const Case cases[] = {{1.0f, {60, 50}, 0xFF000000u}, {1.5f, {60, 50}, 0xFF000000u}, {0.0f, {60, 50}, 0u},
                          {-1.0f, {60, 50}, 0u}, {1.0f, {0, 50}, 0u}};
    for (const Case& c : cases) {
        auto target = canvas(100, 80);
        NecessaryObjectByNameSlot slot("", "cup", L"Cup");
        slot.set_font(std::make_shared<gui_test::BoxFont>(10, 20, 15));
        slot.set_position({10, 7});
        slot.set_size(c.box);
        slot.set_alpha(c.alpha);
        Fw::Graphics g(target.get());
        slot.draw(&g);
        EXPECT_EQ(pixel(*target, 11, 13), c.expected) << c.alpha;
        EXPECT_EQ(pixel(*target, 68, 50), c.expected) << c.alpha;
        EXPECT_EQ(pixel(*target, 11, 10), 0u) << c.alpha;
        EXPECT_EQ(pixel(*target, 72, 30), 0u) << c.alpha;
    }
}

TEST(NecessaryObjectByNameSlot, WithoutFontOrTextItMeasuresNothingAndDrawsNothing) {
    auto target = canvas(40, 40);
    Fw::Graphics g(target.get());
    NecessaryObjectByNameSlot no_font("", "cup", L"Cup");
    NecessaryObjectByNameSlot no_text("", "cup", L"");
    no_text.set_font(std::make_shared<gui_test::BoxFont>());
    for (NecessaryObjectByNameSlot* slot : {&no_font, &no_text}) {
        slot->set_size({30, 20});
        EXPECT_EQ(slot->image_size(), kolta::math::Dimensions2<int>(0, 0));
        slot->draw(&g);
    }
    EXPECT_EQ(pixel(*target, 5, 5), 0u);
    int called = 0;
    no_font.play_taken([&] { ++called; });
    no_font.play_taken({});
    EXPECT_EQ(called, 1);
}

TEST(NecessaryObjectByNameSlot, AnItemSlotShowsTheItemsTitleAndFollowsItsChange) {
    gui_test::Scratch scratch{"slot_titles"};
    auto skins = std::make_unique<gui_test::Skins>(
        scratch, "<root/>", "<root><object_names><hall cup=\"Tea cup\"/></object_names></root>");
    auto scene = std::make_shared<kolta::fw_game::lw_engine::BrevinorScene>("hall");
    auto item = std::make_shared<kolta::fw_game::lw_engine::ItemByNameSceneObject>("cup");
    scene->add_object(item);
    NecessaryObjectByNameSlot slot(item);
    EXPECT_EQ(slot.text(), L"Tea cup");
    EXPECT_EQ(slot.name(), "cup");
    EXPECT_EQ(slot.object().lock(), item);
    skins.reset();
    skins = std::make_unique<gui_test::Skins>(scratch, "<root/>",
                                              "<root><object_names><hall cup=\"Mug\"/></object_names></root>");
    slot.set_font(std::make_shared<gui_test::BoxFont>(10, 20, 15));
    slot.refresh_image();
    EXPECT_EQ(slot.text(), L"Mug");
    EXPECT_EQ(slot.image_size(), kolta::math::Dimensions2<int>(30, 20));
    // A dead object keeps the last text.
    scene->remove_object(item.get());
    item.reset();
    slot.refresh_image();
    EXPECT_EQ(slot.text(), L"Mug");
}

}  // namespace
