// Plays the sample quest dialog of location_1's town on a bare 1024 x 768 screen with the
// pictures samplegen draws, and writes a picture of every page for review
// ("quest_dialog_page_<n>.png" in the working folder).
#include "verdane/dialogs/sample_quest_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/fakes.h"
#include "verdane/dialogs/person_spot.h"
#include "verdane/dialogs/quest_results_spot.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"
#include "verdane/quests/read_actions.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::kSampleDialogPath;
using kolta::verdane::kSampleDialogsManager;

std::string source_file(const std::string& name) {
    std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::shared_ptr<Fw::MemoryImage> memory_image(const ImageLib::Image& picture) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->SetBits(picture.bits.data(), picture.width, picture.height, true);
    return image;
}

// The farm's spot kinds of the sample, made as the quest dialog screen's factory makes them.
class Factory : public kolta::fw_game::gui::DialogSpotFactory {
public:
    Factory(kolta::verdane::DialogGame* game, kolta::verdane::QuestDialogRequests* screen,
            kolta::fw_game::gui::ReadActionsFunction read_actions)
        : game_(game), screen_(screen), read_actions_(std::move(read_actions)) {}
    std::shared_ptr<kolta::fw_game::gui::DialogPageSpot> create(const std::string& kind, const std::string& path,
                                                                std::string manager_id,
                                                                kolta::fw_game::gui::DialogControl* control,
                                                                kolta::fw_game::gui::DialogResources* resources,
                                                                bool design_mode) override {
        using namespace kolta::verdane;
        const std::string location = game_->current_location();
        if (kind == "person")
            return std::make_shared<DialogPageAnimationPersonVD>(resources, control, path, manager_id, location, game_);
        if (kind == "vd_baloon")
            return std::make_shared<VDDialogPageBaloonSpot>(resources, control, path, manager_id, design_mode,
                                                            location, game_);
        if (kind == "buttons_baloon")
            return std::make_shared<DialogPageButtonsBaloonSpot>(resources, control, path, manager_id, design_mode,
                                                                 read_actions_, farm_quest_command_handler(), game_,
                                                                 screen_, "q1");
        if (kind == "vd_quest_result_spot")
            return std::make_shared<VDQuestResultsDialogSpot>(resources, control, path, manager_id, screen_);
        return nullptr;
    }
    std::string kinds() override { return "person; vd_baloon; buttons_baloon; vd_quest_result_spot"; }
    std::string action_names(const std::string&) override { return ""; }

private:
    kolta::verdane::DialogGame* game_;
    kolta::verdane::QuestDialogRequests* screen_;
    kolta::fw_game::gui::ReadActionsFunction read_actions_;
};

// The farm's reader of action lists, into the dialog's list.
kolta::fw_game::gui::ReadActionsFunction farm_reader() {
    return [](const std::string& value, const std::string& path, const std::string& manager_id,
              kolta::fw_game::gui::DialogActions& out) {
        kolta::fw::ActionList read;
        kolta::verdane::utils::read_actions(value, path, manager_id, read);
        out.assign(read.begin(), read.end());
    };
}

class SampleQuestDialog : public ::testing::Test {
protected:
    SampleQuestDialog()
        : databases_(scratch_, source_file("xml/properties.xml"), "<root/>"),
          skins_(scratch_, "<root/>", source_file("xml/en/en.xml")) {
        Fw::InitTriangleFillers();
        std::string error;
        EXPECT_TRUE(kolta::verdane::write_sample_quest_dialog(scratch_.path(), error)) << error;
        databases_.selecter().register_property_manager(
            kSampleDialogsManager, scratch_ / "xml/locations/quest_dialogs_location_1.xml");
        for (const char* const* name = kolta::verdane::sample_dialog_picture_names(); *name; ++name)
            resources_.images[*name] = memory_image(*kolta::verdane::sample_dialog_picture(*name));
        for (const bool talking : {false, true}) {
            std::shared_ptr<kolta::fw::a3d::Animation> farmer = kolta::verdane::sample_farmer_animation(talking);
            farmer->objects.front()->material.diffuse_map.image =
                memory_image(*kolta::verdane::sample_farmer_picture(talking));
            resources_.animations[std::string(kolta::verdane::kTalkerFolder) + (talking ? "farmer_talk" : "farmer") +
                                  ".a3d"] = farmer;
        }
        resources_.default_font = std::make_shared<gui_test::BoxFont>(8, 16, 12);
        screen_root_.set_dimensions({1024, 768});
        // The quest whose dialog this is.
        game_.quests = {"q1"};
    }
    ~SampleQuestDialog() override {
        databases_.selecter().unregister_property_manager(kSampleDialogsManager);
    }

