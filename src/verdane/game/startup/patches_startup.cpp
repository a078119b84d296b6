#include "verdane/game/startup/patches_startup.h"

#include <pugixml.hpp>

#include "kolta/config/config_keys.h"
#include "kolta/fw/patches/delayed_actions.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/mount_patches.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/fw/web_statistics_sender.h"
#include "kolta/log_channels.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "platform/text.h"
#include "platform/window_system.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/app_version.h"

namespace kolta::verdane {

namespace {

// Spelled as the pak search reports the packed file: patch overlays of installation
// XML files are registered under that spelling.
constexpr const char* kTestScreenTexts = "xml/TEST_SCREEN.XML";

constexpr const char* kStatisticsFile = "ws.dat";

bool use_patches() { return kolta::fw::settings::config_keys().game_use_patches.get(); }

}  // namespace

void apply_patch_actions() { kolta::fw::patches::apply_delayed_actions(); }

void prepare_statistics() { kolta::fw::WebStatistics::instance().prepare(kolta::fw::user_file_path(kStatisticsFile)); }

void start_statistics(kolta::fw::App& app) {
    auto& statistics = kolta::fw::WebStatistics::instance();
    statistics.set_enabled(use_patches());
    statistics.set_publisher(app.publisher());
    statistics.set_title(app.GetProductName());
    statistics.set_version(kolta::fw::app_version());
    statistics.set_language(app.language());
    int width = 0, height = 0;
    if (platform::WindowSystem* windows = app.GetWindowSystem()) windows->screen_size(width, height);
    statistics.set_screen_size(width, height);
    // Nothing leaves the machine unless a statistics host is configured.
    const auto& keys = kolta::fw::settings::config_keys();
    if (!keys.web_statistics_host.get().empty()) {
        statistics.set_sender(kolta::fw::make_statistics_sender(keys.web_statistics_host.get(), keys.web_ca_file.get()));
    }
    statistics.start(kolta::fw::user_file_path(kStatisticsFile));
}

void update_statistics() { kolta::fw::WebStatistics::instance().update(); }

void finish_statistics() { kolta::fw::WebStatistics::instance().finish(); }

void mount_game_patches(kolta::fw::App& app) {
    if (!use_patches()) return;
    kolta::fw::patches::mount_patches(app.language());
    auto entry = kolta::channels::summary().stream();
    entry << "Patches installed:";
    for (const auto& patch : kolta::fw::patches::installed_patches()) entry << ' ' << patch.id;
    entry << '\n';
}

std::wstring test_screen_text(const std::string& element, const std::string& name, const std::wstring& fallback) {
    kolta::fw::xml::PugiXmlNodeReader reader;
    try {
        (void)reader.load(kTestScreenTexts);
    } catch (const std::exception& e) {
        kolta::channels::warning().stream() << e.what() << '\n';
        return fallback;
    }
    const pugi::xml_attribute text =
        reader.document().first_element_by_path(("root/" + element).c_str()).attribute(name.c_str());
    return text ? platform::utf8_to_wide(text.value()) : fallback;
}

}  // namespace kolta::verdane
