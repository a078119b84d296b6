#include "kolta/fw/gui/skins/skin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/log_channels.h"
#include "kolta/text_params.h"

namespace {

using gui_test::Scratch;
using gui_test::Skins;

const char* const kLanguageFile =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<root>\n"
    "  <delimiter>first</delimiter>\n"
    "  <delimiter>second</delimiter>\n"
    "  <greet name=\"  hi  \">  hello  </greet>\n"
    "  <count>%n% of %total% (%n%)</count>\n"
    "</root>\n";

// Turns "debug/@create_path_in_language_xml" on for one test.
struct CreateMissingTexts
    : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_create_path_in_language_xml)> {
    CreateMissingTexts()
        : ConfigSwitch("debug/@create_path_in_language_xml",
                       kolta::fw::settings::config_keys().debug_create_path_in_language_xml) {}
};

struct SkinTexts : ::testing::Test {
    Scratch scratch{"texts"};
    Skins skins{scratch, "<root/>", kLanguageFile};
    kolta::fw::Skin& skin = skins.main();
};

TEST_F(SkinTexts, TheFirstSiblingWinsAndElementTextsAreTrimmed) {
    EXPECT_EQ(skin.get_text("root/delimiter"), L"first");
    EXPECT_EQ(skin.get_text("root/greet"), L"hello");
    EXPECT_EQ(skin.get_text("root/greet/@name"), L"  hi  ");
    EXPECT_TRUE(skin.exists("root/greet/@name"));
    EXPECT_FALSE(skin.exists("root/greet/@other"));
}

TEST_F(SkinTexts, PlaceholdersAreReplacedInFoundTextsOnly) {
    kolta::TextParams params;
    params.set(L"%n%", 3);
    params.set(L"%total%", L"%n%");
    // Keys apply in order, so "%total%" brings back a placeholder applied before it.
    EXPECT_EQ(skin.get_text_replaced("root/count", params), L"3 of %n% (3)");
    EXPECT_EQ(skin.get_text_replaced("root/missing/%n%", params), L"root/missing/%n%");
}

// The player would see the path: the log names each missing text once, and no found one.
TEST_F(SkinTexts, AMissingTextShowsItsPathLeavesTheTreeAndIsLoggedOnce) {
    kolta::testing::CapturedLog log("skin_missing_texts.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        EXPECT_EQ(skin.get_text("root/missing"), L"root/missing");
        EXPECT_EQ(skin.get_text("root/greet/@missing"), L"root/greet/@missing");
        EXPECT_EQ(skin.get_text("root/missing"), L"root/missing");
        EXPECT_EQ(skin.get_text("root/greet"), L"hello");
        log.stream().flush();
    }
    EXPECT_FALSE(skin.exists("root/missing"));
    EXPECT_FALSE(skin.exists("root/greet/@missing"));
    EXPECT_EQ(log.text(),
              "warning: Skin text not found: root/missing\n"
              "warning: Skin text not found: root/greet/@missing\n");
}

TEST_F(SkinTexts, MissingTextsAreCreatedWhenTheConfigurationAsks) {
    CreateMissingTexts create;
    EXPECT_EQ(skin.get_text("root/new/@caption"), L"caption");
    EXPECT_EQ(skin.get_text("root/new/element"), L"");
    EXPECT_TRUE(skin.exists("root/new/element"));
    EXPECT_EQ(skin.get_text("root/new/@caption"), L"caption");
}

TEST_F(SkinTexts, SetTextAndRemove) {
    skin.set_text("root/delimiter", L"changed");
    EXPECT_EQ(skin.get_text("root/delimiter"), L"changed");
    skin.set_text("root/a/b/@c", L"");
    EXPECT_EQ(skin.get_text("root/a/b/@c"), L"c");
    skin.set_text("root/a/b/@c", L"value");
    EXPECT_EQ(skin.get_text("root/a/b/@c"), L"value");
    skin.set_text("root/a/b/@", L"x");
    skin.set_text("", L"x");
    skin.remove("root/a/b/@c");
    EXPECT_FALSE(skin.exists("root/a/b/@c"));
    EXPECT_TRUE(skin.exists("root/a/b"));
    skin.set_text("root/a/b/@d", L"1");
    skin.remove_attribute("root/a/b", "d");
    EXPECT_FALSE(skin.exists("root/a/b/@d"));
    skin.remove("root/a");
    EXPECT_FALSE(skin.exists("root/a/b"));
}

