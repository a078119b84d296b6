// Arbitrary bytes as the help's property file: a file that does not parse is refused
// when it is registered; otherwise the control builds at most its page
// limit, attaches only the elements of one page at a time and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/widgets/widget.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/how_to_play_control.h"

namespace {

constexpr const char* kPath = "root/screens/how_to_play_screen/how_to_play_control";

std::shared_ptr<kolta::verdane::VDResourceManager> no_resources() {
    kolta::verdane::VDResourceManager::Backend b;
    b.image = [](const std::string&) { return std::shared_ptr<Fw::Image>(); };
    b.animation = [](const std::string&) { return std::shared_ptr<kolta::fw::a3d::Animation>(); };
    b.font = [](const std::string&) { return std::shared_ptr<Fw::Font>(); };
    b.find_files = [](const std::string&) { return std::vector<std::string>{}; };
    b.loading_anim_count = [] { return 1; };
    b.queue_loading_animation = [](const std::string&) {};
    return std::make_shared<kolta::verdane::VDResourceManager>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kolta::fw::PropertyManagerSelecter selecter;
    static const std::string file = (std::filesystem::temp_directory_path() /
                                     ("how_to_play_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml"))
                                        .string();
    static const auto resources = no_resources();
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    try {
        selecter.register_property_manager("how_to_play", file);
    } catch (const std::exception&) {
        return 0;  // not a property file: the game refuses it at start-up with the parser's message
    }
    {
        kolta::verdane::HowToPlayControl help(kPath, "how_to_play", resources);
        if (help.pages_count() > kolta::verdane::HowToPlayControl::kMaxPages) std::abort();
        for (int page : {0, 1, 2, help.pages_count() - 1, help.pages_count() + 3}) {
            help.set_page(page);
            help.on_update(0.01f);
            const auto found = help.pages().find(page);
            const std::size_t expected = found == help.pages().end() ? 0 : found->second.elements.size();
            if (help.get_widget()->GetWidgets().size() != expected) std::abort();
        }
    }
    selecter.unregister_property_manager("how_to_play");
    return 0;
}
