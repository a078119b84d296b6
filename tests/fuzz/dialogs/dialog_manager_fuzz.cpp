// Reads arbitrary bytes as the dialog manager's saved queue, with resources and a
// dispatcher of registered classes, then runs the manager for a frame so that a loaded
// request starts (or is dropped) as in a loaded game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kolta/factory.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

namespace {

class Resources : public kolta::fw_game::gui::DialogResources {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    std::shared_ptr<Fw::Image> image(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string&, bool) override { return nullptr; }
    void release_resource(const std::string&, bool) override {}
};

class Dispatcher : public kolta::fw_game::gui::DialogPageActionDispatcher {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    void dispatch(const kolta::fw_game::gui::DialogActions&) override {}
};

// One database of two dialogs under the id a save may name.
kolta::fw::PropertyManagerSelecter& databases() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static bool made = false;
    if (!made) {
        made = true;
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("dialog_manager_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << "<root><a pages_count=\"2\"><page_1 spots=\"color\"/></a></root>";
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        selecter.register_property_manager("d", path);
        selecter.set_read_only();
        std::filesystem::remove(path);
    }
    return selecter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kolta::Factory<Resources, 2> resources("class kolta::verdane::DialogResources");
    static kolta::Factory<Dispatcher, 2> dispatcher("class kolta::verdane::DialogActionDispatcher");
    databases();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream stream(&buffer);
    kolta::fw_game::gui::DialogManager manager(nullptr, nullptr, nullptr, false);
    stream >> manager;
    manager.update(0);
    manager.update(0.5f);
    return 0;
}
