// A campaign's saved record at day 30 (five farms, marks, tutorial keys, wanted bug items
// and money in every location) written and read back whole, beside a memcpy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "anchor.h"
#include "fw_game/logic/base_game_session.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_record.h"
#include "verdane/game/profiles/user.h"

namespace {

using namespace kolta::verdane;

void BM_GameRecord(benchmark::State& state) {
    register_farm_classes();
    kolta::fw_game::logic::BaseGameSession session;
    session.set_user(std::make_shared<User>(L"Player", "1"));
    Game game("adventure");
    game.set_session(&session);
    for (int day = 0; day < 30; ++day) game.next_day();
    for (int i = 1; i <= 5; ++i) {
        const std::string location = "location_" + std::to_string(i);
        game.farm(location);
        game.add_money_at(100 * i, location);
        game.enable_town(location);
    }
    for (int i = 0; i < 30; ++i) {
        game.set_mark("quest_mark_" + std::to_string(i));
        game.set_tutorial_key("tutorial_" + std::to_string(i));
    }
    for (int i = 0; i < 10; ++i) game.enable_bug_item("bug_item_" + std::to_string(i), 5);

    std::string bytes;
    std::vector<char> copy;
    bench::run_against_anchor(
        state,
        [&] {
            std::stringbuf out_buffer;
            {
                kolta::io::OStream out(&out_buffer);
                out.write_header();
                write_game(out, game);
            }
            bytes = out_buffer.str();
            std::stringbuf in_buffer(bytes);
            kolta::io::IStream in(&in_buffer);
            in.read_header();
            Game loaded;
            loaded.set_session(&session);
            read_game(in, loaded);
            benchmark::DoNotOptimize(in.ok());
        },
        [&] {
            copy.resize(bytes.size());
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_GameRecord)->UseManualTime();

}  // namespace
