#include "kolta/fw/music_player.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_interface.h"
#include "kolta/fw/sound_facade.h"
#include "framework/sound/sound_manager.h"
#include "kolta/crt_rand.h"
#include "kolta/profiler.h"

namespace kolta::fw {

struct MusicPlayer::State {
    bool playing = false;
    bool paused = false;
    int order_mode = 0;
    std::vector<std::string> tracks;
    int current_id = -1;
    int current_index = -1;
    std::vector<int> retiring;
    double fade_in_step = 0.002;
    double fade_out_step = 0.002;
    std::string play_list_name;
};

namespace {

std::optional<std::string> read_text_file(const std::string& name) {
    if (PakInterface* paks = GetPakInterface()) return paks->read(name);
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines end at "\r\n", "\n" or "\r"; a line is at most 1023 characters, as the reader's
// buffer held, and a longer one continues as the next line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
            pending = false;
            continue;
        }
        line += c;
        pending = true;
        if (line.size() == 1023) {
            lines.push_back(line);
            line.clear();
            pending = false;
        }
    }
    if (pending) lines.push_back(line);
    return lines;
}

bool sound_device_ready() {
    Fw::FwAppBase* app = Fw::GetApp();
    Fw::SoundManager* manager = app ? app->GetSoundManager() : nullptr;
    return manager && manager->Initialized();
}

}  // namespace

MusicPlayer::MusicPlayer() : state_(std::make_unique<State>()) {}

MusicPlayer::~MusicPlayer() {
    stop_current();
    purge_retired();
}

bool MusicPlayer::load_play_list(const std::string& file_name) {
    auto text = read_text_file(file_name);
    if (!text) return false;
    state_->play_list_name = file_name;
    state_->tracks = split_lines(*text);
    return true;
}

void MusicPlayer::play() {
    state_->playing = true;
    next_track();
}

void MusicPlayer::next_track() {
    if (!sound_device_ready()) return;
    fade_out_current();
    State& s = *state_;
    if (s.tracks.empty()) return;
    const int count = static_cast<int>(s.tracks.size());
    if (s.order_mode == 0) {
        s.current_index = (s.current_index == -1 || s.current_index >= count - 1) ? 0 : s.current_index + 1;
    } else if (s.order_mode == 1) {
        s.current_index = kolta::crt_rand() % count;
    } else {
        return;
    }
    s.current_id = load_music(s.tracks[static_cast<std::size_t>(s.current_index)]);
    if (s.current_id != -1) fade_in_music(s.current_id, 0, s.fade_in_step, true);
}

void MusicPlayer::stop() {
    kolta::ProfileBlock block("MusicPlayer::stop()");
    state_->playing = false;
    fade_out_current();
    state_->current_index = -1;
}

void MusicPlayer::update() {
    kolta::ProfileBlock block("MusicPlayer::update()");
    State& s = *state_;
    if (!s.playing || s.current_id == -1 || s.paused) return;
    purge_retired();
    if (!is_music_playing(s.current_id)) next_track();
}

void MusicPlayer::pause() {
    state_->paused = true;
    pause_all_music();
}

void MusicPlayer::resume() {
    state_->paused = false;
    resume_all_music();
}

void MusicPlayer::fade_out_current() {
    State& s = *state_;
    if (s.current_id == -1) return;
    fade_out_music(s.current_id, true, s.fade_out_step);
    s.retiring.push_back(s.current_id);
    s.current_id = -1;
}

void MusicPlayer::stop_current() {
    State& s = *state_;
    if (s.current_id == -1) return;
    stop_music(s.current_id);
    s.retiring.push_back(s.current_id);
    s.current_id = -1;
}

void MusicPlayer::purge_retired() {
    auto& retiring = state_->retiring;
    for (auto it = retiring.begin(); it != retiring.end();) {
        if (!is_music_playing(*it)) {
            unload_music(*it);
            it = retiring.erase(it);
        } else {
            ++it;
        }
    }
}

bool MusicPlayer::is_playing() const { return state_->playing; }
bool MusicPlayer::is_paused() const { return state_->paused; }
int MusicPlayer::get_order_mode() const { return state_->order_mode; }
void MusicPlayer::set_order_mode(int mode) { state_->order_mode = mode; }
const std::string& MusicPlayer::get_play_list_name() const { return state_->play_list_name; }
void MusicPlayer::set_fade_in_step(double step) { state_->fade_in_step = step; }
void MusicPlayer::set_fade_out_step(double step) { state_->fade_out_step = step; }
const std::vector<std::string>& MusicPlayer::get_tracks() const { return state_->tracks; }
int MusicPlayer::get_current_music_id() const { return state_->current_id; }
int MusicPlayer::get_current_index() const { return state_->current_index; }

}  // namespace kolta::fw