TEST_F(SkinTexts, SaveWritesTheTreeBack) {
    skin.set_text("root/delimiter", L"saved");
    ASSERT_TRUE(skin.save());
    const std::string written = scratch.read("en.xml");
    EXPECT_EQ(written.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(written.find("<delimiter>saved</delimiter>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(scratch / "en.xml.tmp"));
}

// The texts may come from a pak while their folder beside the program was never made: the
// designer's edits are saved all the same.
TEST(SkinSave, TheLanguageFilesFolderIsMadeWhenItIsMissing) {
    Scratch scratch("missing_folder");
    kolta::fw::set_language("en");
    kolta::fw::set_resource_list(std::string());
    kolta::fw::set_skin_file(scratch.write("skin_en.xml", "<root/>"));
    kolta::fw::set_language_file(scratch.write("xml/en/en.xml", kLanguageFile));
    kolta::fw::set_common_skin_file(std::string());
    kolta::fw::create_skin(nullptr);
    std::filesystem::remove_all(scratch / "xml");
    kolta::fw::skin()->set_text("root/delimiter", L"kept");
    EXPECT_TRUE(kolta::fw::skin()->save());
    EXPECT_NE(scratch.read("xml/en/en.xml").find("<delimiter>kept</delimiter>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(scratch / "xml/en/en.xml.tmp"));
    kolta::fw::destroy_skin();
}

TEST_F(SkinTexts, AReadOnlySkinLeavesTheFile) {
    const std::string before = scratch.read("en.xml");
    skin.set_read_only();
    skin.set_text("root/delimiter", L"never");
    EXPECT_TRUE(skin.save());
    EXPECT_EQ(scratch.read("en.xml"), before);
}

TEST_F(SkinTexts, AFailedSaveKeepsTheFileAndSaysSo) {
    const std::string before = scratch.read("en.xml");
    std::filesystem::create_directories(scratch / "en.xml.tmp");
    skin.set_text("root/delimiter", L"lost");
    EXPECT_FALSE(skin.save());
    EXPECT_EQ(scratch.read("en.xml"), before);
}

TEST(SkinModule, SkinsAreMadeReplacedAndDestroyed) {
    Scratch scratch("module");
    EXPECT_EQ(kolta::fw::skin(), nullptr);
    {
        Skins skins(scratch, "<root><a v=\"1\"/></root>", kLanguageFile, "<root><c v=\"2\"/></root>");
        kolta::fw::Skin* first = kolta::fw::skin();
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->is_common());
        EXPECT_TRUE(kolta::fw::common_skin()->is_common());
        EXPECT_EQ(first->value("root/a", "v", ""), "1");
        EXPECT_EQ(kolta::fw::common_skin()->value("root/c", "v", ""), "2");
        EXPECT_EQ(kolta::fw::common_skin()->get_text("root/delimiter"), L"root/delimiter");
        EXPECT_EQ(first->language(), "en");
        EXPECT_EQ(first->language_file(), scratch / "en.xml");
        kolta::fw::create_skin(nullptr);
        EXPECT_NE(kolta::fw::skin(), nullptr);
    }
    EXPECT_EQ(kolta::fw::skin(), nullptr);
    EXPECT_EQ(kolta::fw::common_skin(), nullptr);
    kolta::fw::set_screen_dimensions(1024, 768);
    EXPECT_EQ(kolta::fw::screen_dimensions(), kolta::math::Dimensions2<int>(1024, 768));
    EXPECT_EQ(kolta::fw::data_folder(), "data/");
}

TEST(SkinModule, TextsOfTheMainSkinWithAndWithoutOne) {
    kolta::TextParams params;
    params.set(L"%n%", 3);
    params.set(L"%total%", 5);
    struct Case {
        const char* path;
        const wchar_t *text, *replaced, *or_path;
    };
    const Case with_skin[] = {
        {"root/greet", L"hello", L"hello", L"hello"},
        {"root/count", L"%n% of %total% (%n%)", L"3 of 5 (3)", L"%n% of %total% (%n%)"},
        {"root/missing", L"root/missing", L"root/missing", L"root/missing"},
    };
    const Case without_skin[] = {
        {"root/greet", L"", L"", L"root/greet"},
        {"root/count", L"", L"", L"root/count"},
        {"", L"", L"", L""},
        // A path in the game's code page reads as the skin reads a missing text's path.
        {"root/\xC0", L"", L"", L"root/\x0410"},
    };
    Scratch scratch("module_texts");
    {
        Skins skins(scratch, "<root/>", kLanguageFile);
        for (const auto& c : with_skin) {
            EXPECT_EQ(kolta::fw::skin_text(c.path), c.text) << c.path;
            EXPECT_EQ(kolta::fw::skin_text(c.path, params), c.replaced) << c.path;
            EXPECT_EQ(kolta::fw::skin_text_or_path(c.path), c.or_path) << c.path;
        }
    }
    ASSERT_EQ(kolta::fw::skin(), nullptr);
    for (const auto& c : without_skin) {
        EXPECT_EQ(kolta::fw::skin_text(c.path), c.text) << c.path;
        EXPECT_EQ(kolta::fw::skin_text(c.path, params), c.replaced) << c.path;
        EXPECT_EQ(kolta::fw::skin_text_or_path(c.path), c.or_path) << c.path;
    }
}

TEST(SkinModule, AMalformedLanguageFileMakesNoSkin) {
    Scratch scratch("malformed");
    kolta::fw::set_language_file(scratch.write("bad.xml", "<root><a></root>"));
    kolta::fw::set_skin_file(std::string());
    EXPECT_THROW(kolta::fw::create_skin(nullptr), std::runtime_error);
    EXPECT_EQ(kolta::fw::skin(), nullptr);
    kolta::fw::set_language_file(std::string());
}

}  // namespace
