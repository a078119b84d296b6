// A settings file of any content reads as some values or none, never a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = std::filesystem::temp_directory_path().string() + "/settings_fuzz_" +
                                    std::to_string(::getpid());
    platform::FileSettingsStore store(root);
    std::string file = store.key_file("SOFTWARE\\Fuzz");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const char* name : {"MusicVolume", "", "a b", "%", "Muted"}) {
        auto value = store.read("SOFTWARE\\Fuzz", name);
        if (value) (void)value->data.size();
    }
    store.write("SOFTWARE\\Fuzz", "Added", {platform::REG_DWORD, "1234"});
    return 0;
}
