#include "kolta/fw/dialogs/dialog_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/fw/dialogs/default_dialog.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"
#include "kolta/fw/dialogs/dialog_page_image_spot.h"
#include "kolta/fw/dialogs/dialog_page_text_spot.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/io/ptr_io.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_holder.h"
#include "resources/visual_holders_manager.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogManager;
using kolta::fw_game::gui::DialogPageChangeableSpots;

constexpr const char* kTwoDialogs = R"(<a pages_count="2" deny_skip="0"/><b pages_count="3" deny_skip="0"/>)";

class DialogManagerTest : public ::testing::Test {
protected:
    DialogManagerTest() { dialogs_test::register_fakes(); }

    DialogManager make_manager() {
        return DialogManager([this] { ++begun; }, dialogs_test::names_as_actions(), nullptr, false);
    }
    std::string saved(const DialogManager& manager) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out << manager;
        return buffer.str();
    }
    bool load(DialogManager& manager, const std::string& bytes) {
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in >> manager;
        return in.ok();
    }

    int begun = 0;
    gui_test::RecordingStatistics statistics;
    std::shared_ptr<dialogs_test::Resources> resources = std::make_shared<dialogs_test::Resources>();
};

TEST_F(DialogManagerTest, DialogsShowInPushOrderTheNextStartingInTheUpdateThatEndsTheFirst) {
    Databases db(kTwoDialogs);
    DialogManager manager = make_manager();
    manager.update(0);
    EXPECT_FALSE(manager.control());
    manager.push_dialog(resources, nullptr, "root/a", kDialogs, nullptr);
    manager.push_dialog(resources, nullptr, "root/b", kDialogs, nullptr);
    manager.update(0);
    ASSERT_TRUE(manager.control());
    EXPECT_EQ(manager.control()->dialog_path(), "root/a");
    EXPECT_EQ(begun, 1);
    manager.control()->next_page();
    manager.control()->next_page();
    EXPECT_TRUE(manager.is_end_requested());
    manager.update(0);
    ASSERT_TRUE(manager.control());
    EXPECT_EQ(manager.control()->dialog_path(), "root/b");
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(statistics.posted, (std::vector<std::string>{"dialog&base=root/a&action=begin",
                                                            "dialog&base=root/b&action=begin",
                                                            "dialog&base=root/a&action=end"}));
}

TEST_F(DialogManagerTest, ChangeableSpotsReplaceNamedSpotsAndSilenceTheStatistics) {
    Databases db(R"(<a pages_count="2"><page_1 spots="image; color"/><page_2 spots="image_2"/></a>)");
    DialogManager manager = make_manager();
    DialogPageChangeableSpots spots;
    spots.set_image("image", "sun");
    spots.set_image("color", "moon");
    manager.push_dialog(resources, nullptr, "root/a", kDialogs, &spots);
    manager.update(0);
    const auto& page = *manager.control()->pages().front();
    auto* image = dynamic_cast<kolta::fw_game::gui::DialogPageImageSpot*>(page.spot("image").get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image(), "sun");
    manager.control()->next_page();
    manager.control()->next_page();
    manager.update(0);
    manager.push_text_dialog(resources, "root/a", kDialogs, "texts/hello");
    EXPECT_TRUE(statistics.posted.empty());
    EXPECT_EQ(manager.pushed_dialogs().back().changeable_spots.baloons.at("baloon"), "texts/hello");
    EXPECT_EQ(manager.pushed_dialogs().back().changeable_spots.texts.at("text"), "texts/hello");
}

TEST_F(DialogManagerTest, ATextDialogsTextGoesToTheBalloonAndTextSpotsOfItsNamesOnEveryPage) {
    Databases db(R"(<a pages_count="2"><page_1 spots="baloon; text; image"/><page_2 spots="text; baloon_2"/></a>)");
    DialogManager manager = make_manager();
    manager.push_text_dialog(resources, "root/a", kDialogs, "texts/hello");
    manager.update(0);
    const auto& pages = manager.control()->pages();
    auto* balloon = dynamic_cast<kolta::fw_game::gui::DialogPageBaloonSpot*>(pages.front()->spot("baloon").get());
    auto* text = dynamic_cast<kolta::fw_game::gui::DialogPageTextSpot*>(pages.front()->spot("text").get());
    ASSERT_TRUE(balloon && text);
    EXPECT_EQ(balloon->text_key(), "texts/hello");
    EXPECT_EQ(text->text_key(), "texts/hello");
    auto* later = dynamic_cast<kolta::fw_game::gui::DialogPageTextSpot*>(pages.back()->spot("text").get());
    ASSERT_TRUE(later);
    EXPECT_EQ(later->text_key(), "texts/hello");
    auto* other = dynamic_cast<kolta::fw_game::gui::DialogPageBaloonSpot*>(pages.back()->spot("baloon_2").get());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->text_key(), "");
}

