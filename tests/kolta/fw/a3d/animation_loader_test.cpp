#include "kolta/fw/a3d/animation_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "g/fakes.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"

namespace {

using namespace a3d_test;
using g_test::f32;
using g_test::u32;
using kolta::fw::a3d::load_animation;

class Loader : public ::testing::Test {
protected:
    using Cue = Animation::SoundInfo;

    void SetUp() override {
        folder = (std::filesystem::current_path() / "loader_data" / "anim").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kolta::fw::a3d::TextureCache::instance().clear();
        Animation a;
        a.objects.push_back(quad_object("bark", 0, 0, 1, 1));
        std::string message;
        ASSERT_TRUE(kolta::fw::a3d::save_animation_file(path("tree.a3d"), a, message)) << message;
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }
    void touch(const std::string& name) { std::ofstream(path(name)) << "RIFF"; }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << g_test::header() << bytes;
    }
    void sound_list(const std::vector<Cue>& cues, bool loop = false) {
        std::string message;
        ASSERT_TRUE(kolta::fw::a3d::save_sound_list_file(path("tree.snd"), cues, loop, message)) << message;
    }
    static Cue cue(const std::string& name, float start) {
        Cue c;
        c.name = name;
        c.start_time = start;
        return c;
    }
    std::vector<std::string> names(const Animation& a) const {
        std::vector<std::string> out;
        for (const auto& s : a.sounds) out.push_back(s->name);
        return out;
    }

    std::string folder;
    ScopedSounds sounds;
};

TEST_F(Loader, SamplesAreFoundByNumberedVariants) {
    sound_list({cue("Wind", 0), cue("birds", 1), cue("gap", 2), cue("none", 3)});
    touch("Wind_0.ogg");
    touch("Wind_1.wav");
    touch("birds.wav");
    touch("gap_0.mp3");
    touch("gap_1.au");
    touch("gap_3.wav");
    Animation a;
    ASSERT_TRUE(load_animation(a, path("tree.a3d"), 2));
    EXPECT_EQ(names(a), (std::vector<std::string>{"Wind", "birds", "gap"}));
    ASSERT_EQ(a.sounds[0]->samples.size(), 2u);
    EXPECT_EQ(sounds.backend.name_of(a.sounds[0]->samples[0]), path("Wind_0"));
    EXPECT_EQ(sounds.backend.name_of(a.sounds[0]->samples[1]), path("Wind_1"));
    ASSERT_EQ(a.sounds[1]->samples.size(), 1u);
    EXPECT_EQ(sounds.backend.name_of(a.sounds[1]->samples[0]), path("birds"));
    EXPECT_EQ(a.sounds[2]->samples.size(), 2u);
    // Sounds are searched, never required (a required load would write a placeholder file).
    for (const std::string& call : sounds.backend.calls) EXPECT_EQ(call.find("required"), std::string::npos) << call;
    // The animation releases what it loaded.
    const std::int32_t wind = a.sounds[0]->samples[0];
    a.clear();
    EXPECT_EQ(sounds.backend.load_count(wind), 0);
}

TEST_F(Loader, LoopNamesAndUnsafeNames) {
    sound_list({cue("rain_LOOP", 0), cue("../escape", 0), cue("sub/dir", 0)});
    touch("rain_LOOP.wav");
    std::filesystem::create_directories(folder + "/sub");
    std::ofstream(folder + "/sub/dir.wav") << "x";
    std::ofstream(folder + "/../escape.wav") << "x";
    Animation a;
    ASSERT_TRUE(load_animation(a, path("tree.a3d"), 2));
    ASSERT_EQ(names(a), (std::vector<std::string>{"rain_LOOP"}));
    EXPECT_TRUE(a.sounds[0]->loop);
    EXPECT_TRUE(a.sounds[0]->fade_in);
}

