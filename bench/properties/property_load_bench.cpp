// Loading a 2 MB property file through the property database, beside pugixml parsing
// the same bytes alone.
#include <benchmark/benchmark.h>

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "kolta/data_files.h"
#include "properties/fw_property_manager.h"

namespace {

class MemoryFiles : public kolta::DataFileSource {
public:
    bool exists(const std::string& name) override { return name == "bench/props.xml"; }
    std::optional<std::string> read(const std::string& name) override {
        if (!exists(name)) return std::nullopt;
        return bytes;
    }
    std::string bytes;
};

const std::string& property_file() {
    static const std::string text = [] {
        std::string out = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n\n<root>\n";
        for (int group = 0; out.size() < 2 * 1024 * 1024; ++group) {
            out += "  <location_" + std::to_string(group) + " title=\"Location " +
                   std::to_string(group) + "\">\n";
            for (int item = 0; item < 20; ++item) {
                out += "    <object. name=\"object_" + std::to_string(item) +
                       "\" position=\"" + std::to_string(item * 7) + "; " + std::to_string(item * 3) +
                       "\" visible=\"true\" scale=\"1.5\" />\n";
            }
            out += "  </location_" + std::to_string(group) + ">\n";
        }
        return out + "</root>\n";
    }();
    return text;
}

void PropertyDatabaseLoad(benchmark::State& state) {
    MemoryFiles files;
    files.bytes = property_file();
    kolta::set_data_files(&files);
    for (auto _ : state) {
        kolta::fw::FwPropertyManager manager;
        manager.set_read_only();
        manager.load("bench/props.xml");
        benchmark::DoNotOptimize(manager.all_properties().size());
    }
    kolta::set_data_files(nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(files.bytes.size()));
}
BENCHMARK(PropertyDatabaseLoad)->Unit(benchmark::kMillisecond);

void PugixmlParseAlone(benchmark::State& state) {
    const std::string& bytes = property_file();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(PugixmlParseAlone)->Unit(benchmark::kMillisecond);

}  // namespace
