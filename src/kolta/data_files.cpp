#include "kolta/data_files.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/paths.h"

namespace kolta {
namespace {

class DiskFiles : public DataFileSource {
public:
    bool exists(const std::string& name) override {
        return platform::resolve_case_insensitive(name).has_value();
    }

    std::optional<std::string> read(const std::string& name) override {
        auto path = platform::resolve_case_insensitive(name);
        if (!path || platform::is_directory(*path)) return std::nullopt;
        std::ifstream in(*path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    }
};

std::atomic<DataFileSource*> registered{nullptr};

}  // namespace

DataFileSource& disk_files() {
    static DiskFiles disk;
    return disk;
}

DataFileSource& data_files() {
    DataFileSource* source = registered.load();
    return source ? *source : disk_files();
}

void set_data_files(DataFileSource* source) { registered.store(source); }

}  // namespace kolta
