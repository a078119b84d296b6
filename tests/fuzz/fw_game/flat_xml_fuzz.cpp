// Reads arbitrary bytes as a flat XML file and walks its table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fw_game/flat_xml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("flat_xml_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml"))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    kolta::fw::xml::FlatXmlReader reader, target;
    reader.load(path.c_str());
    if (!reader.values().empty()) reader.attributes_of(reader.values().begin()->first, target);
    return 0;
}
