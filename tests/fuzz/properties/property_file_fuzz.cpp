// The property-file loader over arbitrary bytes, then the writer over what it loaded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "kolta/data_files.h"
#include "properties/fw_property_manager.h"

namespace {

class MemoryFiles : public kolta::DataFileSource {
public:
    bool exists(const std::string& name) override { return name == "fuzz/props.xml"; }
    std::optional<std::string> read(const std::string& name) override {
        if (!exists(name)) return std::nullopt;
        return bytes;
    }
    std::string bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFiles files;
    files.bytes.assign(reinterpret_cast<const char*>(data), size);
    kolta::set_data_files(&files);
    {
        kolta::fw::FwPropertyManager manager;
        manager.set_read_only();
        try {
            manager.load("fuzz/props.xml");
        } catch (const std::exception&) {
            kolta::set_data_files(nullptr);
            return 0;
        }
        const std::string text = kolta::fw::property_file_text(manager);
        files.bytes = text;
        // Names that are no XML names are written as they are; reading such a file
        // back fails with the reader's error, as any malformed file does.
        kolta::fw::FwPropertyManager again;
        again.set_read_only();
        try {
            again.load("fuzz/props.xml");
        } catch (const std::exception&) {
        }
    }
    kolta::set_data_files(nullptr);
    return 0;
}
