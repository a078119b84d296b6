#include "verdane/game/profiles/high_scores.h"

#include <cstdlib>
#include <map>

#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/io/stream.h"
#include "kolta/player_files.h"
#include "kolta/file_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {

namespace {

// Version, an empty name, days, money, earned, two empty texts and five ints.
constexpr std::uint64_t kMinRecordBytes = 4 + 4 + 4 + 4 + 1 + 4 + 4 + 5 * 4;

std::map<std::string, std::shared_ptr<HighScores>>& tables() {
    static std::map<std::string, std::shared_ptr<HighScores>> kept;
    return kept;
}

// Leading blanks, an optional sign, decimal digits; 0 without digits.
std::int32_t text_number(const std::wstring& text) {
    const std::string narrow = fw::xml::narrow_xml_text(text);
    return static_cast<std::int32_t>(std::strtol(narrow.c_str(), nullptr, 10));
}

}  // namespace

HighScores::HighScores(const std::string& name) { load(name); }

HighScores::~HighScores() {
    if (changed_) save();
}

std::shared_ptr<HighScores> HighScores::instance(const std::string& name) {
    auto& kept = tables();
    auto found = kept.find(name);
    if (found == kept.end()) found = kept.emplace(name, std::make_shared<HighScores>(name)).first;
    return found->second;
}

void HighScores::drop_instances() { tables().clear(); }

void HighScores::write(io::OStream& s) const {
    s << static_cast<std::int32_t>(records_.size());
    for (const HighScoreRecord& r : records_) {
        s << std::int32_t(0);
        io::write_wstring(s, r.player_name);
        s << r.days << r.money;
        io::write_byte(s, r.earned);
        io::write_string(s, r.game_name);
        io::write_string(s, r.champing_name);
        s << r.hero_level << r.tamsel_level << r.hero_exp << r.tamsel_exp << r.difficulty;
    }
}

void HighScores::read(io::IStream& s) {
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, kMinRecordBytes)) return;
    std::vector<HighScoreRecord> read;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        HighScoreRecord r;
        std::int32_t version = 0;
        s >> version;
        io::read_wstring(s, r.player_name);
        s >> r.days >> r.money;
        io::read_byte(s, r.earned);
        io::read_string(s, r.game_name);
        io::read_string(s, r.champing_name);
        s >> r.hero_level >> r.tamsel_level >> r.hero_exp >> r.tamsel_exp >> r.difficulty;
        read.push_back(std::move(r));
    }
    if (s.ok()) records_ = std::move(read);
}

void HighScores::load(const std::string& name) {
    file_path_ = high_score_file(name);
    const auto result = read_player_file(
        file_path_,
        [&] {
            io::IFStream in(file_path_);
            if (!in.is_open()) return false;
            if (!in.ok()) throw io::Failure("bad header");
            HighScores scratch;
            scratch.read(in);
            if (!in.ok()) throw io::Failure("damaged record");
            records_ = std::move(scratch.records_);
            return true;
        },
        "the default scores are used");
    if (result == PlayerFileRead::read) {
        changed_ = false;
        return;
    }
    records_.clear();
    load_defaults(name, default_scores_file());
}

void HighScores::load_defaults(const std::string& name, const std::string& defaults_file) {
    fw::xml::XmlNodeReader reader;
    if (!reader.load(defaults_file)) return;
    const auto scores = reader.node("root/scores/" + name);
    if (!scores) return;
    for (const auto& child : scores->children()) {
        if (!child) continue;
        const auto* player = child->find_attribute("name");
        const auto* days = child->find_attribute("days");
        const auto* money = child->find_attribute("money");
        if (!player || !days || !money) continue;
        HighScoreRecord record;
        record.player_name = player->text();
        record.days = text_number(days->text());
        record.money = text_number(money->text());
        add(record);
    }
}

int HighScores::insert(const HighScoreRecord& record) {
    std::size_t at = 0;
    while (at < records_.size()) {
        const HighScoreRecord& r = records_[at];
        if (record.days < r.days || (record.days == r.days && r.money < record.money)) break;
        ++at;
    }
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), record);
    int index = static_cast<int>(at);
    if (static_cast<int>(records_.size()) > max_length_) {
        records_.resize(static_cast<std::size_t>(max_length_ < 0 ? 0 : max_length_));
        if (index >= max_length_) index = -1;
    }
    return index;
}

int HighScores::add(const HighScoreRecord& record) {
    const int index = insert(record);
    changed_ = true;
    save();
    return index;
}

void HighScores::save() {
    if (file_path_.empty()) return;
    if (write_player_file(file_path_, [&](io::OStream& out) { write(out); })) changed_ = false;
}

void ensure_high_score_table(const std::string& name) {
    const auto table = HighScores::instance(name);
    if (!kolta::file_exists(table->file_path())) table->save();
}

}  // namespace kolta::verdane
