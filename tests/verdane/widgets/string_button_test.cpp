#include "verdane/widgets/string_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/text_button_spot.h"

namespace {

using kolta::verdane::VDResourceManager;
using kolta::verdane::VDStringButton;
using Size = kolta::math::Dimensions2<int>;

// 200 by 50: opaque but for a transparent left column ten pixels wide.
std::shared_ptr<Fw::MemoryImage> back_image() {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(200, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x) image->GetBits()[y * 200 + x] = x < 10 ? 0u : 0xFF808080u;
    image->OnBitsChanged();
    return image;
}

std::shared_ptr<VDResourceManager> farm_resources() {
    VDResourceManager::Backend b;
    auto back = back_image();
    b.image = [back](const std::string& path) -> std::shared_ptr<Fw::Image> {
        return path == "data/back" ? back : nullptr;
    };
    b.font = [](const std::string&) { return nullptr; };
    b.animation = [](const std::string&) { return nullptr; };
    b.find_files = [](const std::string&) { return std::vector<std::string>{}; };
    b.loading_anim_count = [] { return 1; };
    b.queue_loading_animation = [](const std::string&) {};
    return std::make_shared<VDResourceManager>(b);
}

class StringButtons : public ::testing::Test {
protected:
    StringButtons()
        : scratch_("string_buttons"),
          databases_(scratch_,
                     "<root><s>"
                     "<ok position='10; 20' dimensions='300; 80'><back normal_image='data/back'/>"
                     "<text text_key='root/texts/own'/></ok>"
                     "</s></root>",
                     "<root/>"),
          skins_(scratch_, "<root/>", "<root><texts><own>Own</own><given>Given</given></texts></root>") {}

    kolta::properties::Properties* common(const std::string& path) { return databases_.common()->properties(path); }

    const std::string common_id = kolta::fw::common_property_manager_id;
    std::shared_ptr<VDResourceManager> resources = farm_resources();
    kolta::fw::Control parent;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(StringButtons, TheButtonTakesItsBackgroundsSizeUnlessItKeepsItsOwn) {
    VDStringButton sized(&parent, "root/s/ok", common_id, std::wstring(L"A long label"), false, -1, false, resources);
    EXPECT_EQ(sized.get_dimensions(), (Size{200, 50}));
    EXPECT_EQ(sized.get_position(), (kolta::math::Point2<int>{10, 20}));
    EXPECT_EQ(sized.spot_count(), 2u);
    EXPECT_EQ(sized.get_sound(), "data/sounds/buttons/simple_button_%state%");
}

TEST_F(StringButtons, KeepingTheSizeLeavesTheLayoutsSize) {
    VDStringButton kept(&parent, "root/s/ok", common_id, std::wstring(L"x"), false, -1, true, resources);
    EXPECT_EQ(kept.get_dimensions(), (Size{300, 80}));
}

TEST_F(StringButtons, AFreeButtonReadsNoLayoutRectangleOrSounds) {
    VDStringButton free(&parent, "root/s/free", common_id, std::wstring(L"x"), true, -1, false, resources);
    EXPECT_EQ(free.get_dimensions(), (Size{0, 0})) << "no background";
    if (auto* node = common("root/s/free")) {
        EXPECT_EQ(node->property("sounds_path"), nullptr);
        EXPECT_EQ(node->property("dimensions"), nullptr);
    }
    EXPECT_EQ(free.get_sound(), "data/sounds/buttons/simple_button_%state%");
}

TEST_F(StringButtons, AGivenKeyWinsAndAnEmptyOneLeavesTheLabelsOwn) {
    VDStringButton own(&parent, "root/s/ok", common_id, std::string(), false, -1, false, resources);
    EXPECT_EQ(own.text_spot()->markup(kolta::fw::BasicButton::normal).get_text(), L"Own");
    VDStringButton given(&parent, "root/s/ok", common_id, std::string("root/texts/given"), false, -1, false,
                         resources);
    EXPECT_EQ(given.text_spot()->markup(kolta::fw::BasicButton::normal).get_text(), L"Given");
}

TEST_F(StringButtons, ADoubleClickCountsOnlyOnASpot) {
    parent.set_dimensions({800, 600});
    VDStringButton button(&parent, "root/s/ok", common_id, std::wstring(), false, -1, false, resources);
    int clicks = 0;
    button.on_select_double_down(50, 10);  // no callback: nothing
    button.set_on_double_click([&] { ++clicks; });
    button.on_select_double_down(5, 10);
    EXPECT_EQ(clicks, 0) << "the background is transparent there";
    button.on_select_double_down(50, 10);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
