#include "resources/studio_resource_manager.h"

#include <atomic>

#include "framework/fw_app_base.h"
#include "framework/paks/pak_interface.h"
#include "kolta/exception.h"
#include "kolta/profiler.h"
#include "platform/find_files.h"
#include "platform/paths.h"
#include "resources/app_paths.h"

namespace kolta::fw {

namespace {
std::atomic<bool> gOnDemandLoading{false};
}

bool skin_on_demand_loading() { return gOnDemandLoading; }
void set_skin_on_demand_loading(bool on) { gOnDemandLoading = on; }

ResourceManager::ResourceManager(Fw::AppHost* app) : Fw::ResourceManager(app) {}

bool ResourceManager::LoadImageEntry(ImageRes* entry) { return Fw::ResourceManager::LoadImageEntry(entry); }
bool ResourceManager::LoadFontEntry(FontRes* entry) { return Fw::ResourceManager::LoadFontEntry(entry); }
bool ResourceManager::LoadSoundEntry(SoundRes* entry) { return load_sound(entry); }

bool ResourceManager::load_sound(SoundRes* entry) {
    const std::string localized = resource_local_path(entry->path);
    if (find_with_any_extension(localized) || pak_file_exists(localized)) entry->path = localized;
    return Fw::ResourceManager::LoadSoundEntry(entry);
}

void ResourceManager::start_loading(const std::string& group) {
    ClearError();
    BeginGroup(group);
    loaded_ = 0;
    total_ = GetNumResources(group);
}

bool ResourceManager::load_next() {
    ProfileBlock scope("ResourceManager::load_next()");
    if (skin_on_demand_loading()) {
        loaded_ = total_;
        return true;
    }
    if (LoadNextEntry()) {
        ++loaded_;
        return true;
    }
    if (HasFailed()) {
        const std::string message = "Can't load resources" + ErrorText();
        throw_runtime_error(SourceLocation{"fw/ResourceManager", 72, "kolta::fw::ResourceManager::load_next"},
                            message.c_str());
    }
    MarkGroupLoaded(current_group_);
    return false;
}

std::shared_ptr<Fw::Image> ResourceManager::localized_shared_image(const std::string& path) {
    if (auto image = app_->GetSharedImage(resource_local_path(path))) return image;
    return app_->GetSharedImage(path);
}

bool find_with_any_extension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("\\/");
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string pattern = has_extension ? path : path + ".*";
    platform::FindData data;
    platform::DiskSearch* search = platform::find_first_file(pattern, data);
    bool found = false;
    for (bool more = search != nullptr; more && !found; more = platform::find_next_file(search, data))
        found = (data.attributes & platform::file_attribute_directory) == 0;
    if (search) platform::find_close(search);
    return found;
}

bool pak_file_exists(const std::string& path) {
    if (PakInterface* paks = GetPakInterface()) return paks->FileExists(path);
    return platform::path_exists(path) && !platform::is_directory(path);
}

}  // namespace kolta::fw
