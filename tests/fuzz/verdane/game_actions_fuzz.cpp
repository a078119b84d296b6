// Arbitrary bytes as action records run by a campaign game: each record is a kind and its
// keys (a saved record, or, when the first byte is odd, a kind of the catalogue and texts
// cut from the input). Whatever the kind and the texts, the game must neither crash, hang
// nor let a failure leave Game::do_action.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "records.h"
#include "fw_game/named_properties.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/quests/read_actions.h"

namespace {

using kolta::fw_game::NamedProperties;

// The keys the handlers read.
const char* const kKeys[] = {"name",     "count",      "location", "item",        "key",        "id",
                             "enable",   "value",      "radius",   "installed",   "not_installed", "quest_path",
                             "quest_status", "q_path", "screen",   "show_time",   "hide_time",  "path",
                             "level",    "boss_name",  "text",     "veg_name",    "bugs",       "end_game",
                             "play_list_name", "play_type", "script_text"};

// Texts cut from the input: a length byte, then that many bytes.
class Cutter {
public:
    Cutter(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    std::string text() {
        const std::size_t length = std::min<std::size_t>(byte() % 24, size_ - at_);
        std::string cut(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return cut;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

NamedProperties cut_record(Cutter& in) {
    const auto& kinds = kolta::verdane::utils::action_kinds();
    NamedProperties record(kinds[in.byte() % kinds.size()]);
    for (int pairs = in.byte() % 6; pairs > 0 && !in.empty(); --pairs)
        record.parameters[kKeys[in.byte() % std::size(kKeys)]] = in.text();
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_classes();
    if (size == 0) return 0;
    auto game = std::make_unique<Game>(kAdventureGame);
    game->town(game->current_location());
    if (data[0] % 2 == 1) {
        Cutter in(data + 1, size - 1);
        for (int records = 0; records < 8 && !in.empty(); ++records)
            game->action_dispatcher().dispatch(NamedAction{cut_record(in)});
    } else {
        fuzz_records::read_input(data + 1, size - 1, [&](kolta::io::IStream& in) {
            NamedProperties record;
            record.load(in);
            if (in.ok()) game->action_dispatcher().dispatch(NamedAction{record});
        });
    }
    game->update(1.0f);
    return 0;
}
