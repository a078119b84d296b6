// Arbitrary bytes as the saved record of a board game's host: the first byte picks the
// pipes host, the shyup host or the find-the-differences host (read as a shared reference
// after the stream's header, since it holds its spots as references). A record that reads is put into a scene, updated, taken
// out and saved; its saved form must read back to the same bytes. A record that fails
// leaves the host as it was made.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::lw_engine;

template <class T>
std::string saved(const T& host) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    host.save(out);
    return buffer.str();
}

template <class T>
void read(const std::string& bytes, bool (*untouched)(const T&)) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    auto host = std::make_shared<T>();
    host->load(in);
    if (!in.ok()) {
        if (!untouched(*host)) __builtin_trap();
        return;
    }
    {
        BrevinorScene scene("fuzz");
        scene.add_object(host);
        scene.update(0.1f);
        auto removed = scene.remove_object(host.get());
    }
    const std::string first = saved(*host);
    auto copy = std::make_shared<T>();
    std::stringbuf again(first, std::ios::in);
    kolta::io::IStream in_again(&again);
    copy->load(in_again);
    if (!in_again.ok() || saved(*copy) != first) __builtin_trap();
}

std::string saved_reference(const std::shared_ptr<FindDifferenciesMiniGameSceneObject>& host) {
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << host;
    }
    return buffer.str();
}

std::shared_ptr<FindDifferenciesMiniGameSceneObject> read_reference(const std::string& bytes, bool& ok) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    std::shared_ptr<FindDifferenciesMiniGameSceneObject> host;
    in >> host;
    ok = in.ok();
    return host;
}

void read_differences(const std::string& bytes) {
    bool ok = false;
    auto host = read_reference(bytes, ok);
    if (!ok || !host) return;
    if (host->found_differences() > host->total_differences()) __builtin_trap();
    {
        BrevinorScene scene("fuzz");
        scene.add_object(host);
        scene.update(0.1f);
        auto removed = scene.remove_object(host.get());
    }
    const std::string first = saved_reference(host);
    auto copy = read_reference(first, ok);
    if (!ok || !copy || saved_reference(copy) != first) __builtin_trap();
}

bool pipes_untouched(const PipesMiniGameSceneObject& host) {
    return !host.is_restored() && host.board().width() == 0 && host.name().empty();
}

bool shyup_untouched(const ShyupMiniGameSceneObject& host) { return host.items().empty() && !host.is_done(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const bool registered = [] {
        register_engine_classes();
        return true;
    }();
    (void)registered;
    try {
        if (data[0] % 3 == 0)
            read<PipesMiniGameSceneObject>(bytes, pipes_untouched);
        else if (data[0] % 3 == 1)
            read<ShyupMiniGameSceneObject>(bytes, shyup_untouched);
        else
            read_differences(bytes);
    } catch (const std::exception&) {
    }
    return 0;
}
