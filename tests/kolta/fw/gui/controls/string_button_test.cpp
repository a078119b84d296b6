#include "kolta/fw/gui/controls/string_button.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/log_channels.h"

namespace {

using kolta::fw::StringButton;

// Fonts by name: every name makes a box font of its own, recorded.
class NamedFonts : public kolta::fw::StringButtonFontLoader {
public:
    void load_normal_font(const std::string& name) override { get_button()->set_normal_font(make(name)); }
    void load_active_font(const std::string& name) override { get_button()->set_active_font(make(name)); }
    void load_disabled_font(const std::string& name) override { get_button()->set_disabled_font(make(name)); }

    std::map<std::string, std::shared_ptr<gui_test::BoxFont>> fonts;

private:
    std::shared_ptr<gui_test::BoxFont> make(const std::string& name) {
        if (name.empty()) return nullptr;
        auto& font = fonts[name];
        if (!font) font = std::make_shared<gui_test::BoxFont>();
        return font;
    }
};

Fw::MemoryImage* created(Fw::MemoryImage* image) {
    image->Create(100, 50);
    return image;
}

struct StringButtonTest : ::testing::Test {
    explicit StringButtonTest(const std::string& lang_xml = "<root/>") : databases(scratch, "<root/>", lang_xml) {
        root.set_dimensions({200, 200});
    }
    std::unique_ptr<StringButton> make(const std::string& path, const std::string& style) {
        return std::make_unique<StringButton>(root, path, style, loader);
    }
    gui_test::Scratch scratch{"string_button"};
    gui_test::PropertyDatabases databases;
    gui_test::Skins skins{scratch, "<root/>", "<root><ok label=\"Fine\"/></root>"};
    kolta::fw::Control root;
    std::shared_ptr<NamedFonts> loader = std::make_shared<NamedFonts>();
    Fw::MemoryImage target{nullptr};
    Fw::Graphics g{created(&target)};
};

struct StyledButton : StringButtonTest {
    StyledButton()
        : StringButtonTest("<root><styles><plain/><normal_only normal_font=\"body\" active_color=\"255; 0; 0\"/>"
                           "</styles><buttons><ok align=\"middle\" dimensions=\"60; 20\"/></buttons></root>") {}
};

TEST_F(StyledButton, AStyleWithOnlyANormalFontDrawsEveryStateInIt) {
    const auto button = make("root/buttons/ok", "root/styles/normal_only");
    button->set_text(L"OK");
    EXPECT_EQ(button->get_dimensions(), (kolta::math::Dimensions2<int>{60, 20}));
    kolta::fw::Input input;
    input.set_cursor_position({5, 5});
    button->process_event(kolta::fw::PositionEvent(input, 0, 0));
    ASSERT_EQ(button->get_state(), kolta::fw::BasicButton::active);
    button->on_draw(&g);
    ASSERT_EQ(loader->fonts.size(), 1u);
    const auto& calls = loader->fonts.at("body")->calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, L"OK");
    EXPECT_EQ(calls[0].color, Fw::Color(255, 0, 0)) << "the style's active colour";
    EXPECT_EQ(button->get_align(), "middle") << "stored though no alignment";
}

TEST_F(StyledButton, AStyleWithoutFontsDrawsNoTextAndTheButtonIsSilent) {
    const auto button = make("root/buttons/ok", "root/styles/plain");
    button->set_text(L"OK");
    std::vector<std::string> sounds;
    button->set_sound_handler([&](const std::string& name) { sounds.push_back(name); });
    kolta::fw::Input input;
    input.set_cursor_position({5, 5});
    button->process_event(kolta::fw::PositionEvent(input, 0, 0));
    button->process_event(kolta::fw::SelectPressEvent(input));
    button->on_draw(&g);
    EXPECT_TRUE(loader->fonts.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(button->get_sound(), "data/sounds/buttons/simple_button_%state%");
}

// Its caption not drawn for want of a font, the button says so once, by its path.
TEST_F(StyledButton, AStyleWithoutFontsTellsOfTheWordsItCannotDraw) {
    const auto button = make("root/buttons/ok", "root/styles/plain");
    button->set_text(L"OK");
    kolta::testing::CapturedLog log("string_button_without_font.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        root.draw_at(g, 0, 0);
        root.draw_at(g, 0, 0);
        log.stream().flush();
    }
    EXPECT_EQ(log.text(), "warning: Text without its font: root/buttons/ok\n");
}

TEST_F(StringButtonTest, ALabelIsReadAndATextKeyOrTextReplacesIt) {
    auto labelled = make("root/ok", "");
    EXPECT_EQ(labelled->get_text(), L"Fine");
    labelled->set_text_key("root/ok/@label");
    EXPECT_EQ(labelled->get_text(), L"Fine");
    labelled->set_text(L"a\\nb");
    EXPECT_EQ(labelled->get_text(), L"a\nb");
}

}  // namespace
