// A manifest of any content is read into entries or refused with an error text, never
// a crash; the group it names can then be loaded and unloaded.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/fw_app_base.h"
#include "framework/resource_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fw::FwAppBase* app = new Fw::FwAppBase();
    static const std::string file = std::filesystem::temp_directory_path().string() + "/manifest_fuzz_" +
                                    std::to_string(::getpid()) + ".xml";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Fw::ResourceManager manager(app);
    manager.ReadManifest(file);
    (void)manager.ErrorText();
    for (const char* group : {"Main", "a", ""}) {
        manager.LoadGroup(group);
        manager.UnloadGroup(group);
    }
    return 0;
}
