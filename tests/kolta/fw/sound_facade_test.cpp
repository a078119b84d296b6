#include "kolta/fw/sound_facade.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "framework/sound/fakes.h"
#include "framework/sound/sound_checks.h"
#include "kolta/crt_rand.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

namespace fs = std::filesystem;

// Runs in a fresh working folder (the data root) with a fresh facade.
class Facade : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vd_facade_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        kolta::fw::reset_sound_facade();
        app = std::make_unique<sound_fakes::SoundApp>();
    }
    void TearDown() override {
        kolta::fw::reset_sound_facade();
        app.reset();
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    Fw::SoundManager& manager() { return *app->GetSoundManager(); }
    fs::path folder_, previous_;
    std::unique_ptr<sound_fakes::SoundApp> app;
};

TEST_F(Facade, ARequiredMissingSoundGetsTheFiftyBytePlaceholderAndLoads) {
    const int id = kolta::fw::load_sound("sfx/moo.ogg", true);
    ASSERT_NE(id, -1);
    std::ifstream in("sfx/moo.wav", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<unsigned char> expected = {
        'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18, 0, 0, 0,
        1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 18, 0,
        'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    // Without required, a name that failed is not tried again.
    EXPECT_EQ(kolta::fw::load_sound("sfx/none", false), -1);
    EXPECT_FALSE(fs::exists("sfx/none.wav"));
}

// A sound that cannot be loaded, even with its placeholder, is told once however often it is
// asked for (a farm day asks for a plant's sounds over and over), on the error channel with
// the number of sounds loaded.
TEST_F(Facade, ASoundThatCannotLoadIsToldOnceWithTheLoadedSources) {
    ASSERT_TRUE(kolta::fw::ensure_sound_file("bell.wav"));
    ASSERT_NE(kolta::fw::load_sound("bell", false), -1);
    kolta::testing::CapturedLog log("sound_not_loaded.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::error(), log.stream());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(kolta::fw::load_sound("../lost/die", true), -1);
        log.stream().flush();
    }
    const std::string text = log.text();
    const std::string told = std::string(Fw::kSoundNotLoaded) + ": ..\\lost\\die num loaded sources: 1\n";
    EXPECT_NE(text.find(told), std::string::npos) << text;
    EXPECT_EQ(text.find(told), text.rfind(told)) << "told once: " << text;
}

TEST_F(Facade, PlaceholdersAreWrittenOnlyInsideTheDataFolder) {
    EXPECT_FALSE(kolta::fw::ensure_sound_file("../escape.wav"));
    EXPECT_FALSE(kolta::fw::ensure_sound_file("sfx\\..\\..\\escape.wav"));
    EXPECT_FALSE(kolta::fw::ensure_sound_file((folder_ / "absolute.wav").string()));
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.wav"));
    EXPECT_FALSE(fs::exists(folder_ / "absolute.wav"));
    EXPECT_TRUE(kolta::fw::ensure_sound_file("a\\b\\ok.wav"));
    EXPECT_TRUE(fs::exists("a/b/ok.wav"));
}

TEST_F(Facade, LoadCountsKeepASoundUntilTheLastUnload) {
    ASSERT_TRUE(kolta::fw::ensure_sound_file("bell.wav"));
    const int id = kolta::fw::load_sound("bell", false);
    ASSERT_NE(id, -1);
    EXPECT_EQ(kolta::fw::load_sound("bell", false), id);
    EXPECT_EQ(kolta::fw::sound_load_count(id), 2);
    kolta::fw::unload_sound(id);
    EXPECT_EQ(manager().GetNumSounds(), 1);
    kolta::fw::unload_sound(id);
    EXPECT_EQ(manager().GetNumSounds(), 0);
    kolta::fw::unload_sound(-1);
}

TEST_F(Facade, HandlesAreNeverZeroAndReachTheirInstances) {
    ASSERT_TRUE(kolta::fw::ensure_sound_file("bell.wav"));
    const int id = kolta::fw::load_sound("bell", false);
    EXPECT_EQ(kolta::fw::play_loaded_sound(-1, false), 0);
    const int handle = kolta::fw::play_loaded_sound(id, true);
    EXPECT_GT(handle, 0);
    kolta::fw::set_sound_volume_percent(handle, 50);
    EXPECT_DOUBLE_EQ(kolta::fw::get_sound_volume(handle), 0.5);
    EXPECT_EQ(kolta::fw::get_sound_volume(handle + 100), 0.0);
    EXPECT_FALSE(kolta::fw::is_sound_playing(handle + 100));
    kolta::fw::stop_sound(handle);
    EXPECT_FALSE(kolta::fw::is_sound_playing(handle));
    EXPECT_NE(kolta::fw::play_loaded_sound(id, false), handle);
}

TEST_F(Facade, RandomVariantsAreAllChosen) {
    ASSERT_TRUE(kolta::fw::ensure_sound_file("sfx/moo_0.wav"));
    ASSERT_TRUE(kolta::fw::ensure_sound_file("sfx/moo_1.wav"));
    const int first = kolta::fw::load_sound("sfx/moo_0", false);
    const int second = kolta::fw::load_sound("sfx/moo_1", false);
    ASSERT_NE(first, second);
    kolta::crt_srand(3);
    for (int i = 0; i < 40; ++i) kolta::fw::play_random_sound("sfx/moo", false);
    EXPECT_GT(kolta::fw::sound_load_count(first), 5);
    EXPECT_GT(kolta::fw::sound_load_count(second), 5);
    EXPECT_EQ(kolta::fw::sound_load_count(first) + kolta::fw::sound_load_count(second), 42);
}

TEST_F(Facade, MusicIdsCountUpOnlyOnSuccess) {
    app->scripted->unloadable.insert("bad.ogg");
    EXPECT_EQ(kolta::fw::load_music("a.ogg"), 0);
    EXPECT_EQ(kolta::fw::load_music("bad.ogg"), -1);
    EXPECT_EQ(kolta::fw::load_music("b.ogg"), 1);
    kolta::fw::fade_in_music(1, 0, 0.01, true);
    EXPECT_TRUE(kolta::fw::is_music_playing(1));
    kolta::fw::stop_music(1);
    EXPECT_FALSE(kolta::fw::is_music_playing(1));
}

}  // namespace
