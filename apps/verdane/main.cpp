#include <cstdio>
#include <exception>

#include "framework/fw_app_base.h"
#include "resources/app.h"
#include "framework/pak_interface.h"
#include "kolta/log_channels.h"
#include "platform/threads.h"

namespace {

constexpr const char* kVersion = "2.036";
constexpr const char* kBuild = "4330";

// The game's application object until the farm's classes stand on the studio's: the
// configuration, the window and the loop.
class VerdaneApp : public kolta::fw::App {
public:
    VerdaneApp() {
        product_name_ = "Verdane2";
        registry_key_ = "Koltrane93\\Verdane2";
        title_ = L"Verdane 2";
        width_ = 1024;
        height_ = 768;
        variable_step_ = false;
        // The XML data is needed before the framework mounts "main.pak".
        GlobalPakInterface().MountPak(exe_folder_ + "/xml.pak");
    }
};

}  // namespace

int main(int argc, char** argv) {
    // A close asked for during start-up waits until the window can take it.
    platform::hold_termination_signals();
    std::printf("Verdane 2 version %s build %s\n", kVersion, kBuild);
    std::fflush(stdout);
    kolta::channels::information().stream() << "Verdane 2 version " << kVersion << " build " << kBuild << '\n';
    Fw::SetModuleProductVersion(kVersion);
    Fw::SetProcessCommandLine(argc, argv);
    try {
        GlobalPakInterface();
        VerdaneApp app;
        app.Init();
        platform::release_termination_signals();
        app.Start();
    } catch (const Fw::ProcessExit& exit) {
        return exit.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Verdane 2 stopped: %s\n", e.what());
        return 1;
    }
    return 0;
}
