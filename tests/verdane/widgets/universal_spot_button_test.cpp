#include "verdane/widgets/universal_spot_button.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/text_button_spot.h"

namespace {

using kolta::fw_game::gui::ButtonWithSpots;
using kolta::fw_game::gui::ImageButtonSpot;
using kolta::verdane::GlobalMapActionButton;
using kolta::verdane::NamedAction;
using kolta::verdane::VDA3DButtonSpot;
using kolta::verdane::VDResourceManager;
using kolta::verdane::VDTextButtonSpot;
using kolta::verdane::VDUniversalSpotButton;

std::shared_ptr<Fw::MemoryImage> solid(int width, int height) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    for (int i = 0; i < width * height; ++i) image->GetBits()[i] = 0xFFFFFFFFu;
    image->OnBitsChanged();
    return image;
}

std::shared_ptr<VDResourceManager> farm_resources() {
    VDResourceManager::Backend b;
    b.image = [](const std::string& path) -> std::shared_ptr<Fw::Image> {
        return path == "data/back" ? solid(40, 20) : nullptr;
    };
    b.font = [](const std::string&) { return nullptr; };
    b.animation = [](const std::string&) { return nullptr; };
    b.find_files = [](const std::string&) { return std::vector<std::string>{}; };
    b.loading_anim_count = [] { return 1; };
    b.queue_loading_animation = [](const std::string&) {};
    return std::make_shared<VDResourceManager>(b);
}

template <class T>
bool is(const std::shared_ptr<ButtonWithSpots::BaseSpot>& spot) {
    return std::dynamic_pointer_cast<T>(spot) != nullptr;
}

// A spot of code that counts nothing; only its identity matters.
class CodeSpot : public ButtonWithSpots::BaseSpot {
public:
    void update(float, ButtonWithSpots::State) override {}
    void draw(Fw::Graphics&, ButtonWithSpots::State) override {}
    kolta::math::Point2<int> position(ButtonWithSpots::State) override { return {500, 500}; }
    kolta::math::Dimensions2<int> dimensions(ButtonWithSpots::State) override { return {10, 10}; }
    bool inside(const kolta::math::Point2<int>&, ButtonWithSpots::State) override { return false; }
};

// Records the actions instead of dispatching them on a game.
class RecordingMapButton : public GlobalMapActionButton {
public:
    using GlobalMapActionButton::GlobalMapActionButton;
    std::vector<std::string> dispatched;

protected:
    void dispatch(const NamedAction& action) override {
        dispatched.push_back(action.properties.name + " " + action.properties.parameters.at("name"));
    }
};

class UniversalButtons : public ::testing::Test {
protected:
    UniversalButtons()
        : scratch_("universal_buttons"),
          databases_(scratch_,
                     "<root><u>"
                     "<plain spots='image; text_2; a3d'><spots>"
                     "<image normal_image='data/back'/><text_2 label='Go'/><a3d/></spots></plain>"
                     "<code spots='active_a3d; progress; ;'/>"
                     "<check check_button='true' spots='image' spots_checked='text; text2' fit_to_spots='1'>"
                     "<spots><image normal_image='data/back'/></spots></check>"
                     "</u></root>",
                     "<root/>"),
          skins_(scratch_, "<root/>", "<root/>") {
        const std::string file =
            scratch_.write("global_map.xml",
                           "<root><map><go spots='image'>"
                           "<conditions conditions='ready'/>"
                           "<actions actions='set_mark; set_mark_2; set_mark_3'>"
                           "<set_mark name='first'/><set_mark_2 name='second'><conditions conditions='never'/></set_mark_2>"
                           "<set_mark_3 name='third'/></actions>"
                           "</go></map></root>");
        databases_.selecter().register_property_manager("global_map", file);
    }
    ~UniversalButtons() override {
        GlobalMapActionButton::set_condition_test(nullptr);
        databases_.selecter().unregister_property_manager("global_map");
    }

