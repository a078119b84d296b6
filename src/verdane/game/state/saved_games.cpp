#include "verdane/game/state/saved_games.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "kolta/fw/web_statistics.h"
#include "kolta/io/fstream.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "platform/file_io.h"
#include "platform/find_files.h"
#include "platform/message_box.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_record.h"
#include "verdane/game/state/game_session.h"
#include "verdane/scripting/script_host.h"

namespace kolta::verdane {

std::string refusal_box_text(const std::string& text) {
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        if (word.size() > 1 && word[0] == '/') word.erase(0, word.rfind('/') + 1);
        shown += word;
        if (end < text.size()) shown += (!word.empty() && word.back() == '.') ? '\n' : ' ';
        at = end + 1;
    }
    return shown;
}

namespace {

constexpr std::int32_t kCountMarker = -2;
constexpr std::int64_t kSlotRecordBytes = 20;

void show_refusal(const std::string& text) {
    channels::error().stream() << text << '\n';
    (void)platform::show_error_box("Saved game", refusal_box_text(text), platform::MessageBoxButtons::ok);
}

SavedGames::RefusalReport& refusal_report() {
    static SavedGames::RefusalReport report = show_refusal;
    return report;
}

// The reason a read went wrong, from the stream's state once no exception said more.
std::string stream_reason(const io::IStream& in) {
    return (in.state() & io::Stream::eofbit) ? "the file ends early" : "the file is damaged";
}

// The version that starts a game record, the stream left where it was; 0 when the
// stream cannot tell.
std::int32_t record_version(io::IStream& in) {
    const std::int64_t start = in.tell();
    std::int32_t version = 0;
    in >> version;
    if (!in.ok() || start < 0 || in.seek(start) != start) return 0;
    return version;
}

// The farm's saves and slot tables were always written with the stream header: a file
// without it is damaged, never read as an older headerless form.
constexpr const char* kDamaged = "the file is damaged";
// Record versions grow by one a release: a version far beyond this one is damage, not a
// save of a newer game.
constexpr std::int32_t kNewerVersionSpan = 100;

// Why the record ahead cannot be read here; empty when it may be.
std::string record_refusal(io::IStream& in) {
    if (!in.ok()) return "it is not a saved game";
    if (in.is_legacy()) return kDamaged;
    const std::int32_t version = record_version(in);
    if (version < 0 || version - game_record_version > kNewerVersionSpan) return kDamaged;
    if (version > game_record_version)
        return "it was saved by a newer version of the game (record version " + std::to_string(version) + ")";
    return {};
}

// Reads the saved game at path into game; why it does not read, empty when it did.
std::string read_game_file(const std::string& path, Game& game, GameRead use) {
    try {
        // Read without stream exceptions, so that the record's own objects are never left
        // half-read by a throw; the state is checked at the end instead.
        io::IFStream in(path);
        if (!in.is_open()) return "it cannot be opened";
        if (std::string refusal = record_refusal(in); !refusal.empty()) return refusal;
        read_game(in, game, use);
        return in.ok() ? std::string() : stream_reason(in);
    } catch (const std::exception& error) {
        return *error.what() ? std::string(error.what()) : std::string(kDamaged);
    } catch (...) {
        return kDamaged;
    }
}

}  // namespace

bool SavedSlots::any_used() const {
    for (const auto& slot : slots_)
        if (!SlotInfo::is_empty(slot)) return true;
    return false;
}

void write_saved_slots(io::OStream& s, const SavedSlots& slots) {
    s << std::int32_t{0};
    s << static_cast<std::int32_t>(slots.size());
    for (const auto& slot : slots.records()) {
        s << std::int32_t{0};
        s << slot.difficulty << slot.game_day << slot.save_time_low << slot.save_time_high;
    }
}

void read_saved_slots(io::IStream& s, SavedSlots& slots) {
    std::int32_t version = 0;
    s >> version;
    auto& records = slots.records();
    records.clear();
    std::int32_t count = 0;
    s >> count;
    if (s.ok() && count == kCountMarker) s >> count;
    if (!s.ok()) return;
    if (count < 0) {
        s.set_state(io::Stream::failbit);
        return;
    }
    // Only the records the bytes left can hold are read: a damaged count never runs a
    // long loop, and the records before the damage stay.
    std::int64_t readable = count;
    if (const std::int64_t left = s.bytes_left(); left >= 0) readable = std::min(readable, left / kSlotRecordBytes);
    for (std::int64_t i = 0; i < readable && s.ok(); ++i) {
        SlotInfo slot;
        s >> version;
        s >> slot.difficulty >> slot.game_day >> slot.save_time_low >> slot.save_time_high;
        if (s.ok()) records.push_back(slot);
    }
    if (readable < count) s.set_state(io::Stream::eofbit | io::Stream::failbit);
}

