// A warm typed read of the skin (the property exists, the holder is cached) beside the
// plain std::map lookup of the same key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "kolta/fw/gui/anchor.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/property_manager_selecter.h"

namespace {

struct BenchSkin {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "gui_skin_bench";
    kolta::fw::PropertyManagerSelecter selecter;

    BenchSkin() {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "skin.xml") << "<root><panel><button width=\"120\" x=\"7\"/></panel></root>";
        std::ofstream(folder / "lang.xml") << "<root/>";
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        selecter.register_property_manager(kolta::fw::lang_property_manager_id, (folder / "lang.xml").string());
        selecter.set_read_only();
        kolta::fw::set_skin_file((folder / "skin.xml").string());
        kolta::fw::set_language_file(std::string());
        kolta::fw::set_resource_list(std::string());
        kolta::fw::create_skin(nullptr);
    }
    ~BenchSkin() {
        kolta::fw::destroy_skin();
        selecter.unregister_property_manager(kolta::fw::lang_property_manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_WarmTypedRead(benchmark::State& state) {
    BenchSkin bench;
    kolta::fw::Skin& skin = *kolta::fw::skin();
    const std::string path = "root/panel/button";
    skin.int_value(path, "width");
    std::map<std::string, std::wstring> store = skin.values();
    const std::string key = path + "/@width";
    gui_bench::run_against_anchor(
        state, [&] { benchmark::DoNotOptimize(skin.int_value(path, "width")); },
        [&] { benchmark::DoNotOptimize(store.find(key)); });
}
BENCHMARK(BM_WarmTypedRead);

}  // namespace
