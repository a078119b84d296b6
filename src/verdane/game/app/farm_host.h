#pragma once
// What the start-up, the session and the farm screens need of the application object:
// its drawing size, the focus flag, the shut-down callbacks, the music player, the farm
// screen stack, the window mode and volumes, the user's options and the frame length.
// App implements it; the screens reach the application only through it, so that the
// application may include the screens it opens without an include loop. Main thread only.
#include <functional>

namespace kolta::fw {
class MusicPlayer;
}

namespace kolta::verdane {

class FarmScreenSystem;

class FarmHost {
public:
    // The logical drawing size in pixels.
    virtual int drawing_width() const = 0;
    virtual int drawing_height() const = 0;
    virtual bool focus_lost() const = 0;
    virtual void set_focus_lost(bool lost) = 0;
    // Run at shut-down in ascending id order; an empty callback is refused.
    virtual int add_shutdown_callback(std::function<void()> callback) = 0;
    // Nothing for an unknown id.
    virtual void remove_shutdown_callback(int id) = 0;
    // Null before the music starts.
    virtual fw::MusicPlayer* music_player() = 0;
    virtual FarmScreenSystem* farm_screen_system() const = 0;
    // The window as it actually is (a full-screen request may have failed).
    virtual bool windowed() const = 0;
    virtual void set_music_volume(float volume) = 0;
    virtual void set_sound_volume(float volume) = 0;
    // The user configuration applied: volumes, screen mode, custom cursor.
    virtual void apply_user_options() = 0;
    // The user configuration written to its file (on the writer thread).
    virtual void store_user_options() = 0;
    // The current frame's length in milliseconds.
    virtual int frame_length() const = 0;

protected:
    ~FarmHost() = default;
};

}  // namespace kolta::verdane