    const std::string common_id = kolta::fw::common_property_manager_id;
    std::shared_ptr<VDResourceManager> resources = farm_resources();
    kolta::fw::Control parent;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(UniversalButtons, TheSpotsListBuildsItsSpotsInOrder) {
    VDUniversalSpotButton button(parent, "root/u/plain", common_id, false, resources);
    EXPECT_EQ(button.get_parent(), &parent);
    ASSERT_EQ(button.spot_count(), 3u);
    EXPECT_TRUE(is<ImageButtonSpot>(button.spot(0)));
    EXPECT_TRUE(is<VDTextButtonSpot>(button.spot(1)));
    EXPECT_TRUE(is<VDA3DButtonSpot>(button.spot(2)));
    auto image = std::dynamic_pointer_cast<ImageButtonSpot>(button.spot(0));
    EXPECT_TRUE(image->image(kolta::fw::BasicButton::normal));
    EXPECT_EQ(button.get_sound(), "data/sounds/buttons/simple_button_%state%");
}

TEST_F(UniversalButtons, NamesOfOtherKindsBuildNothing) {
    VDUniversalSpotButton button(parent, "root/u/code", common_id, false, resources);
    EXPECT_EQ(button.spot_count(), 0u);
}

TEST_F(UniversalButtons, ACheckButtonTogglesOnThePressAndKeepsSpotsFromCode) {
    VDUniversalSpotButton button(parent, "root/u/check", common_id, true, resources);
    ASSERT_TRUE(button.is_check_button());
    EXPECT_EQ(button.get_dimensions(), (kolta::math::Dimensions2<int>{40, 20})) << "fitted to the image";
    auto extra = std::make_shared<CodeSpot>();
    button.add_spot(extra);
    EXPECT_EQ(button.spot_count(), 2u);
    EXPECT_EQ(button.get_dimensions(), (kolta::math::Dimensions2<int>{40, 20})) << "code spots do not count";

    button.on_selected();
    EXPECT_TRUE(button.is_checked());
    ASSERT_EQ(button.spot_count(), 2u) << "text and text2, no code spot";
    EXPECT_TRUE(is<VDTextButtonSpot>(button.spot(0)));
    auto checked_extra = std::make_shared<CodeSpot>();
    button.add_spot(std::make_shared<CodeSpot>());
    EXPECT_EQ(button.spot_count(), 2u) << "a normal-state spot waits for the normal state";
    button.add_checked_spot(checked_extra);
    EXPECT_EQ(button.spot(2), checked_extra);

    button.on_selected();
    EXPECT_FALSE(button.is_checked());
    ASSERT_EQ(button.spot_count(), 3u);
    EXPECT_EQ(button.spot(1), extra);
}

TEST_F(UniversalButtons, APushButtonNeverChecksItselfButCanBeChecked) {
    VDUniversalSpotButton button(parent, "root/u/plain", common_id, false, resources);
    button.on_selected();
    EXPECT_FALSE(button.is_checked());
    button.set_checked(true);
    EXPECT_EQ(button.spot_count(), 0u) << "an empty checked list";
}

TEST_F(UniversalButtons, FailingMapConditionsRunNothingButThePressSound) {
    RecordingMapButton button(nullptr, parent, "root/map/go", false, resources);
    std::vector<std::string> sounds;
    button.set_sound_handler([&](const std::string& sound) { sounds.push_back(sound); });
    ASSERT_EQ(button.actions().size(), 3u);
    EXPECT_EQ(button.conditions().parameters.at("conditions_prop_base"), "root/map/go/conditions");
    EXPECT_FALSE(button.conditions_hold()) << "no condition test: listed conditions do not hold";
    button.on_selected();
    EXPECT_TRUE(button.dispatched.empty());
    EXPECT_EQ(sounds, (std::vector<std::string>{"data/sounds/buttons/simple_button_selected"}));

    // With the game's test: the button's conditions hold, the second action's do not.
    GlobalMapActionButton::set_condition_test([](const kolta::fw_game::NamedProperties& record, kolta::verdane::Game*) {
        const auto found = record.parameters.find("conditions");
        return found == record.parameters.end() || found->second != "never";
    });
    button.on_selected();
    EXPECT_EQ(button.dispatched, (std::vector<std::string>{"set_mark first", "set_mark third"}));
}

}  // namespace