TEST_F(DialogManagerTest, ASavedGameResumesTheCurrentDialogAtItsPageBeforeTheQueue) {
    Databases db(kTwoDialogs);
    auto dispatcher = std::make_shared<dialogs_test::Dispatcher>();
    DialogManager manager = make_manager();
    manager.push_dialog(resources, dispatcher, "root/b", kDialogs, nullptr);
    manager.push_dialog(resources, dispatcher, "root/a", kDialogs, nullptr);
    manager.update(0);
    manager.control()->next_page();
    manager.control()->next_page();
    const std::string bytes = saved(manager);

    DialogManager restored = make_manager();
    ASSERT_TRUE(load(restored, bytes));
    ASSERT_EQ(restored.pushed_dialogs().size(), 2u);
    const auto& first = restored.pushed_dialogs().front();
    EXPECT_EQ(first.path, "root/b");
    EXPECT_EQ(first.start_page, 2);
    // One dispatcher shared by two requests comes back as one object.
    EXPECT_EQ(first.action_dispatcher, restored.pushed_dialogs().back().action_dispatcher);
    EXPECT_NE(first.resources, nullptr);
    restored.update(0);
    ASSERT_TRUE(restored.control());
    EXPECT_EQ(restored.control()->dialog_path(), "root/b");
    ASSERT_EQ(restored.control()->pages().size(), 1u);
    EXPECT_EQ(restored.control()->pages().front()->path(), "root/b/page_3");
}

TEST_F(DialogManagerTest, SavedBytesFollowTheLayoutAndVersionZeroRequestsLoad) {
    Databases db(kTwoDialogs);
    DialogManager manager = make_manager();
    DialogPageChangeableSpots spots;
    spots.set_text("t", "v");
    manager.push_dialog(nullptr, nullptr, "root/a", kDialogs, &spots);
    const std::string bytes = saved(manager);

    std::stringbuf expected_buffer;
    {
        kolta::io::OStream out(&expected_buffer);
        out << uint32_t{0} << uint32_t{1} << uint32_t{1};
        out << std::shared_ptr<kolta::fw_game::gui::DialogResources>();
        out << std::shared_ptr<kolta::fw_game::gui::DialogPageActionDispatcher>();
        kolta::io::write_string(out, "root/a");
        kolta::io::write_string(out, kDialogs);
        out << uint32_t{0} << uint32_t{0} << uint32_t{1};
        kolta::io::write_string(out, "t");
        kolta::io::write_string(out, "v");
        out << uint32_t{0} << int32_t{0};
        kolta::io::write_byte(out, uint8_t{0});
    }
    EXPECT_EQ(bytes, expected_buffer.str());

    std::stringbuf old_buffer;
    {
        kolta::io::OStream out(&old_buffer);
        out << uint32_t{3} << uint32_t{0xFFFFFFFE} << uint32_t{1} << uint32_t{0};
        out << std::shared_ptr<kolta::fw_game::gui::DialogResources>();
        out << std::shared_ptr<kolta::fw_game::gui::DialogPageActionDispatcher>();
        kolta::io::write_string(out, "root/a");
        kolta::io::write_string(out, kDialogs);
        kolta::io::write_string(out, "dropped");
        out << int32_t{1};
        kolta::io::write_byte(out, uint8_t{0});
    }
    DialogManager restored = make_manager();
    ASSERT_TRUE(load(restored, old_buffer.str()));
    ASSERT_EQ(restored.pushed_dialogs().size(), 1u);
    EXPECT_TRUE(restored.pushed_dialogs().front().changeable_spots.is_empty());
    EXPECT_EQ(restored.pushed_dialogs().front().start_page, 1);
}

