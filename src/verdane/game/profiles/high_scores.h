#pragma once
// A named table of the best results of one kind of game (the campaign per difficulty,
// each challenge): fewer days first, then more money. It is bounded, kept in
// "<profiles>/<name>.hs" (shared by all profiles) and filled from the language's default
// scores the first time it is used or when its file does not read. The process keeps one
// table per name (instance); a table is written whenever it changes. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

struct HighScoreRecord {
    std::wstring player_name;
    std::int32_t days = -1;
    std::int32_t money = 0;
    // True for a result won in play; default entries keep false.
    bool earned = false;
    std::string game_name = "adventure";
    std::string champing_name;
    std::int32_t hero_level = 0;
    std::int32_t tamsel_level = 0;
    std::int32_t hero_exp = 0;
    std::int32_t tamsel_exp = 0;
    std::int32_t difficulty = 0;
};

class HighScores {
public:
    // Empty, 10 entries at most, no file: never written.
    HighScores() = default;
    // Loads the table of the name.
    explicit HighScores(const std::string& name);
    // Writes the table when it changed since it was last written.
    ~HighScores();
    HighScores(const HighScores&) = delete;
    HighScores& operator=(const HighScores&) = delete;

    // The process-wide table of the name, loaded on first use.
    static std::shared_ptr<HighScores> instance(const std::string& name);
    // Forgets the process-wide tables (tests; the next instance reads the files again).
    static void drop_instances();

    // Reads the file of the name; a missing or damaged file gives the defaults
    // ("root/scores/<name>" of the default-scores file: entries with "name", "days" and
    // "money"), which are written at once.
    void load(const std::string& name);
    // Reads the defaults of the name from a default-scores file into an empty table.
    void load_defaults(const std::string& name, const std::string& defaults_file);
    // Inserts before the first worse record (an equal one stays above), cuts the table to
    // its maximum and writes it; the new index, or -1 when it fell off.
    int add(const HighScoreRecord& record);
    // Writes the table through "<file>.tmp" and a rename; failures leave the file as it
    // was and the table unchanged in memory.
    void save();

    const std::vector<HighScoreRecord>& records() const { return records_; }
    int count() const { return static_cast<int>(records_.size()); }
    int max_length() const { return max_length_; }
    const std::string& file_path() const { return file_path_; }
    void set_file_path(const std::string& path) { file_path_ = path; }

    // The file body after the stream header: count, then per record version 0 and the
    // fields. Reading accepts the count marker -2 before the real count; a count beyond
    // the bytes left or a short record fails the stream (the table is then unchanged).
    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    int insert(const HighScoreRecord& record);

    std::vector<HighScoreRecord> records_;
    std::int32_t max_length_ = 10;
    std::string file_path_;
    bool changed_ = false;
};

// Makes sure the table of the name exists on disk (written from the defaults when its
// file is missing or does not read).
void ensure_high_score_table(const std::string& name);

}  // namespace kolta::verdane
