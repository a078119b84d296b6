#include "fw_game/resources_loader.h"

#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "framework/images/image.h"
#include "fw_game/fakes.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

using namespace kolta::fw_game;
using Entry = ResourcesWalker::Entry;
using Lines = std::vector<std::string>;

namespace {

class ResourcesLoaderTest : public fw_game_fakes::MediaScratchFolderTest {
protected:
    static void write_png(const std::string& path) {
        write_file(path);
        ImageLib::Image image(2, 2);
        for (auto& p : image.bits) p = 0xFF336699u;
        ASSERT_TRUE(ImageLib::SavePng(path, image));
    }

    static void make_sounds_folder() {
        write_file("rl_data/snd/click.wav");
        write_file("rl_data/snd/music_theme.ogg");
        write_file("rl_data/snd/common.xml",
                   "<root><sounds><Tick>rl_data/snd/click.wav</Tick></sounds>"
                   "<delay_load_sounds><Later>rl_data/snd/later.wav</Later></delay_load_sounds></root>");
    }

    static ResourcesWalker walked(const std::string& root) {
        ResourcesWalker walker(root);
        walker.walk("", "", "*");
        return walker;
    }

    fw_game_fakes::RecordingSoundLayer sounds;
};

TEST_F(ResourcesLoaderTest, NamesOfOnePathShareOneRecordAndTheCursorVisitsEach) {
    make_sounds_folder();
    ResourcesLoader loader;
    EXPECT_FALSE(loader.filled());
    EXPECT_EQ(loader.current_name(), "");
    EXPECT_FALSE(loader.next());
    loader.fill(walked("rl_data/snd"));
    ASSERT_TRUE(loader.filled());

    std::vector<Entry> entries;
    loader.list(entries);
    // "click" and "tick" name the same file: the file list keeps its extension, the sound
    // list does not, so they are two paths; "later" waits for its first use.
    EXPECT_EQ(entries, (std::vector<Entry>{{ResourceKind::sound, "click", "rl_data/snd/click.wav", false},
                                           {ResourceKind::sound, "later", "rl_data/snd/later", true},
                                           {ResourceKind::music, "music_theme", "rl_data/snd/music_theme.ogg", false},
                                           {ResourceKind::sound, "tick", "rl_data/snd/click", false}}));

    Lines visits;
    bool more = true;
    while (more) {
        visits.push_back(loader.current_name());
        more = loader.next();
        visits.push_back(more ? "true" : "false");
    }
    EXPECT_EQ(visits, (Lines{"click", "true", "later", "true", "music_theme", "true", "tick", "false"}));
    EXPECT_FALSE(loader.next());
    EXPECT_EQ(loader.visited(), 4);
    EXPECT_EQ(loader.current_name(), "");
    ASSERT_TRUE(loader.last());
    EXPECT_EQ(loader.last()->name, "tick");
}

TEST_F(ResourcesLoaderTest, UnloadingOneNameMakesEveryNameOfThePathPending) {
    write_file("rl_data/gui/pic.txt");
    write_file("rl_data/gui/common.xml", "<root><objects><Alias>rl_data/gui/pic.txt</Alias></objects></root>");
    ResourcesLoader loader;
    loader.fill(walked("rl_data/gui"));
    Entry info;
    ASSERT_TRUE(loader.get_info("ALIAS", info));
    EXPECT_EQ(info, (Entry{ResourceKind::font, "alias", "rl_data/gui/pic.txt", false}));
    loader.unload("pic");
    ASSERT_TRUE(loader.get_info("alias", info));
    EXPECT_TRUE(info.delay_load);
    ASSERT_TRUE(loader.get_info("pic", info));
    EXPECT_TRUE(info.delay_load);
    EXPECT_FALSE(loader.get_info("nothing", info));
}

TEST_F(ResourcesLoaderTest, SoundsLoadOnFirstUseAndSharedOnesAreFreedOnce) {
    make_sounds_folder();
    sounds.missing = {"rl_data/snd/later"};
    {
        ResourcesLoader first, second;
        first.fill(walked("rl_data/snd"));
        second.fill(walked("rl_data/snd"));
        EXPECT_EQ(first.get_sound("Click"), 10);
        EXPECT_EQ(first.get_sound("click"), 10);
        EXPECT_EQ(second.get_sound("click"), 10);
        EXPECT_EQ(first.get_music("music_theme"), 11);
        EXPECT_EQ(first.get_sound("later"), -1);
        EXPECT_EQ(first.get_sound("none"), -1);
        Entry info;
        ASSERT_TRUE(first.get_info("later", info));
        EXPECT_FALSE(info.delay_load);
        sounds.journal.clear();

        first.unload("click");
        EXPECT_EQ(sounds.journal, Lines{});
        second.unload("click");
        EXPECT_EQ(sounds.journal, Lines{"unload sound 10"});
        second.unload("click");
        EXPECT_EQ(sounds.journal, Lines{"unload sound 10"});
        sounds.journal.clear();
    }
    // The loaders' records give their music back when they go.
    EXPECT_EQ(sounds.journal, Lines{"unload music 11"});
}

TEST_F(ResourcesLoaderTest, ImagesComeFromTheResourceManagersCache) {
    write_png("rl_data/gui/Tree.png");
    ResourcesLoader loader;
    loader.fill(walked("rl_data/gui"));
    auto first = loader.get_image("TREE");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWidth(), 2);
    EXPECT_EQ(loader.get_image("tree"), first);
    EXPECT_EQ(loader.get_image("bush"), nullptr);
    // Without the 3-D animation library nothing is asked of the manager.
    EXPECT_EQ(loader.get_animation("tree"), nullptr);
}

}  // namespace
