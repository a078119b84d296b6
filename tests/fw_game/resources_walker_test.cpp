#include "fw_game/resources_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "framework/paks/pak_interface.h"
#include "fw_game/fakes.h"

using namespace kolta::fw_game;
using Entry = ResourcesWalker::Entry;
using Kind = ResourceKind;

namespace {

class ResourcesWalkerTest : public fw_game_fakes::ScratchFolderTest {
protected:
    static void make_tree() {
        for (const char* name :
             {"gw_data/gui/anims/hero.a3d", "gw_data/gui/anims/hero.png", "gw_data/gui/anims/sub/x.png",
              "gw_data/gui/images/tree.png", "gw_data/gui/images/tree_.png", "gw_data/gui/images/_shade.png",
              "gw_data/gui/images/texture_1.png", "gw_data/gui/images/texture_a.png", "gw_data/gui/images/THUMBS.DB",
              "gw_data/gui/images/Deep/More/Pic.JPG", "gw_data/gui/fonts/title.txt", "gw_data/gui/fonts/title.png",
              "gw_data/gui/fonts/_title.png", "gw_data/gui/fonts/title_.png", "gw_data/gui/sounds/click.ogg",
              "gw_data/gui/sounds/music_theme.ogg", "gw_data/gui/sounds/notes.xml", "gw_data/sounds/music_song.ogg",
              "gw_data/sounds/pop.wav", "gw_data_en/gui/fonts/local.txt", "gw_data_en/gui/fonts/title.txt"})
            write_file(name);
        write_file("gw_data/gui/common.xml",
                   "<root>"
                   "<objects><Logo>gw_data/gui/images/tree.png</Logo><Clip>gw_data/gui/anims/hero.a3d</Clip></objects>"
                   "<sounds><Song>gw_data/sounds/Music_Song.mp3</Song><Ghost>gw_data/sounds/music_ghost.ogg</Ghost>"
                   "<Evil>../evil_music.ogg</Evil><Far>/tmp/far_music.ogg</Far></sounds>"
                   "<delay_load_sounds><Pop>gw_data/sounds/pop.wav</Pop></delay_load_sounds>"
                   "</root>");
    }

    static std::vector<Entry> walked() {
        ResourcesWalkerUseLang walker("GW_data/gui", "gw_data", "gw_data_en");
        walker.walk("", "", "*");
        std::vector<Entry> entries = walker.entries();
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return std::tie(a.name, a.path) < std::tie(b.name, b.path); });
        return entries;
    }

    static std::vector<Entry> expected() {
        std::vector<Entry> entries = {
            {Kind::animation, "anims/hero", "gw_data/gui/anims/hero.a3d", false},
            {Kind::animation, "clip", "gw_data/gui/anims/hero.a3d", false},
            {Kind::font, "fonts/local", "gw_data/gui/fonts/local.txt", false},
            {Kind::font, "fonts/title", "gw_data/gui/fonts/title.txt", false},
            {Kind::music, "ghost", "gw_data/sounds/music_ghost.wav", false},
            {Kind::image, "images/_shade", "gw_data/gui/images/_shade", false},
            {Kind::image, "images/deep/more/pic", "gw_data/gui/images/deep/more/pic", false},
            {Kind::image, "images/texture_a", "gw_data/gui/images/texture_a", false},
            {Kind::image, "images/tree", "gw_data/gui/images/tree", false},
            {Kind::image, "logo", "gw_data/gui/images/tree", false},
            {Kind::sound, "pop", "gw_data/sounds/pop", true},
            {Kind::music, "song", "gw_data/sounds/music_song.ogg", false},
            {Kind::sound, "sounds/click", "gw_data/gui/sounds/click.ogg", false},
            {Kind::music, "sounds/music_theme", "gw_data/gui/sounds/music_theme.ogg", false},
            {Kind::none, "sounds/notes", "gw_data/gui/sounds/notes.xml", false},
        };
        return entries;
    }

    static void expect_placeholders() {
        EXPECT_EQ(std::filesystem::file_size("gw_data/sounds/music_ghost.wav"), 50u);
        EXPECT_FALSE(std::filesystem::exists("../evil_music.wav"));
        EXPECT_FALSE(std::filesystem::exists("/tmp/far_music.wav"));
    }
};