TEST_F(Loader, ListVersions) {
    // Version 0: time and name, ordered by time with equal times in file order.
    write("tree.snd", u32(0) + u32(3) + f32(2) + u32(5) + "first" + f32(0.5f) + u32(5) + "early" + f32(2) + u32(6) +
                          "second" + std::string(1, '\1'));
    for (const char* n : {"first", "early", "second"}) touch(std::string(n) + ".wav");
    Animation a;
    ASSERT_TRUE(load_animation(a, path("tree.a3d"), 2));
    EXPECT_EQ(names(a), (std::vector<std::string>{"early", "first", "second"}));
    EXPECT_TRUE(a.loop);

    // A list without its trailing loop byte keeps its cues and does not loop.
    write("tree.snd", u32(3) + u32(1) + u32(3) + u32(5) + "first" + f32(1) + std::string(2, '\0') + f32(4));
    Animation b;
    b.loop = true;
    ASSERT_TRUE(load_animation(b, path("tree.a3d"), 2));
    EXPECT_EQ(names(b), (std::vector<std::string>{"first"}));
    EXPECT_FALSE(b.loop);
    EXPECT_FLOAT_EQ(b.sounds[0]->stop_time, 4);

    // Version 1: only the name and the list's time are taken.
    write("tree.snd", u32(1) + u32(1) + f32(3) + u32(2) + u32(5) + "first" + f32(9) + std::string(1, '\1') +
                          std::string(1, '\1') + std::string(1, '\0'));
    Animation c;
    ASSERT_TRUE(load_animation(c, path("tree.a3d"), 2));
    ASSERT_EQ(c.sounds.size(), 1u);
    EXPECT_FLOAT_EQ(c.sounds[0]->start_time, 3);
    EXPECT_FALSE(c.sounds[0]->loop);
}

TEST_F(Loader, WithoutSoundListAndFolders) {
    Animation a;
    EXPECT_TRUE(load_animation(a, path("tree.a3d"), 2));
    EXPECT_TRUE(a.sounds.empty());
    ASSERT_EQ(a.objects.size(), 1u);
    EXPECT_EQ(kolta::fw::a3d::sound_list_path("tree.a3d"), "/tree.snd");
    EXPECT_EQ(kolta::fw::a3d::sound_list_path("data\\anim\\tree.a3d"), "data\\anim/tree.snd");
    EXPECT_EQ(kolta::fw::a3d::sound_list_path("data/anim/tree.a3d"), "data/anim/tree.snd");
}

TEST_F(Loader, TexturesComeFromTheProviderInTheAnimationsFolder) {
    struct Provider : kolta::fw::a3d::AnimationLoaderBase {
        std::shared_ptr<Fw::Image> get_image(const std::string& file) override {
            asked.push_back(file);
            return solid_image(2, 2, 0xFFFFFFFF);
        }
        std::vector<std::string> asked;
    } provider;
    Animation a;
    ASSERT_TRUE(load_animation(a, path("tree.a3d"), 2, provider));
    ASSERT_EQ(provider.asked.size(), 1u);
    EXPECT_EQ(provider.asked[0], path("bark"));
    EXPECT_TRUE(a.objects[0]->material.diffuse_map.image);
}

TEST_F(Loader, MissingAndDamagedFiles) {
    Animation a;
    EXPECT_FALSE(load_animation(a, path("none.a3d"), 2));
    EXPECT_FALSE(kolta::fw::a3d::load_animation_shared(path("none.a3d"), 2));

    std::ifstream in(path("tree.a3d"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path("cut.a3d"), std::ios::binary) << bytes.substr(0, bytes.size() - 9);
    CapturedChannel log(kolta::fw::a3d::animation_log(), "loader.log");
    Animation cut;
    cut.objects.push_back(quad_object("old", 0, 0, 1, 1));
    EXPECT_FALSE(load_animation(cut, path("cut.a3d"), 2));
    EXPECT_TRUE(cut.objects.empty());
    EXPECT_NE(log.text().find("can't load animation: " + path("cut.a3d")), std::string::npos);
    EXPECT_FALSE(kolta::fw::a3d::load_animation_shared(path("cut.a3d"), 2));
}

}  // namespace
