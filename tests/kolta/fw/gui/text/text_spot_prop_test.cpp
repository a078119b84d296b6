#include "kolta/fw/gui/text/text_spot_prop.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"
#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "platform/clipboard.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_wnd.h"
#include "resources/visual_holders_manager.h"

namespace {

using kolta::fw::TextSpotProp;

class NamedFonts : public kolta::fw::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
};

constexpr const char* kLook =
    "<root><label chars_per_time=\"2\" time_appear=\"0.1\" font=\"big\" align=\"center\" "
    "dimensions=\"300; 40\" position=\"5; 6\"/></root>";

struct TextSpotPropTest : ::testing::Test {
    TextSpotPropTest() {
        fonts->fonts["big"] = big;
        fonts->fonts["small"] = small;
    }

    std::unique_ptr<TextSpotProp> make(const std::string& text_path) {
        return std::make_unique<TextSpotProp>(nullptr, "root/label", text_path, kolta::fw::lang_property_manager_id,
                                              kolta::fw::lang_property_manager_id, fonts);
    }
    kolta::properties::Property* property(const std::string& name) {
        return databases.lang()->properties("root/label")->property(name);
    }

    gui_test::Scratch scratch{"text_spot_prop"};
    gui_test::PropertyDatabases databases{scratch, "<root/>", kLook};
    gui_test::Skins skins{scratch, "<root/>",
                          "<root><label text=\"abcdefghij\" empty=\"\" escaped=\"x\\ny\"/></root>"};
    std::shared_ptr<NamedFonts> fonts = std::make_shared<NamedFonts>();
    std::shared_ptr<gui_test::BoxFont> big = std::make_shared<gui_test::BoxFont>(12, 24, 18);
    std::shared_ptr<gui_test::BoxFont> small = std::make_shared<gui_test::BoxFont>();
};

TEST_F(TextSpotPropTest, TheRevealRunsFromTheFirstUpdate) {
    auto prop = make("root/label/@text");
    kolta::fw::TextSpot& spot = *prop->spot();
    // The text is loaded after the reveal restarted: all of it shows until the first update.
    EXPECT_EQ(spot.get_visible_chars(), 10);
    prop->update(0.25f);
    EXPECT_EQ(spot.get_visible_chars(), 4);
    EXPECT_EQ(spot.get_appearing_chars(), 2);
    EXPECT_NEAR(spot.get_appearing_factor(), 0.5f, 1e-4f);
    EXPECT_FALSE(prop->is_typewriter_finished());
    prop->update(0.3f);
    EXPECT_TRUE(prop->is_typewriter_finished());

    // time_appear 0 stops it; the text stays as last revealed until a new text comes.
    prop->restart_typewriter();
    prop->update(0.15f);
    property("time_appear")->set_value("0");
    prop->update(1);
    EXPECT_EQ(spot.get_visible_chars(), 2);
    spot.set_text(L"new text");
    EXPECT_EQ(spot.get_visible_chars(), 8);
}

TEST_F(TextSpotPropTest, LookPropertiesReachTheSpot) {
    auto prop = make("root/label/@text");
    kolta::fw::TextSpot& spot = *prop->spot();
    EXPECT_EQ(spot.get_font(), big);
    EXPECT_EQ(spot.get_align(), 1);
    EXPECT_EQ(spot.get_rect().left, 5);
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(300, 40));

    struct Case {
        const char* name;
        const char* value;
        int align;
        int hor;
        int ver;
    };
    const Case cases[] = {
        {"align", "right", 2, 0, 0},          {"align", "middle", 2, 0, 0},
        {"rect_alignment_hor", "center", 2, 1, 0}, {"rect_alignment_ver", "bottom", 2, 1, 2},
        {"rect_alignment_ver", "left", 2, 1, 2},
    };
    for (const Case& c : cases) {
        property(c.name)->set_value(c.value);
        EXPECT_EQ(spot.get_align(), c.align) << c.name << "=" << c.value;
        EXPECT_EQ(spot.get_rect_alignment_hor(), c.hor) << c.name << "=" << c.value;
        EXPECT_EQ(spot.get_rect_alignment_ver(), c.ver) << c.name << "=" << c.value;
    }
    property("font")->set_value("small");
    EXPECT_EQ(spot.get_font(), small);
    property("font")->set_value("no such font");
    EXPECT_EQ(spot.get_font(), small) << "an unknown font keeps the one before";
    property("color")->set_value("10; 20; 30");
    EXPECT_EQ(spot.get_color(), Fw::Color(10, 20, 30, 255));

    // A missing skin text is created empty.
    auto other = make("root/label/fresh");
    EXPECT_TRUE(skins.main().exists("root/label/fresh"));
    EXPECT_EQ(other->spot()->get_text(), L"");
}

