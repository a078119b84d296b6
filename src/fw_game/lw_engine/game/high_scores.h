#pragma once
// The engine's two session services: the background music playlist (numbered song files
// of a list played one after another with a pause between, optionally shuffled) and the
// high-score table (ten best times, smallest first, in one binary file shared by every
// profile, refilled from the language's default scores when the file is damaged).
// Main thread only.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace kolta::io {
class IStream;
}

namespace kolta::fw_game::lw_engine {

class MusicPlaylist {
public:
    MusicPlaylist() = default;

    void set_list(const std::string& name);
    void update(float dt);
    void fill_queue(int32_t avoid);
    void play_next();

    const std::string& list_name() const { return list_name_; }
    const std::list<int32_t>& queue() const { return queue_; }
    int32_t song_id() const { return song_id_; }
    float countdown() const { return countdown_; }

private:
    struct Settings {
        float song_delay = 0.0f;
        bool shuffle = false;
    };

    std::string list_name_;
    float song_delay_ = 0.0f;
    bool shuffle_ = false;
    std::list<int32_t> queue_;
    float countdown_ = 0.0f;
    int32_t song_id_ = -1;
    std::map<std::string, Settings> settings_;
    // The song numbers of each list, probed once per list name: the song files do not
    // change while the game runs, and a list without songs would otherwise be looked for
    // on disk at every update.
    std::map<std::string, std::vector<int32_t>> songs_;
};

class HighScoreTable {
public:
    struct Entry {
        std::wstring name;
        float time = 0.0f;
    };
    static constexpr int32_t max_entries = 10;

    HighScoreTable() = default;
    // Saves what a failed save left unsaved; an unchanged table leaves its file alone.
    ~HighScoreTable();
    HighScoreTable(const HighScoreTable&) = delete;
    HighScoreTable& operator=(const HighScoreTable&) = delete;

    // The file of the profiles folder, or path when given (tools, tests).
    void load(const std::string& path = std::string());
    // The entry's index (0 is the best); -1 when it fell off the end. Saves.
    int32_t add(const Entry& entry);
    void save();

    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& file() const { return file_; }

    // Reads the table's stream body (after the header); throws on a failed read.
    static std::vector<Entry> read_entries(io::IStream& stream);

private:
    void load_defaults();

    std::vector<Entry> entries_;
    std::string file_;
    bool unsaved_ = false;
};

}  // namespace kolta::fw_game::lw_engine
