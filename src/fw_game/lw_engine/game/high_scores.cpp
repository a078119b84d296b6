#include "fw_game/lw_engine/game/high_scores.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_stream.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/crt_rand.h"
#include "kolta/file_paths.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/file_io.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr double music_fade_speed = 0.008;

bool song_exists(const std::string& path) {
    if (PakInterface* paks = GetPakInterface()) return paks->FileExists(path);
    return platform::file_exists(path);
}

}  // namespace

void MusicPlaylist::set_list(const std::string& name) {
    if (name == list_name_) return;
    if (song_id_ != -1 && kolta::fw::is_music_playing(song_id_))
        kolta::fw::fade_out_music(song_id_, true, music_fade_speed);
    queue_.clear();
    list_name_ = name;
    countdown_ = 0.0f;
    if (name.empty()) return;
    auto known = settings_.find(name);
    if (known == settings_.end()) {
        Settings settings;
        const std::string path = "root/common/music/" + name;
        auto* registry = kolta::fw::PropertyManagerSelecter::instance();
        if (registry && registry->manager(kolta::fw::common_property_manager_id)) {
            kolta::fw::FwPropertyHolder holder(path, kolta::fw::common_property_manager_id);
            settings.song_delay = holder.float_value("song_delay", 0.0f);
            settings.shuffle = holder.bool_value("random_shuffle", false);
        }
        known = settings_.emplace(name, settings).first;
    }
    song_delay_ = known->second.song_delay;
    shuffle_ = known->second.shuffle;
}

void MusicPlaylist::update(float dt) {
    if (song_id_ != -1 && !kolta::fw::is_music_playing(song_id_)) {
        kolta::fw::unload_music(song_id_);
        song_id_ = -1;
    }
    if (song_id_ != -1 || list_name_.empty()) return;
    countdown_ -= dt;
    if (countdown_ > 0.0f) return;
    countdown_ = song_delay_;
    if (queue_.empty()) fill_queue(-1);
    const int32_t last = queue_.size() == 1 ? queue_.front() : -1;
    if (!queue_.empty()) play_next();
    if (queue_.empty()) fill_queue(last);
}

void MusicPlaylist::fill_queue(int32_t avoid) {
    auto known = songs_.find(list_name_);
    if (known == songs_.end()) {
        std::vector<int32_t> songs;
        if (song_exists(song_file(list_name_, 0))) songs.push_back(0);
        for (int32_t n = 1; song_exists(song_file(list_name_, n)); ++n) songs.push_back(n);
        known = songs_.emplace(list_name_, std::move(songs)).first;
    }
    queue_.assign(known->second.begin(), known->second.end());
    if (!shuffle_ || queue_.size() < 2) return;
    std::vector<int32_t> songs(queue_.begin(), queue_.end());
    for (size_t i = 1; i < songs.size(); ++i)
        std::swap(songs[i], songs[static_cast<size_t>(kolta::crt_rand()) % (i + 1)]);
    if (avoid != -1 && songs.front() == avoid) std::rotate(songs.begin(), songs.begin() + 1, songs.end());
    queue_.assign(songs.begin(), songs.end());
}

void MusicPlaylist::play_next() {
    song_id_ = kolta::fw::load_music(song_file(list_name_, queue_.front()));
    if (song_id_ != -1) kolta::fw::play_music(song_id_, 0, true);
    queue_.pop_front();
}

HighScoreTable::~HighScoreTable() {
    if (unsaved_) save();
}

std::vector<HighScoreTable::Entry> HighScoreTable::read_entries(io::IStream& stream) {
    std::vector<Entry> entries;
    uint32_t count = 0;
    // Each entry holds at least its version, an empty name's count and the time.
    if (!io::read_array_count(stream, count, 12)) throw io::Failure("high scores: bad count");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry_version = 0;
        Entry entry;
        stream >> entry_version;
        io::read_wstring(stream, entry.name);
        stream >> entry.time;
        if (!stream.ok()) throw io::Failure("high scores: short entry");
        entries.push_back(std::move(entry));
    }
    return entries;
}

void HighScoreTable::load(const std::string& path) {
    file_ = path.empty() ? high_scores_file() : path;
    entries_.clear();
    const auto read = read_player_file(file_, [&] {
        kolta::fw::DemoIFStream in(file_);
        if (!in.file_buf().has_source()) return false;
        if (!in.ok()) throw io::Failure("bad header");
        entries_ = read_entries(in);
        return true;
    }, "the default scores are used");
    if (read == PlayerFileRead::damaged) {
        entries_.clear();
        load_defaults();
    }
}

void HighScoreTable::load_defaults() {
    kolta::fw::xml::XmlNodeReader reader;
    if (!reader.load(default_scores_file())) return;
    const auto scores = reader.node("root/scores/lw_engine");
    if (!scores) return;
    for (const auto& child : scores->children()) {
        const auto* name = child->find_attribute("name");
        const auto* time = child->find_attribute("time");
        if (!name || !time) continue;
        const std::string time_text = kolta::fw::xml::narrow_xml_text(time->value);
        add(Entry{name->value, static_cast<float>(std::strtod(time_text.c_str(), nullptr))});
    }
}

int32_t HighScoreTable::add(const Entry& entry) {
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.time,
                                     [](float time, const Entry& other) { return time < other.time; });
    const auto index = static_cast<int32_t>(at - entries_.begin());
    entries_.insert(at, entry);
    unsaved_ = true;
    int32_t result = index;
    if (static_cast<int32_t>(entries_.size()) > max_entries) {
        entries_.resize(max_entries);
        if (index >= max_entries) result = -1;
    }
    save();
    return result;
}

void HighScoreTable::save() {
    if (file_.empty()) return;
    unsaved_ = !write_player_file(file_, [&](io::OStream& out) {
        out << uint32_t(entries_.size());
        for (const auto& entry : entries_) {
            out << uint32_t(0);
            io::write_wstring(out, entry.name);
            out << entry.time;
        }
    });
}

}  // namespace kolta::fw_game::lw_engine