TEST_F(TextSpotPropTest, TypingIntoAnEmptyTextInDesignMode) {
    gui_test::TextEditing editing;
    kolta::fw::FwVisualHoldersManager manager;
    kolta::fw::FwVisualHoldersManager::set_instance(&manager);
    manager.set_key_state([](int) { return false; });
    {
        auto prop = make("root/label/@empty");
        // A right click on the spot's rectangle selects it for editing.
        manager.mouse_down(10, 10, 1);
        EXPECT_TRUE(prop->is_editing());
        manager.key_char('a');
        EXPECT_EQ(skins.main().get_text("root/label/@empty"), L"a_");
        EXPECT_EQ(prop->spot()->get_text(), L"a_");
        // A right click beside it ends the editing.
        manager.mouse_down(700, 500, 1);
        EXPECT_EQ(skins.main().get_text("root/label/@empty"), L"a");
        EXPECT_EQ(prop->get_cursor(), -1);

        // Destroyed while editing: the mark leaves the skin text.
        manager.mouse_down(10, 10, 1);
        EXPECT_EQ(skins.main().get_text("root/label/@empty"), L"a_");
    }
    EXPECT_EQ(skins.main().get_text("root/label/@empty"), L"a");
    EXPECT_TRUE(manager.selected_holders().empty());
    EXPECT_TRUE(manager.holders().empty());
    kolta::fw::property_wnd().clear_selection();
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

TEST_F(TextSpotPropTest, EditingKeysUndoAndRedo) {
    auto prop = make("root/label/@escaped");
    auto editor = prop->editor();
    const auto text = [&] { return skins.main().get_text("root/label/@escaped"); };
    editor->on_selected(nullptr);
    EXPECT_EQ(text(), L"x\\ny_");
    constexpr int kBack = 0x08, kLeft = 0x25, kRight = 0x27, kHome = 0x24, kEnd = 0x23, kDelete = 0x2E;
    editor->on_key_down(nullptr, kLeft);
    EXPECT_EQ(text(), L"x\\n_y");
    editor->on_key_down(nullptr, kLeft);
    EXPECT_EQ(text(), L"x_\\ny") << "a written line break is stepped over whole";
    editor->on_key_down(nullptr, kRight);
    EXPECT_EQ(text(), L"x\\n_y");
    editor->on_key_down(nullptr, kBack);
    EXPECT_EQ(text(), L"x_y");
    editor->on_key_down(nullptr, kHome);
    editor->on_key_down(nullptr, kDelete);
    EXPECT_EQ(text(), L"_y");
    editor->on_key_down(nullptr, kEnd);
    editor->on_key_down(nullptr, kDelete);
    EXPECT_EQ(text(), L"y_") << "nothing after the mark to delete";

    editor->ctrl_held = true;
    editor->on_key_down(nullptr, 'Z');
    EXPECT_EQ(text(), L"xy_");
    editor->on_key_down(nullptr, 'Z');
    EXPECT_EQ(text(), L"x\\ny_");
    // Redo brings back the text the undo replaced.
    editor->shift_held = true;
    editor->on_key_down(nullptr, 'Z');
    EXPECT_EQ(text(), L"xy_");
    editor->shift_held = false;

    platform::set_clipboard_text("\xC3\xA9t\xC3\xA9");
    editor->on_key_down(nullptr, 'V');
    EXPECT_EQ(text(), L"xy\u00E9t\u00E9_");
    editor->on_key_char(nullptr, 'q');
    EXPECT_EQ(text(), L"xy\u00E9t\u00E9_") << "typing with Ctrl held inserts nothing";
    editor->ctrl_held = false;
    editor->on_deselected(nullptr);
    EXPECT_EQ(text(), L"xy\u00E9t\u00E9");
    platform::set_clipboard_text("");
}

TEST(UndoRedo, RedoGivesBackTheTextTheUndoReplaced) {
    TextSpotProp::UndoRedo history;
    history.push(L"");
    EXPECT_EQ(history.undo(L"a"), L"");
    EXPECT_EQ(history.redo(L""), L"a");
    EXPECT_EQ(history.undo(L"a"), L"");
    history.push(L"b");
    EXPECT_FALSE(history.can_redo()) << "a new edit empties the redo stack";
}

}  // namespace
