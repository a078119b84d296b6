#include "kolta/fw/gui/control_property_holders.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw::SkinTextPropertyValueSelecter;

struct SkinTextSelecter : ::testing::Test {
    gui_test::Scratch scratch{"selecter"};
    gui_test::Skins skins{scratch, "<root/>", "<root><hint>One line</hint></root>"};
    std::wstring received;
    std::shared_ptr<SkinTextPropertyValueSelecter> selecter =
        SkinTextPropertyValueSelecter::create([this](const std::wstring& text) { received = text; });
};

TEST_F(SkinTextSelecter, ShowsTheTextOfThePath) {
    EXPECT_EQ(selecter->text_of("root/hint"), "One line");
    EXPECT_EQ(selecter->text_of("root/none"), "root/none");
}

TEST_F(SkinTextSelecter, AnEnteredTwoLineTextIsStoredWithBackslashN) {
    selecter->apply_text("root/hint", "First\r\nSecond", false);
    EXPECT_EQ(received, L"First\\nSecond");
    EXPECT_EQ(skins.main().get_text("root/hint"), L"First\\nSecond");
    EXPECT_NE(scratch.read("en.xml").find("First\\nSecond"), std::string::npos);
}

TEST_F(SkinTextSelecter, WithTheFlagTheSkinIsUntouchedButTheCallbackHears) {
    const std::string before = scratch.read("en.xml");
    selecter->apply_text("root/hint", "Other", true);
    EXPECT_EQ(received, L"Other");
    EXPECT_EQ(skins.main().get_text("root/hint"), L"One line");
    EXPECT_EQ(scratch.read("en.xml"), before);
}

}  // namespace
