#include "kolta/fw/gui/skins/font_loaders.h"

#include <gtest/gtest.h>

#include <map>

#include "kolta/fw/gui/fakes.h"
#include "properties/value_selecters.h"

namespace {

using kolta::fw::FontLookup;

TEST(UniversalFontLoader, KeepsTheLastResolvedNameAndRetriesFailures) {
    auto by_id = std::make_shared<gui_test::BoxFont>();
    auto by_path = std::make_shared<gui_test::BoxFont>();
    std::map<std::string, int> asked;
    FontLookup lookup;
    lookup.by_id = [&](const std::string& name) -> std::shared_ptr<Fw::Font> {
        ++asked["id " + name];
        return name == "title" ? by_id : nullptr;
    };
    lookup.by_path = [&](const std::string& name) -> std::shared_ptr<Fw::Font> {
        ++asked["path " + name];
        return name == "fonts/body.txt" ? by_path : nullptr;
    };
    auto loader = kolta::fw::create_universal_font_loader(lookup);

    EXPECT_EQ(loader->load("title"), by_id);
    EXPECT_EQ(loader->load("title"), by_id);
    EXPECT_EQ(asked["id title"], 1);
    EXPECT_EQ(loader->load("fonts/body.txt"), by_path);
    EXPECT_EQ(loader->load("title"), by_id);
    EXPECT_EQ(asked["id title"], 2) << "alternating names look up every time";
    EXPECT_EQ(asked["path title"], 0);

    EXPECT_EQ(loader->load("missing"), nullptr);
    EXPECT_EQ(loader->load("missing"), nullptr);
    EXPECT_EQ(asked["id missing"], 2);
    EXPECT_EQ(asked["path missing"], 2);
}

TEST(AlignmentWords, SelectersListTheWordsInValueOrder) {
    const auto hor = kolta::fw::create_rect_hor_alignment_selecter();
    const auto ver = kolta::fw::create_rect_ver_alignment_selecter();
    ASSERT_EQ(hor->item_count(), 3);
    ASSERT_EQ(ver->item_count(), 3);
    const char* hor_words[] = {"left", "center", "right"};
    const char* ver_words[] = {"top", "center", "bottom"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(hor->item(i), hor_words[i]);
        EXPECT_STREQ(ver->item(i), ver_words[i]);
        int value = -1;
        EXPECT_TRUE(kolta::fw::parse_hor_alignment(hor_words[i], value));
        EXPECT_EQ(value, i);
        EXPECT_TRUE(kolta::fw::parse_ver_alignment(ver_words[i], value));
        EXPECT_EQ(value, i);
    }
    EXPECT_EQ(hor->item(3), nullptr);
    EXPECT_EQ(ver->item(-1), nullptr);
    int value = 7;
    EXPECT_FALSE(kolta::fw::parse_ver_alignment("left", value));
    EXPECT_EQ(value, 7);
}

}  // namespace