std::string challenge_key(const std::string& game_name, const std::string& challenge) {
    return game_name + "_" + challenge;
}

SavedGames::SavedGames(std::string profile_folder, GameSession* session)
    : profile_folder_(std::move(profile_folder)), session_(session) {}

SavedGames::~SavedGames() = default;

SavedGames::RefusalReport SavedGames::set_refusal_report(RefusalReport report) {
    return std::exchange(refusal_report(), report ? std::move(report) : RefusalReport(show_refusal));
}

std::string SavedGames::autosave_path(const std::string& key) const {
    return profile_folder_ + "/saved_games/" + key + "/autosave.game";
}

std::string SavedGames::slot_path(const std::string& key, int n) const {
    return profile_folder_ + "/saved_games/" + key + "/slot_" + std::to_string(n) + ".game";
}

std::string SavedGames::slots_path(const std::string& key) const {
    return profile_folder_ + "/saved_games/" + key + "/slots.dat";
}

std::string SavedGames::save_key() const {
    if (game_ && game_->name() == kChampingGame) return challenge_key(game_name_, challenge_name_);
    return game_name_;
}

bool SavedGames::autosave_exists(const std::string& key) const { return platform::file_exists(autosave_path(key)); }

bool SavedGames::autosave_exists(const std::string& game_name, const std::string& challenge) const {
    return autosave_exists(challenge_key(game_name, challenge));
}

void SavedGames::replace_game(std::unique_ptr<Game> game) {
    game_ = std::move(game);
    game_->set_session(session_);
}

void SavedGames::reset() {
    game_.reset();
    game_name_.clear();
    challenge_name_.clear();
}

void SavedGames::create_game(const std::string& name) {
    auto& statistics = fw::WebStatistics::instance();
    statistics.post("create_game&game_name=" + name);
    if (name == kAdventureGame) statistics.new_game();
    challenge_name_.clear();
    game_name_ = name;
    replace_game(std::make_unique<Game>(name));
}

void SavedGames::create_challenge(const std::string& game_name, const std::string& challenge) {
    fw::WebStatistics::instance().post("challenge&game_name=" + game_name + "&name=" + challenge);
    game_name_ = game_name;
    challenge_name_ = challenge;
    replace_game(std::make_unique<Game>(game_name));
    game_->start_champing(challenge);
}

bool SavedGames::load_file(const std::string& path) {
    replace_game(std::make_unique<Game>());
    if (!platform::file_exists(path)) {
        channels::error().stream() << "Saved game: " << path << " is missing\n";
        reset();
        return false;
    }
    const std::string reason = read_game_file(path, *game_, GameRead::whole);
    if (reason.empty()) return true;
    reset();
    // Never deleted: the player or a later version may still want it.
    keep_damaged_file(path, reason, "the game is not loaded");
    refusal_report()("The saved game " + path + " cannot be loaded: " + reason + ". It is kept as " + path +
                     ".bad.");
    return false;
}

bool SavedGames::load_autosave(const std::string& game_name) {
    fw::WebStatistics::instance().post("load_game&game_name=" + game_name);
    game_name_ = game_name;
    const bool loaded = load_file(autosave_path(game_name));
    return loaded && has_game();
}

bool SavedGames::load_slot(const std::string& game_name, int n) {
    fw::WebStatistics::instance().post("load_game&game_name=" + game_name);
    game_name_ = game_name;
    const bool loaded = load_file(slot_path(game_name, n));
    // A slot that did not load is set aside: it is listed no more.
    if (!loaded) forget_slot(game_name, n);
    return loaded && has_game();
}

bool SavedGames::load_challenge_autosave(const std::string& game_name, const std::string& challenge) {
    game_name_ = game_name;
    challenge_name_ = challenge;
    const bool loaded = load_file(autosave_path(challenge_key(game_name, challenge)));
    return loaded && has_game();
}

bool SavedGames::load_challenge_slot(const std::string& game_name, const std::string& challenge, int n) {
    fw::WebStatistics::instance().post("load_challenge&game_name=" + game_name + "&name=" + challenge);
    game_name_ = game_name;
    challenge_name_ = challenge;
    const bool loaded = load_file(slot_path(challenge_key(game_name, challenge), n));
    if (!loaded) forget_slot(challenge_key(game_name, challenge), n);
    return loaded && has_game();
}

bool SavedGames::autosave() {
    if (!game_) return false;
    const std::string path = autosave_path(save_key());
    return write_player_file(path, [&](io::OStream& out) { write_game(out, *game_); });
}

