#pragma once
// Plays a play list (a text file naming one music file per line) through the sound
// facade: tracks once each, in order or at random, fading in when they start and out
// when they are replaced or stopped; the next track follows when one ends. Retired
// tracks are unloaded once silent. The application owns it and calls update once per
// update frame; main thread only. Namespace kolta::fw, as the facade it stands on.
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw {

class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Reads the list through the paks (or the disk); "\r\n", "\n" and "\r" all end a
    // line. False when the file does not open. Does not start playing.
    bool load_play_list(const std::string& file_name);
    void play();
    void next_track();
    void stop();
    void update();
    void pause();
    void resume();

    bool is_playing() const;
    bool is_paused() const;
    // 0 in order, 1 at random; other values play nothing new.
    int get_order_mode() const;
    void set_order_mode(int mode);
    const std::string& get_play_list_name() const;
    void set_fade_in_step(double step);
    void set_fade_out_step(double step);
    const std::vector<std::string>& get_tracks() const;
    int get_current_music_id() const;
    int get_current_index() const;

private:
    void fade_out_current();
    void stop_current();
    void purge_retired();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kolta::fw