TEST_F(DialogManagerTest, ADamagedSaveLeavesTheManagerEmpty) {
    Databases db(kTwoDialogs);
    DialogManager manager = make_manager();
    manager.push_dialog(resources, nullptr, "root/a", kDialogs, nullptr);
    manager.push_dialog(resources, nullptr, "root/b", kDialogs, nullptr);
    const std::string bytes = saved(manager);
    const std::string huge_count = std::string("\0\0\0\0\xF0\xFF\xFF\x7F", 8);
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), huge_count, std::string("\0\0", 2)}) {
        DialogManager target = make_manager();
        target.push_dialog(resources, nullptr, "root/a", kDialogs, nullptr);
        target.update(0);
        EXPECT_FALSE(load(target, damaged));
        EXPECT_TRUE(target.pushed_dialogs().empty());
        EXPECT_FALSE(target.control());
        EXPECT_FALSE(target.current_dialog());
    }
}

TEST_F(DialogManagerTest, ARequestNamingNoDatabaseIsDroppedAndTheNextStarts) {
    Databases db(kTwoDialogs);
    DialogManager manager = make_manager();
    manager.push_dialog(resources, nullptr, "root/a", "nowhere", nullptr);
    manager.push_dialog(resources, nullptr, "root/b", kDialogs, nullptr);
    manager.update(0);
    ASSERT_TRUE(manager.control());
    EXPECT_EQ(manager.control()->dialog_path(), "root/b");
}

TEST_F(DialogManagerTest, WhileTheDesignOverlayIsShownTheDialogStandsStill) {
    Databases db(R"(<a pages_count="2"><page_1 duration="1"/></a>)");
    kolta::fw::FwVisualHoldersManager overlay;
    kolta::fw::FwVisualHoldersManager::set_instance(&overlay);
    DialogManager manager = make_manager();
    manager.push_dialog(resources, nullptr, "root/a", kDialogs, nullptr);
    overlay.activate();
    manager.update(2);
    manager.update(2);
    ASSERT_TRUE(manager.control());
    EXPECT_EQ(manager.control()->current_page(), 0);
    overlay.deactivate();
    manager.update(2);
    manager.update(0);
    EXPECT_EQ(manager.control()->current_page(), 1);
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

}  // namespace

namespace {

TEST(DialogManagerDefaultDialog, InDesignModeADialogWithoutNodesIsMadeFromTheTemplate) {
    dialogs_test::register_fakes();
    Databases db(R"(<a pages_count="2" deny_skip="0"/>)");
    {
        kolta::properties::PropertyHolder model(kolta::fw::common_property_manager(),
                                                kolta::fw_game::gui::kDefaultDialogPath);
        model.value("pages_count", "3");
        model.value("deny_skip", "0");
    }
    auto resources = std::make_shared<dialogs_test::Resources>();
    DialogManager plain(nullptr, dialogs_test::names_as_actions(), nullptr, false);
    plain.push_dialog(resources, nullptr, "root/other", kDialogs, nullptr);
    plain.update(0);
    // Outside design mode the dialog's own reading makes its node, not the template.
    const kolta::properties::Properties* other = db.dialogs()->properties("root/other");
    const kolta::properties::Property* other_pages = other ? other->property("pages_count") : nullptr;
    EXPECT_TRUE(!other_pages || other_pages->value() != "3");

    DialogManager design(nullptr, dialogs_test::names_as_actions(), nullptr, true);
    design.push_dialog(resources, nullptr, "root/fresh", kDialogs, nullptr);
    design.update(0);
    ASSERT_NE(db.dialogs()->properties("root/fresh"), nullptr);
    EXPECT_EQ(db.dialogs()->properties("root/fresh")->property("pages_count")->value(), "3");
    ASSERT_TRUE(design.control());
    EXPECT_EQ(design.control()->dialog_path(), "root/fresh");
    // A dialog that has its nodes keeps them.
    design.clear();
    design.push_dialog(resources, nullptr, "root/a", kDialogs, nullptr);
    design.update(0);
    EXPECT_EQ(db.dialogs()->properties("root/a")->property("pages_count")->value(), "2");
}

}  // namespace