TEST_F(ResourcesWalkerTest, LooseTreeWalksToItsEntries) {
    make_tree();
    EXPECT_EQ(walked(), expected());
    expect_placeholders();
}

TEST_F(ResourcesWalkerTest, PackedTreeWalksToTheSameEntries) {
    make_tree();
    const std::string pak = pack_folder("gw_data", "walk_data.pak");
    const std::string language_pak = pack_folder("gw_data_en", "walk_data_en.pak");
    std::filesystem::remove_all("gw_data");
    std::filesystem::remove_all("gw_data_en");
    // These archives' own interface serves the walk, whatever an earlier test published.
    struct Withdrawn {
        PakInterface* published = WithdrawPublishedPakInterface();
        ~Withdrawn() { RestorePublishedPakInterface(published); }
    } withdrawn;
    PakInterface paks;
    ASSERT_EQ(GetPakInterface(), &paks);
    ASSERT_TRUE(paks.MountPak(pak)) << paks.MountError();
    ASSERT_TRUE(paks.MountPak(language_pak)) << paks.MountError();
    EXPECT_EQ(walked(), expected());
    expect_placeholders();
}

TEST_F(ResourcesWalkerTest, ExcludesSubfoldersAndPatterns) {
    make_tree();
    ResourcesWalker walker("gw_data/gui");
    // Lower-case parts only: the names are lower-cased, the excludes are not; an empty part excludes nothing.
    walker.walk("Images", "shade;Tree;", "*");
    std::vector<std::string> names;
    for (const Entry& entry : walker.entries()) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"images/deep/more/pic", "images/texture_a", "images/tree"}));

    walker.walk("sounds", "", "*.ogg");
    EXPECT_EQ(walker.entries().size(), 2u);
}

TEST(ResourcesWalkerHelpers, NamesKindsAndPrefixes) {
    struct KindCase {
        const char* name;
        Kind kind;
    };
    const KindCase kinds[] = {{"a.webp", Kind::image}, {"a.ILNK", Kind::image}, {"a", Kind::image},
                              {"a.gif", Kind::image},  {"a.a3d", Kind::animation}, {"a.txt", Kind::font},
                              {"a.mp3", Kind::sound},  {"my_music.wav", Kind::music}, {"a.tga", Kind::none},
                              {"a.jp2", Kind::none},   {"dir.x/a", Kind::image}};
    for (const KindCase& c : kinds) EXPECT_EQ(kind_of_file(c.name), c.kind) << c.name;

    EXPECT_EQ(resource_name("gui/x", "tree.png"), "gui/x/tree");
    EXPECT_EQ(resource_name("", "tree.png"), "tree");
    EXPECT_EQ(resource_path("data", "", "tree.png", false), "data/tree");
    EXPECT_EQ(resource_path("data", "a", "tree.png", true), "data/a/tree.png");
    EXPECT_EQ(replace_folder_prefix("data/gui", "data", "data_en"), "data_en/gui");
    EXPECT_EQ(replace_folder_prefix("data\\gui", "data", "data_en"), "data_en\\gui");
    EXPECT_EQ(replace_folder_prefix("data", "data", "data_en"), "data_en");
    EXPECT_EQ(replace_folder_prefix("database/gui", "data", "data_en"), "database/gui");
    EXPECT_FALSE(accept_file_name("texture_0.png", {}));
    EXPECT_TRUE(accept_file_name("texture_.png", {}));
    EXPECT_FALSE(accept_file_name("..", {}));
    EXPECT_EQ(lower_case_name("Data/GUI"), "data/gui");
}

}  // namespace