bool SavedGames::save_to_slot(int n) {
    if (!game_ || n < 0 || n >= kSaveSlots) return false;
    const std::string key = save_key();
    const std::string path = slot_path(key, n);
    if (!write_player_file(path, [&](io::OStream& out) { write_game(out, *game_); })) return false;
    const auto table = slot_tables_.find(key);
    if (table == slot_tables_.end() || static_cast<std::size_t>(n) >= table->second->size()) return false;
    SlotInfo& slot = table->second->at(static_cast<std::size_t>(n));
    slot.difficulty = game_->difficulty();
    slot.game_day = game_->day();
    if (const std::uint64_t time = platform::file_write_time(path)) slot.set_save_time(time);
    return write_player_file(slots_path(key), [&](io::OStream& out) { write_saved_slots(out, *table->second); });
}

SavedSlots& SavedGames::slots_of(const std::string& key) {
    auto& table = slot_tables_[key];
    if (table) return *table;
    table = std::make_shared<SavedSlots>();
    const std::string path = slots_path(key);
    const PlayerFileRead read = read_player_file(path, [&] {
        io::IFStream in(path);
        if (!in.is_open()) return false;
        if (!in.ok() || in.is_legacy()) throw io::Failure("it is not a slot table");
        read_saved_slots(in, *table);
        if (!in.ok()) throw io::Failure(stream_reason(in).c_str());
        return true;
    }, "it is rebuilt from the slot files");
    // The screens address five slots: the ones a damaged table lost read as empty.
    if (table->size() < kSaveSlots) table->records().resize(kSaveSlots);
    // The slot files are what the player keeps: a table that lost them (damaged, missing,
    // or written no more once a save was cut short) is mended from them, and it never
    // offers a slot without its file. A listed slot whose file does not read is marked, so
    // that it is refused when chosen, before any question about it.
    bool mended = read == PlayerFileRead::damaged;
    for (int n = 0; n < kSaveSlots; ++n) {
        SlotInfo& slot = table->at(static_cast<std::size_t>(n));
        const std::string file = slot_path(key, n);
        std::error_code error;
        // A folder in the file's place is no save (a write there fails and is told).
        const bool present = std::filesystem::is_regular_file(file, error);
        if (!present && !SlotInfo::is_empty(slot)) {
            channels::warning().stream() << "Saved games: " << path << " lists slot " << n + 1 << ", but " << file
                                         << " is missing; the slot is empty\n";
            slot = SlotInfo{};
            mended = true;
        } else if (present && SlotInfo::is_empty(slot)) {
            slot = probe_slot(file);
            mended = true;
            channels::warning().stream() << "Saved games: slot " << n + 1 << " is listed from " << file
                                         << (slot.damaged ? ", which does not read" : "") << '\n';
        } else if (present) {
            slot.damaged = probe_slot(file).damaged;
            if (slot.damaged)
                channels::warning().stream() << "Saved games: slot " << n + 1 << " is listed, but " << file
                                             << " does not read\n";
        }
    }
    // Written back, so that the next start reads the mended table instead of mending it again.
    if (mended)
        (void)write_player_file(path, [&](io::OStream& out) { write_saved_slots(out, *table); });
    return *table;
}

SlotInfo SavedGames::probe_slot(const std::string& path) {
    SlotInfo slot;
    slot.take_save_time_of(path);
    // Listed even when the file's time cannot be read.
    if (SlotInfo::is_empty(slot)) slot.set_save_time(std::uint64_t{1} << 32);
    {
        Game probe;
        slot.damaged = !read_game_file(path, probe, GameRead::summary).empty();
        if (!slot.damaged) {
            slot.difficulty = probe.difficulty();
            slot.game_day = probe.day();
        }
    }
    // A game's end clears the script's game; the one that plays keeps it.
    if (game_) set_game_global(game_.get());
    return slot;
}

void SavedGames::forget_slot(const std::string& key, int n) {
    const auto table = slot_tables_.find(key);
    if (table != slot_tables_.end() && n >= 0 && static_cast<std::size_t>(n) < table->second->size())
        table->second->at(static_cast<std::size_t>(n)) = SlotInfo{};
}

SavedSlots& SavedGames::slots() { return slots_of(kAdventureGame); }

SavedSlots& SavedGames::slots(const std::string& challenge) {
    return slots_of(challenge_key(kChampingGame, challenge));
}

void SavedGames::discard_autosave() {
    const std::string path = autosave_path(game_name_);
    if (platform::file_exists(path)) keep_damaged_file(path, "it is discarded", "the game is dropped");
    reset();
}

void SavedGames::discard_challenge_autosave(const std::string& challenge) {
    const std::string path = autosave_path(challenge_key(game_name_, challenge));
    if (platform::file_exists(path)) keep_damaged_file(path, "it is discarded", "the game is dropped");
    reset();
}

}  // namespace kolta::verdane
