// Arbitrary property text as an ambient list: the input's lines are the list's "type" and
// "audio_count", then five values per unit (path, pause, start delay, time interval,
// type) for up to three units, then a new "audio_count" given after the load. The player
// reads them, runs a minute of updates, takes the new count, stops and loads again; it
// never builds more than 256 units, and every type it keeps is a known one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "verdane/screens/between_days/ambient_audio_player.h"

namespace {

constexpr const char* kManager = "ambients_fuzz";
constexpr const char* kList = "root/locations/loc/farm/ambient";
constexpr int kUnitFields = 5;
constexpr int kUnits = 3;
constexpr int kMaxUnits = 256;

kolta::properties::PropertyManager& fresh_database() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static kolta::properties::PropertyManager* database = nullptr;
    if (!database) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("ambient_list_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << "<root/>";
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        selecter.set_read_only();
        database = selecter.register_property_manager(kManager, path);
    }
    std::vector<std::string> paths;
    for (const auto& entry : database->all_properties()) paths.push_back(entry.first);
    for (const auto& path : paths) database->remove_properties(path);
    return *database;
}

void set(kolta::properties::PropertyManager& database, const std::string& path, const char* key,
         const std::string& value) {
    kolta::properties::Properties* set = database.properties(path);
    if (!set) set = database.create_properties(path);
    set->add_property(std::make_shared<kolta::properties::Property>(key, value));
}

// A unit that plays for three updates.
class SilentAudio : public kolta::verdane::AudioUnitBase {
public:
    void load(const std::string&) override {}
    void unload() override {}
    void update(float) override {
        if (left_ > 0) --left_;
    }
    bool play() override {
        left_ = 3;
        return true;
    }
    void stop() override { left_ = 0; }
    void set_volume(float) override {}
    void fade_out(float) override {}
    bool is_playing() override { return left_ > 0; }

private:
    int left_ = 0;
};

void check(const kolta::verdane::AmbientAudioPlayer& player) {
    if (player.units_count() > kMaxUnits) std::abort();
    const int type = player.list_type();
    if (type != kolta::verdane::AmbientAudioPlayer::sequence && type != kolta::verdane::AmbientAudioPlayer::random)
        std::abort();
    for (int i = 0; i < player.units_count(); ++i) {
        const int unit = player.unit_type(i);
        if (unit != kolta::verdane::AmbientAudioPlayer::sound && unit != kolta::verdane::AmbientAudioPlayer::music)
            std::abort();
    }
    if (player.current_unit() >= player.units_count()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::properties::PropertyManager& database = fresh_database();
    std::vector<std::string> fields;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = text.find('\n', from);
        fields.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    static const char* const unit_keys[kUnitFields] = {"path", "pause", "start_delay_interval", "time_interval",
                                                       "type"};
    std::size_t at = 0;
    const auto next = [&]() -> const std::string* { return at < fields.size() ? &fields[at++] : nullptr; };
    if (const std::string* type = next()) set(database, kList, "type", *type);
    if (const std::string* count = next()) set(database, kList, "audio_count", *count);
    for (int unit = 1; unit <= kUnits; ++unit) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", unit);
        const std::string path = std::string(kList) + "/audio." + number;
        for (const char* key : unit_keys)
            if (const std::string* value = next()) set(database, path, key, *value);
    }
    const std::string* recount = next();

    kolta::verdane::AmbientAudioPlayer player(kList, kManager, [](int) { return std::make_unique<SilentAudio>(); });
    try {
        player.load();
        check(player);
        for (int i = 0; i < 600; ++i) player.update(0.1f);
        check(player);
        if (recount)
            if (kolta::properties::Properties* list = database.properties(kList))
                if (kolta::properties::Property* count = list->property("audio_count")) {
                    count->set_value(*recount);
                    check(player);
                    for (int i = 0; i < 20; ++i) player.update(0.5f);
                }
        player.stop();
        if (player.units_count() != 0) std::abort();
        player.load();
        check(player);
        player.update(1.0f);
    } catch (const std::exception&) {
        // A unit whose type was never declared refuses to make its audio; nothing else may throw.
        std::abort();
    }
    return 0;
}
