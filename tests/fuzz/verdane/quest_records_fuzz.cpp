// Arbitrary bytes as a saved quest record or, by the first byte, as a quest manager's record,
// over a quest file with sub-quests two levels deep. What reads is written again; a damaged
// input must fail the stream, never crash, recurse without end, allocate what its counts
// claim or load quests the file does not list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "records.h"
#include "verdane/quests/properties_quest_manager.h"

namespace {

namespace pq = kolta::fw::properties_quests;

constexpr const char* manager_id = "quests_location_1";
constexpr const char* root = "root/quests/location_1";

// The farm quest's own part: u32 version, from version 1 on a location text.
class Quest : public pq::PropertiesBaseQuest {
public:
    void write_extra(kolta::io::OStream& s) const override {
        s << std::uint32_t(1);
        kolta::io::write_string(s, "location_1");
    }
    void read_extra(kolta::io::IStream& s) override {
        std::uint32_t version = 0;
        s >> version;
        std::string location;
        if (version >= 1) kolta::io::read_string(s, location);
    }
};

class Builder : public pq::PropertiesBaseQuestBuilder {
public:
    void create(std::shared_ptr<pq::PropertiesBaseQuest>& quest) override { quest = std::make_shared<Quest>(); }
};

const std::filesystem::path& database_file() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("quest_records_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml");
        std::ofstream(file, std::ios::trunc) << R"(<root><quests><location_1><quests quests="q1; q2">
            <q1 enabled_at_start="true"><sub_quests sub_quests="talk; collect">
              <talk><sub_quests sub_quests="deep"><deep/></sub_quests></talk><collect/>
            </sub_quests></q1>
            <q2 quest_group_id="b"/>
          </quests></location_1></quests></root>)";
        std::atexit([] { std::filesystem::remove(database_file()); });
        return file;
    }();
    return path;
}

// A fresh database for every input: a damaged record may bind quests to nodes the file
// does not have, which must not pile up from one input to the next.
void make_database() {
    static kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager(manager_id, database_file().string())->set_read_only();
}

template <class Record>
void write_back(const Record& record) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    record.write(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    make_database();
    auto builder = std::make_shared<Builder>();
    const bool manager_record = data[0] % 2 != 0;
    fuzz_records::read_input(data + 1, size - 1, [&](kolta::io::IStream& in) {
        if (manager_record) {
            pq::PropertiesQuestManager manager(builder, nullptr, nullptr, nullptr);
            manager.load(root, manager_id);
            manager.read(in);
            if (in.ok()) write_back(manager);
        } else {
            auto quest = std::make_shared<Quest>();
            quest->set_builder(builder);
            quest->load("q1", std::string(root) + "/quests", manager_id);
            quest->read(in);
            if (in.ok()) write_back(*quest);
        }
    });
    return 0;
}
