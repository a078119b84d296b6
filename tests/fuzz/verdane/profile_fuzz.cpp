// Arbitrary bytes as a player profile file (the base's part, then the farm's profile
// record) or, by the first byte, as the game-progress block of a saved campaign, with two
// perks, two trophies and two global-shop items configured. What reads is written again;
// a damaged input must fail the stream or throw, never crash or allocate what its counts
// claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/profiles/user.h"
#include "verdane/shop/global_shop_items.h"

namespace {

void make_databases() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static bool made = false;
    if (made) return;
    made = true;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("profile_fuzz_" + std::to_string(std::uint64_t(::getpid())));
    std::filesystem::create_directories(folder);
    const struct {
        const char* id;
        const char* text;
    } databases[] = {
        {kolta::fw::common_property_manager_id, "<root><game><perks count=\"2\"/></game></root>"},
        {"trophy", "<root><trophies trophys=\"gardener; hunter\"/></root>"},
        {kolta::verdane::global_shop_manager_id,
         "<root><game><global_shop_items items_names=\"boots; hat\"/></game></root>"},
    };
    for (const auto& database : databases) {
        const std::string path = (folder / (std::string(database.id) + ".xml")).string();
        std::ofstream(path, std::ios::trunc) << database.text;
        selecter.register_property_manager(database.id, path);
    }
    selecter.set_read_only();
    std::filesystem::remove_all(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    if (size == 0) return 0;
    make_databases();
    register_farm_classes();
    const bool progress = data[0] % 2 != 0;
    User user(L"fuzz", "0");
    fuzz_records::read_input(data + 1, size - 1, [&](kolta::io::IStream& in) {
        if (progress) {
            user.read_game_progress(in);
        } else {
            user.load(in);
        }
        if (!in.ok()) return;
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        if (progress) {
            user.write_game_progress(out);
        } else {
            user.save(out);
        }
    });
    return 0;
}
