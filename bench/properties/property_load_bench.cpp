// Loading a 2 MB property file through the property database, beside pugixml parsing
// the same bytes alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "anchor.h"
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

// A figure of this process from /proc/self/status, in bytes ("VmRSS", "VmHWM").
std::int64_t status_bytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
    }
    return -1;
}

void load_once() {
    kolta::fw::FwPropertyManager manager;
    manager.set_read_only();
    manager.load("bench/props.xml");
    benchmark::DoNotOptimize(manager.all_properties().size());
}

// The peak memory of one load, measured once before any other load: the process's peak
// resident size is reset, and its rise over the size before the load is the figure.
std::int64_t load_peak_bytes() {
    static const std::int64_t peak = [] {
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";
        }
        const std::int64_t before = status_bytes("VmRSS");
        load_once();
        const std::int64_t high = status_bytes("VmHWM");
        return before < 0 || high < 0 ? std::int64_t{-1} : high - before;
    }();
    return peak;
}

// The whole load through the property database; the anchor is pugixml parsing the same
// bytes alone (counter x_anchor: the load's time over the parse's). Beside them the
// peak memory of a load, in bytes and over the file's size.
void PropertyDatabaseLoad(benchmark::State& state) {
    MemoryFiles files;
    files.bytes = property_file();
    kolta::set_data_files(&files);
    const std::int64_t peak = load_peak_bytes();
    load_once();
    bench::run_against_anchor_cpu(state, load_once, [&] {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(
            files.bytes.data(), files.bytes.size(), pugi::parse_default, pugi::encoding_auto);
        benchmark::DoNotOptimize(result.status);
    });
    kolta::set_data_files(nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(files.bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(files.bytes.size());
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["x_file"] = peak < 0 ? 0 : static_cast<double>(peak) / static_cast<double>(files.bytes.size());
}
BENCHMARK(PropertyDatabaseLoad)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The load, then every property of every set read once: sets read their properties at
// their first use, and this is the cost of a game that uses them all.
void PropertyDatabaseLoadAndReadAll(benchmark::State& state) {
    MemoryFiles files;
    files.bytes = property_file();
    kolta::set_data_files(&files);
    std::size_t properties = 0;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            kolta::fw::FwPropertyManager manager;
            manager.set_read_only();
            manager.load("bench/props.xml");
            properties = 0;
            for (const auto& [path, set] : manager.all_properties()) {
                for (const auto& property : set->property_order()) properties += property->value().size() > 0;
            }
            benchmark::DoNotOptimize(properties);
        },
        [&] {
            pugi::xml_document document;
            const pugi::xml_parse_result result = document.load_buffer(
                files.bytes.data(), files.bytes.size(), pugi::parse_default, pugi::encoding_auto);
            benchmark::DoNotOptimize(result.status);
        });
    kolta::set_data_files(nullptr);
    state.counters["properties"] = static_cast<double>(properties);
}
BENCHMARK(PropertyDatabaseLoadAndReadAll)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace
