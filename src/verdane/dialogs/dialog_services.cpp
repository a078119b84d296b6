#include "verdane/dialogs/dialog_services.h"

#include "kolta/fw/sound_facade.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"

namespace kolta::verdane {

namespace {

DialogServices framework_services() {
    DialogServices services;
    services.load_sound = [](const std::string& name, bool required) { return fw::load_sound(name, required); };
    services.unload_sound = [](int id) { fw::unload_sound(id); };
    services.play_loaded_sound = [](int id, bool looping) { return fw::play_loaded_sound(id, looping); };
    services.is_sound_playing = [](int handle) { return fw::is_sound_playing(handle); };
    services.stop_sound = [](int handle) { fw::stop_sound(handle); };
    services.play_random_sound = [](const std::string& name) { fw::play_random_sound(name, false); };
    services.register_group_resource = [](const std::string& type, const std::string& file) {
        fw::App* app = fw::studio_app();
        if (resources::GroupResourceManager* manager = app ? app->group_resource_manager() : nullptr)
            manager->register_resource(type, file, "");
    };
    return services;
}

void fill(DialogServices& services, const DialogServices& from) {
    if (!services.load_sound) services.load_sound = from.load_sound;
    if (!services.unload_sound) services.unload_sound = from.unload_sound;
    if (!services.play_loaded_sound) services.play_loaded_sound = from.play_loaded_sound;
    if (!services.is_sound_playing) services.is_sound_playing = from.is_sound_playing;
    if (!services.stop_sound) services.stop_sound = from.stop_sound;
    if (!services.play_random_sound) services.play_random_sound = from.play_random_sound;
    if (!services.register_group_resource) services.register_group_resource = from.register_group_resource;
}

}  // namespace

DialogServices& dialog_services() {
    static DialogServices services = framework_services();
    return services;
}

DialogServicesScope::DialogServicesScope(DialogServices services) : previous_(dialog_services()) {
    fill(services, framework_services());
    dialog_services() = std::move(services);
}

DialogServicesScope::~DialogServicesScope() { dialog_services() = std::move(previous_); }

}  // namespace kolta::verdane
