// Arbitrary bytes as a town's saved tasks manager and as one saved task: a record that
// reads is written, read again and written again, and both writes must be the same bytes;
// a damaged one must fail the stream, never crash or read for ever.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/read_actions.h"

namespace {

using namespace kolta::fw::properties_tasks;

struct Dispatcher : PropertiesTasksActionDispatcher {
    void dispatch(kolta::fw::ActionList&) override {}
};

// The game's task class saves a number of its own after the generic record.
struct Task : PropertiesBaseTask {
    void write_extra(kolta::io::OStream& s) const override { s << extra; }
    void read_extra(kolta::io::IStream& s) override { s >> extra; }
    std::int32_t extra = 0;
};

struct Builder : PropertiesBaseTaskBuilder {
    PropertiesBaseTaskPtr create() override { return std::make_shared<Task>(); }
};

// A quests database under the id the seeds name, made afresh for each input so that the
// paths an input names do not pile up.
void fresh_database() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tasks_records_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml"))
                                        .string();
    static bool made = false;
    if (!made) {
        made = true;
        std::ofstream(path, std::ios::trunc)
            << R"(<root><quests><q1><tasks><collect><activate_actions actions="set_mark; add_exp"/>)"
               R"(<conditions conditions="day_2"/></collect></tasks></q1></quests></root>)";
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        selecter.set_read_only();
    }
    selecter.register_property_manager("quests_test", path);
}

std::string written(const PropertiesTasksManager& manager) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    manager.write(out);
    return buffer.str();
}

std::string written(const Task& task) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    task.write(out);
    return buffer.str();
}

void read_as_task(const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    Task task;
    task.read(in);
    if (!in.ok()) return;
    const std::string first = written(task);
    std::stringbuf again_buffer(first, std::ios::in);
    kolta::io::IStream again(&again_buffer);
    Task copy;
    copy.read(again);
    if (!again.ok() || written(copy) != first) std::abort();
}

PropertiesTasksManager make_manager() {
    return PropertiesTasksManager(kolta::verdane::utils::read_actions, std::make_shared<Builder>(),
                                  std::make_shared<Dispatcher>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fresh_database();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    read_as_task(bytes);
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    PropertiesTasksManager manager = make_manager();
    try {
        manager.read(in);
    } catch (const std::exception&) {
        return 0;
    }
    if (!in.ok()) return 0;
    const std::string first = written(manager);
    std::stringbuf again_buffer(first, std::ios::in);
    kolta::io::IStream again(&again_buffer);
    PropertiesTasksManager copy = make_manager();
    copy.read(again);
    if (!again.ok() || written(copy) != first) std::abort();
    return 0;
}
