#include "fw_game/sound_layer.h"

#include <gtest/gtest.h>

#include "framework/sound/fakes.h"
#include "kolta/fw/sound_facade.h"

namespace {

// Music resources, as a scene's music ambients list them, get ids of the application's
// music interface: the ambient plays by that id, and an unload lets the track go.
TEST(AppSoundLayer, MusicByPathPlaysThroughTheApplicationsMusic) {
    kolta::fw::reset_sound_facade();
    {
        sound_fakes::SoundApp app;
        app.scripted->unloadable.insert("music/broken.ogg");
        kolta::fw_game::SoundLayer& layer = kolta::fw_game::sound_layer();

        EXPECT_EQ(layer.load_music("music/broken.ogg"), -1);
        const int32_t id = layer.load_music("music/meadow.ogg");
        ASSERT_NE(id, -1);
        EXPECT_EQ(app.scripted->loaded.at(id), "music/meadow.ogg");
        kolta::fw::play_music(id, 0, false);
        EXPECT_TRUE(kolta::fw::is_music_playing(id));

        layer.unload_music(id);
        EXPECT_FALSE(app.scripted->loaded.count(id));
        EXPECT_FALSE(kolta::fw::is_music_playing(id));
        layer.unload_music(-1);  // a resource that never loaded: nothing
        kolta::fw::reset_sound_facade();
    }
}

}  // namespace
