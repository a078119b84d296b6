#include "verdane/game/saved_game_diff.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "kolta/io/stream.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_record.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/shop/water_storage.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"

namespace verdane_game_fakes {

namespace vd = kolta::verdane;

namespace {

// The stream header: "kolta::io::Stream" and the options word.
constexpr std::size_t kHeader = 17 + 4;

std::size_t first_difference(const std::string& a, const std::string& b) {
    const auto [at, other] = std::mismatch(a.begin(), a.begin() + std::ptrdiff_t(std::min(a.size(), b.size())), b.begin());
    const auto offset = std::size_t(at - a.begin());
    return offset == std::min(a.size(), b.size()) && a.size() == b.size() ? std::string::npos : offset;
}

std::string quantity(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(value));
    return text;
}

}  // namespace

std::vector<ClockField> game_file_clock_fields() {
    // After the record's version, the statistics' block: its version, the count of games
    // begun, then the seconds played as 64 bits.
    return {{"the usage statistics' play time", kHeader + 12, 8}};
}

std::vector<ClockField> slot_table_clock_fields() {
    // After the table's version and count, five records of version, difficulty, day and the
    // save time's two halves.
    std::vector<ClockField> fields;
    for (std::size_t i = 0; i < 5; ++i)
        fields.push_back({"slot " + std::to_string(i + 1) + "'s save time", kHeader + 8 + 20 * i + 12, 8});
    return fields;
}

std::string masked(std::string bytes, const std::vector<ClockField>& fields) {
    for (const auto& field : fields)
        for (std::size_t i = field.offset; i < field.offset + field.size && i < bytes.size(); ++i) bytes[i] = 0;
    return bytes;
}

std::vector<std::pair<std::string, std::string>> record_fields(vd::Game& game) {
    vd::GameState& state = game.state();
    std::ostringstream money, ridges, plants, storage, marks;
    for (const auto& [location, amount] : state.money) money << location << " " << amount << "; ";
    money << "total " << game.total_money();
    for (const auto& [location, farm] : state.farms) {
        if (!farm) continue;
        int index = 0;
        ridges << location << ":";
        for (const auto& ridge : farm->ridges()) {
            ++index;
            if (!ridge) continue;
            ridges << " " << index << (ridge->is_installed() ? " installed" : " not installed")
                   << (ridge->vegetation() ? " planted" : " bare") << ";";
            if (const auto& plant = ridge->vegetation()) {
                auto* products = plant->products();
                plants << location << " ridge " << index << ": " << plant->name() << " " << plant->state()
                       << ", water left " << quantity(plant->water_left()) << ", products "
                       << (products ? products->products().size() : 0) << "; ";
            }
        }
        ridges << " " << farm->not_installed_ridges().size() << " for sale; ";
        storage << location << ": water " << farm->water_storage().water_count() << " of "
                << farm->water_storage().capacity();
        for (const auto& [kind, inventory] : farm->inventory_manager().inventories())
            for (const auto& [name, items] : inventory.items()) storage << ", " << kind << " " << name << " " << items.size();
        storage << "; ";
    }
    for (const auto& mark : state.marks) marks << mark << " ";
    return {{"money", money.str()},       {"day", std::to_string(game.day())}, {"ridges", ridges.str()},
            {"plants", plants.str()},     {"storage", storage.str()},          {"marks", marks.str()}};
}

std::unique_ptr<vd::Game> read_saved_game(const std::string& bytes) {
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    in.read_header();
    auto game = std::make_unique<vd::Game>();
    vd::read_game(in, *game);
    if (!in.ok()) return nullptr;
    return game;
}

std::string saved_game_bytes(vd::Game& game) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    vd::write_game(out, game);
    return buffer.str();
}

std::string byte_difference(const std::string& expected, const std::string& actual,
                            const std::vector<ClockField>& fields) {
    const std::size_t at = first_difference(masked(expected, fields), masked(actual, fields));
    if (at == std::string::npos) return {};
    std::ostringstream text;
    text << "the first difference lies at byte " << at << " (" << expected.size() << " bytes expected, "
         << actual.size() << " written)";
    return text.str();
}

std::string game_file_difference(const std::string& expected, const std::string& actual) {
    std::string text = byte_difference(expected, actual, game_file_clock_fields());
    if (text.empty()) return text;
    const auto expected_game = read_saved_game(expected), actual_game = read_saved_game(actual);
    if (!expected_game || !actual_game)
        return text + "; the " + (expected_game ? "written" : "expected") + " file does not read as a game";
    const auto want = record_fields(*expected_game), got = record_fields(*actual_game);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i].second != got[i].second)
            return text + "; the first record field that differs is " + want[i].first + ": expected \"" +
                   want[i].second + "\", written \"" + got[i].second + "\"";
    return text + ", in a field other than money, day, ridges, plants, storage and marks";
}

}  // namespace verdane_game_fakes
