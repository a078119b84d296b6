#pragma once
// The studio's sound and music facade (namespace kolta::fw, as the studio's code calls
// it; it lives with the framework's sound because it is a thin layer over the
// application's sound manager and music interface): sounds by name with load counts,
// small integer handles for playing sounds, random variants, silent placeholders for
// required sounds that are missing, and music by id. Volumes from game data are per cent.
//
// Threads: load_sound and unload_sound take the sound lock and may be called from any
// thread; handles, music and the random-sound scan belong to the main thread.
#include <string>

namespace kolta::fw {

// Every "/" becomes "\".
void to_backslashes(std::string& text);
// The folder, "\" and the base name (only the base name when there is no folder).
std::string sound_path_without_extension(const std::string& name);

int load_sound(const std::string& name, bool required);
void unload_sound(int sound_id);
// Handles are never 0; 0 means nothing plays.
int play_loaded_sound(int sound_id, bool looping);
int play_sound(const std::string& name, bool looping, bool required);
int play_random_sound(const std::string& name, bool looping);
void purge_finished_sounds();
void stop_sound(int handle);
bool is_sound_playing(int handle);
void set_sound_position(int handle, double fraction);
void fade_out_sound(int handle, bool stop_when_silent, double step);
void fade_in_sound(int handle, double step);
void set_sound_volume_percent(int handle, double percent);
void set_sound_volume(int handle, double volume);
double get_sound_volume(int handle);
float get_sound_length(int sound_id);
// Writes a 50-byte silent WAVE file at path when it exists neither in the paks nor on
// disk. Only relative names without ".." are written, under the working (data) folder.
bool ensure_sound_file(const std::string& path);
void set_sfx_volume(double percent);
void set_music_volume(double percent);
// The load count of a sound id (0 when not loaded through the facade).
int sound_load_count(int sound_id);

int load_music(const std::string& file_name);
void unload_music(int id);
void play_music(int id, int offset, bool no_loop);
void stop_music(int id);
void pause_all_music();
void resume_all_music();
bool is_music_playing(int id);
void fade_in_music(int id, int offset, double step, bool no_loop);
void fade_out_music(int id, bool stop_when_silent, double step);
void set_song_volume_percent(int id, double percent);

// Forgets every load count, missing name and handle (tests, and a new application).
void reset_sound_facade();

}  // namespace kolta::fw