    // Runs the dialog for a second and writes what the screen shows.
    void show_page(kolta::verdane::VDDialogManager& manager, int page) {
        for (int frame = 0; frame < 10; ++frame) manager.update(0.1f);
        Fw::MemoryImage screen;
        screen.Create(1024, 768);
        std::fill_n(screen.GetBits(), 1024 * 768, 0xFF9CC8E8u);
        {
            Fw::Graphics g(&screen);
            screen_root_.draw_at(g, 0, 0);
        }
        ImageLib::Image picture(1024, 768);
        std::copy_n(screen.GetBits(), 1024 * 768, picture.bits.begin());
        const std::string file = "quest_dialog_page_" + std::to_string(page) + ".png";
        EXPECT_TRUE(ImageLib::SavePng(file, picture)) << file;
        std::size_t changed = 0;
        for (std::uint32_t pixel : picture.bits) changed += pixel != 0xFF9CC8E8u;
        EXPECT_GT(changed, 1000u) << "page " << page << " shows nothing";
    }
    template <class Spot>
    Spot* spot(kolta::verdane::VDDialogManager& manager, const std::string& name) {
        const auto& pages = manager.control()->pages();
        return pages.empty() ? nullptr : dynamic_cast<Spot*>(pages.front()->spot(name).get());
    }

    gui_test::Scratch scratch_{"sample_quest_dialog"};
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
    farm_dialogs_test::Game game_;
    farm_dialogs_test::Screen screen_;
    farm_dialogs_test::Resources resources_;
    kolta::fw::Control screen_root_;
};

TEST_F(SampleQuestDialog, TheFarmerGreetsAsksAndTheResultsCloseTheDialog) {
    auto resources = std::shared_ptr<farm_dialogs_test::Resources>(&resources_, [](auto*) {});
    int finished = 0;
    kolta::verdane::VDDialogManager manager(nullptr, farm_reader(), nullptr, [&finished] { ++finished; }, &game_);
    manager.set_spot_factory(std::make_shared<Factory>(&game_, &screen_, farm_reader()));
    manager.push_dialog(resources, nullptr, kSampleDialogPath, kSampleDialogsManager, nullptr);
    manager.update(0);
    ASSERT_TRUE(manager.control());
    screen_root_.add_child(*manager.control());

    // Page 1: the farmer and his greeting with the day in it.
    show_page(manager, 1);
    auto* farmer = spot<kolta::verdane::DialogPageAnimationPersonVD>(manager, "person");
    ASSERT_TRUE(farmer);
    EXPECT_EQ(farmer->get_position(), kolta::math::Point2<int>(40, 420));
    EXPECT_FALSE(farmer->last_drawn().empty());
    auto* greeting = spot<kolta::verdane::VDDialogPageBaloonSpot>(manager, "vd_baloon");
    ASSERT_TRUE(greeting);
    ASSERT_TRUE(greeting->cached_image());
    EXPECT_GE(greeting->cached_image()->GetWidth(), 260);
    manager.control()->next_page();

    // Page 2: the question; the first answer helps the farmer.
    show_page(manager, 2);
    auto* question = spot<kolta::verdane::DialogPageButtonsBaloonSpot>(manager, "buttons_baloon");
    ASSERT_TRUE(question);
    ASSERT_EQ(question->buttons().size(), 2u);
    EXPECT_TRUE(question->buttons_container()->is_visible());
    EXPECT_TRUE(question->buttons()[0]->button->is_visible());
    question->press_button(0);
    manager.update(0.1f);
    EXPECT_EQ(screen_.next_pages, 1);
    ASSERT_FALSE(game_.records.empty());
    EXPECT_EQ(game_.records.front().name, "set_mark");
    EXPECT_EQ(game_.records.front().parameters.at("name"), "farmer_helped");
    manager.control()->next_page();

    // Page 3: the results, centred; a click anywhere closes them.
    show_page(manager, 3);
    auto* results = spot<kolta::verdane::VDQuestResultsDialogSpot>(manager, "vd_quest_result_spot");
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->ok_button().is_visible());
    ASSERT_TRUE(results->frame());
    results->on_select_press({0, 0});
    manager.update(0.1f);
    EXPECT_EQ(screen_.next_pages, 2);
    manager.control()->next_page();
    manager.update(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager.control());
}

}  // namespace
