#include "verdane/game/app/vd_resource_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

using kolta::verdane::image_or_none;
using kolta::verdane::normalize_resource_name;
using kolta::verdane::VDResourceManager;

TEST(VDResourceManager, NamesAreNormalised) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"data/cursors/normal", "data/cursors/normal"},
        {"  Data\\Cursors\\Normal  ", "data/cursors/normal"},
        {"data//cursors\\\\normal", "data/cursors/normal"},
        {"data\\/cursors/\\normal", "data/cursors/normal"},
        {"\t\n", ""},
        {"", ""},
        {"a b", "a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_resource_name(c.name), c.expected) << c.name;
}

struct Files {
    std::vector<std::string> asked_images, asked_fonts, queued;
    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::vector<std::string>> folders;
    std::vector<std::string> good_fonts;
    int anim_count = 1;
    int scans = 0;

    VDResourceManager::Backend backend() {
        VDResourceManager::Backend b;
        b.image = [this](const std::string& path) -> std::shared_ptr<Fw::Image> {
            asked_images.push_back(path);
            auto found = images.find(path);
            return found == images.end() ? nullptr : found->second;
        };
        b.font = [this](const std::string& path) -> std::shared_ptr<Fw::Font> {
            asked_fonts.push_back(path);
            for (const auto& good : good_fonts)
                if (good == path) return std::shared_ptr<Fw::Font>(reinterpret_cast<Fw::Font*>(this), [](Fw::Font*) {});
            return nullptr;
        };
        b.animation = [](const std::string&) { return nullptr; };
        b.find_files = [this](const std::string& pattern) {
            ++scans;
            return folders[pattern];
        };
        b.loading_anim_count = [this] { return anim_count; };
        b.queue_loading_animation = [this](const std::string& path) { queued.push_back(path); };
        return b;
    }
};

TEST(VDResourceManager, AnImageNameWithBackslashesCapitalsAndBlanksFindsTheNormalisedImage) {
    Files files;
    auto image = std::make_shared<Fw::MemoryImage>();
    files.images["data/cursors/normal"] = image;
    VDResourceManager manager(files.backend());
    EXPECT_EQ(manager.image(" Data\\Cursors\\NORMAL "), image);
    EXPECT_EQ(manager.image_loader().load("data//cursors/normal"), image);
    EXPECT_EQ(manager.image("   "), nullptr);
    EXPECT_EQ(files.asked_images.size(), 2u);  // an empty name asks nothing
}

TEST(VDResourceManager, ImageOrNoneAnswersNullWithoutAManagerOrAPicture) {
    Files files;
    auto image = std::make_shared<Fw::MemoryImage>();
    files.images["data/perks/rang_star"] = image;
    auto manager = std::make_shared<VDResourceManager>(files.backend());
    EXPECT_EQ(image_or_none(manager, "Data\\Perks\\rang_star"), image);
    EXPECT_EQ(image_or_none(manager, "data/perks/no_such_star"), nullptr);
    EXPECT_EQ(image_or_none(manager, ""), nullptr);
    EXPECT_EQ(image_or_none(nullptr, "data/perks/rang_star"), nullptr);
    EXPECT_EQ(files.asked_images, (std::vector<std::string>{"data/perks/rang_star", "data/perks/no_such_star"}));
    // The game's own manager, with no skin and no such file.
    EXPECT_EQ(image_or_none("data/no_such_folder/no_such_picture"), nullptr);
    EXPECT_EQ(image_or_none(""), nullptr);
}

// A screen that shows without one of its pictures or animations is seen in the log: each
// missing path is named once, a found one and an empty name never.
TEST(VDResourceManager, AMissingPictureOrAnimationIsLoggedOnceByItsPath) {
    Files files;
    files.images["data/main_menu/title"] = std::make_shared<Fw::MemoryImage>();
    VDResourceManager manager(files.backend());
    kolta::testing::CapturedLog log("vd_resource_manager_missing.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        EXPECT_EQ(manager.image("Data\\Options\\Thumb"), nullptr);
        EXPECT_EQ(manager.image("data/options/thumb"), nullptr);
        EXPECT_EQ(manager.image("highscores", "data/options/thumb"), nullptr);
        EXPECT_NE(manager.image("data/main_menu/title"), nullptr);
        EXPECT_EQ(manager.image(""), nullptr);
        EXPECT_EQ(manager.animation("data/trophy_room_a3d/trophyroom.a3d"), nullptr);
        EXPECT_EQ(manager.animation_loader().load("data/trophy_room_a3d/trophyroom.a3d"), nullptr);
        EXPECT_EQ(image_or_none(std::make_shared<VDResourceManager>(files.backend()), "data/options/thumb"), nullptr);
        log.stream().flush();
    }
    EXPECT_EQ(log.text(),
              "warning: Image resource not found: data/options/thumb\n"
              "warning: Animation resource not found: data/trophy_room_a3d/trophyroom.a3d\n"
              "warning: Image resource not found: data/options/thumb\n");
}

TEST(VDResourceManager, FontNamesGoThroughTheTableWithTheDefaultAsFallBack) {
    Files files;
    files.folders["data/fonts/*.txt"] = {"Default.txt", "bonus_events_white.txt", "broken.txt"};
    files.good_fonts = {"data/fonts/default.txt", "data/fonts/bonus_events_white.txt"};
    VDResourceManager manager(files.backend());
    const auto& table = manager.font_table();
    EXPECT_EQ(table.at("default"), "data/fonts/Default.txt");
    EXPECT_NE(manager.font("Bonus_Events_White"), nullptr);
    EXPECT_EQ(files.asked_fonts.back(), "data/fonts/bonus_events_white.txt");
    // Unknown, and known but not loading: the default.
    EXPECT_NE(manager.get_font("unknown"), nullptr);
    EXPECT_EQ(files.asked_fonts.back(), "data/fonts/default.txt");
    EXPECT_NE(manager.get_font("broken"), nullptr);
    EXPECT_EQ(files.asked_fonts.back(), "data/fonts/default.txt");
    // A name with a full stop is a file's path.
    manager.font("Data/Fonts/Other.TXT");
    EXPECT_EQ(files.asked_fonts.back(), "data/fonts/other.txt");
    // After release the next font request scans again.
    const int scans = files.scans;
    manager.release();
    manager.get_font("default");
    EXPECT_GT(files.scans, scans);
}

TEST(VDResourceManager, WithoutADefaultFontCallersGetNull) {
    Files files;
    files.folders["data/fonts/*.txt"] = {"title.txt"};
    VDResourceManager manager(files.backend());
    EXPECT_EQ(manager.get_font("title"), nullptr);  // does not load, and no default
    EXPECT_EQ(manager.get_font("other"), nullptr);
}

TEST(VDResourceManager, LoadingAnimationIsChosenOncePerRun) {
    for (int count : {3, 1, 0, -4}) {
        Files files;
        files.anim_count = count;
        VDResourceManager manager(files.backend());
        manager.loading_animation();
        const int index = manager.loading_animation_index();
        EXPECT_GE(index, 0);
        EXPECT_LT(index, count > 0 ? count : 1) << count;
        manager.loading_animation();
        EXPECT_EQ(manager.loading_animation_index(), index);
        ASSERT_EQ(files.queued.size(), 1u);
        EXPECT_EQ(files.queued[0], "data/load_a3d/load_" + std::to_string(index) + ".a3d");
    }
}

}  // namespace
