#include "fw_game/animation_sounds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/sound/fakes.h"
#include "kolta/fw/sound_facade.h"

namespace {

namespace fs = std::filesystem;

// The animations' sounds reach the application's sound manager: a sound of a known
// length loads, plays by handle until it is stopped, and is placed by seconds.
TEST(FacadeAnimationSounds, PlaysThroughTheApplicationsSoundManager) {
    const fs::path folder = fs::temp_directory_path() / ("vd_animation_sounds_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sfx");
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    kolta::fw::reset_sound_facade();
    {
        sound_fakes::SoundApp app;
        sound_fakes::write_sine_wave("sfx/moo.wav", 2.0, 440.0);
        auto& sounds = kolta::fw_game::facade_animation_sounds();
        kolta::fw::a3d::set_sound_backend(&sounds);
        kolta::fw::a3d::SoundBackend& backend = kolta::fw::a3d::sound_backend();

        EXPECT_EQ(backend.load_sound("sfx/none", false), -1);
        const std::int32_t id = backend.load_sound("sfx/moo", false);
        ASSERT_NE(id, -1);
        EXPECT_EQ(app.GetSoundManager()->GetNumSounds(), 1);
        EXPECT_NEAR(backend.sound_length(id), 2.0f, 0.01f);
        EXPECT_EQ(backend.play_loaded_sound(-1, false), 0);
        const std::int32_t handle = backend.play_loaded_sound(id, true);
        ASSERT_NE(handle, 0);
        EXPECT_TRUE(backend.is_sound_playing(handle));
        backend.set_sound_position(handle, 1.0f);
        backend.set_sound_position(handle + 100, 1.0f);  // unknown: nothing
        backend.fade_in_sound(handle, 0.008);
        EXPECT_DOUBLE_EQ(kolta::fw::get_sound_volume(handle), 0.0);
        backend.stop_sound(handle);
        EXPECT_FALSE(backend.is_sound_playing(handle));
        backend.unload_sound(id);
        EXPECT_EQ(app.GetSoundManager()->GetNumSounds(), 0);

        kolta::fw::a3d::set_sound_backend(nullptr);
        kolta::fw::reset_sound_facade();
    }
    fs::current_path(previous);
    fs::remove_all(folder);
}

}  // namespace
