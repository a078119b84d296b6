#include "kolta/fw/a3d/resource_a3d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace {

using namespace a3d_test;

class ResourceA3dTest : public ::testing::Test {
protected:
    ResourceA3dTest() {
        Fw::RegisterMediaLoaders(manager);
        kolta::fw::a3d::register_a3d(manager);
        Fw::SetMediaResourceManager(&manager);
        folder = (std::filesystem::current_path() / "resource_a3d").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ResourceA3dTest() override { Fw::SetMediaResourceManager(nullptr); }

    // An animation of named quads, saved with a sound list whose cue has one sample.
    void save(const std::vector<std::string>& quads, const std::string& cue) {
        Animation a;
        for (const std::string& name : quads) a.objects.push_back(quad_object(name, 0, 0, 1, 1));
        std::string message;
        ASSERT_TRUE(kolta::fw::a3d::save_animation_file(path(), a, message)) << message;
        Animation::SoundInfo sound;
        sound.name = cue;
        ASSERT_TRUE(kolta::fw::a3d::save_sound_list_file(folder + "/tree.snd", {sound}, false, message));
        std::ofstream(folder + "/" + cue + ".wav") << "RIFF";
    }
    std::string path() const { return folder + "/tree.a3d"; }

    kolta::resources::GroupResourceManager manager;
    std::string folder;
    ScopedSounds sounds;
};

TEST_F(ResourceA3dTest, SharedByPathAndInUseWhileHeld) {
    save({"a"}, "hum");
    auto first = kolta::fw::load_a3d_resource(path());
    auto second = kolta::fw::load_a3d_resource(path());
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    auto resource = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(
        manager.load(kolta::fw::ResourceA3d::type_name, path(), ""));
    ASSERT_TRUE(resource);
    EXPECT_TRUE(resource->is_data_used());
    EXPECT_EQ(resource->memory_size(), std::uint32_t(first->memory_size()));
    first.reset();
    second.reset();
    EXPECT_FALSE(resource->is_data_used());

    kolta::fw::ResourceA3d missing(folder + "/none.a3d", "");
    EXPECT_TRUE(missing.is_empty());
    EXPECT_EQ(missing.memory_size(), 0u);
    missing.reload_if_changed();
    EXPECT_TRUE(missing.is_empty());
}

TEST_F(ResourceA3dTest, ChangedFilesReloadInPlace) {
    save({"a"}, "hum");
    auto animation = kolta::fw::load_a3d_resource(path());
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->sounds.size(), 1u);
    const std::int32_t old_sample = animation->sounds[0]->samples[0];
    const auto touch_later = [&] {
        std::filesystem::last_write_time(path(), std::filesystem::last_write_time(path()) + std::chrono::seconds(10));
    };

    save({"a", "b"}, "buzz");
    touch_later();
    manager.check_and_reload();
    EXPECT_EQ(animation->objects.size(), 2u);
    EXPECT_EQ(animation->sounds[0]->name, "buzz");
    EXPECT_EQ(sounds.backend.load_count(old_sample), 0);
    EXPECT_EQ(kolta::fw::load_a3d_resource(path()), animation);

    // A damaged file keeps what was loaded.
    std::ofstream(path(), std::ios::binary) << "kolta::io::Stream" << std::string(8, '\0');
    touch_later();
    manager.check_and_reload();
    EXPECT_EQ(animation->objects.size(), 2u);
}

TEST_F(ResourceA3dTest, CursorDrawerPlaysTheAnimation) {
    Fw::InitTriangleFillers();
    auto animation = std::make_shared<Animation>();
    animation->objects.push_back(quad_object("c", 0.5f, -4.5f, 4.5f, -0.5f, 0, solid_image(4, 4, 0xFF00FF00)));
    kolta::fw::A3DCursorDrawer drawer(animation);
    for (int i = 0; i < 10; ++i) drawer.update(0.1f);
    EXPECT_NEAR(drawer.time(), 1.0f, 1e-6f);
    Fw::MemoryImage screen;
    screen.Create(16, 16);
    {
        Fw::Graphics g(&screen);
        drawer.draw(&g, 8, 8);
    }
    EXPECT_GE((screen.GetBits()[9 * 16 + 9] >> 8) & 0xFF, 0xF8u);
    EXPECT_EQ(screen.GetBits()[2 * 16 + 2], 0u);
    EXPECT_NEAR(animation->last_time, 1.0f, 1e-6f);
    kolta::fw::A3DCursorDrawer empty(nullptr);
    Fw::Graphics g(&screen);
    empty.draw(&g, 0, 0);
}

}  // namespace
