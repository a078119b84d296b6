#include "kolta/fw/gui/skins/skin_startup.h"

#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

SkinStartup skin_startup_from_configuration(const std::string& language, int width, int height) {
    SkinStartup startup;
    startup.language = language;
    startup.width = width;
    startup.height = height;
    startup.design_mode = settings::config_keys().debug_design_mode.get();
    startup.use_patches = settings::config_keys().game_use_patches.get();
    startup.show_load_progress = settings::config_keys().debug_show_load_progress.get();
    return startup;
}

void start_skins(Fw::ResourceManager* resources, const SkinStartup& startup) {
    const std::string& id = startup.language;
    set_language(id);
    set_skin_file("xml/" + id + "/skin_" + id + ".xml");
    set_language_file("xml/" + id + "/" + id + ".xml");
    set_resource_list("xml/resource.xml");
    set_screen_dimensions(startup.width, startup.height);
    if (startup.show_load_progress) {
        create_skin(resources);
    } else {
        create_skin(resources, "Common");
    }
    set_common_skin_file("xml/common_skin.xml");
    create_common_skin(resources);
    if (!startup.design_mode || startup.use_patches) {
        if (PropertyManagerSelecter* selecter = PropertyManagerSelecter::instance()) selecter->set_read_only();
        skin()->set_read_only();
    }
    set_text_property_binding(true);
    channels::information().stream() << "skins: " << skin_file() << " (" << skin()->values().size()
                                      << " values), " << language_file() << ", " << common_skin_file() << " ("
                                      << common_skin()->values().size() << " values)\n";
}

void stop_skins(bool design_mode) {
    if (design_mode && skin()) (void)skin()->save();
    destroy_skin();
    destroy_common_skin();
}

}  // namespace kolta::fw
