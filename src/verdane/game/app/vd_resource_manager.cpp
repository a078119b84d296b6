#include "verdane/game/app/vd_resource_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "framework/paks/pak_interface.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "platform/find_files.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "resources/app_paths.h"
#include "resources/fw_media.h"
#include "resources/group.h"
#include "resources/group_resource_manager.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLoadingGroup = "loading_random";

std::string loading_animation_path(int index) { return "data/load_a3d/load_" + std::to_string(index) + ".a3d"; }

resources::GroupResourceManager* groups() {
    auto* app = fw::studio_app();
    return app ? app->group_resource_manager() : nullptr;
}


VDResourceManager::Backend standard_backend() {
    VDResourceManager::Backend b;
    b.image = [](const std::string& path) -> std::shared_ptr<Fw::Image> {
        if (auto* s = fw::skin())
            if (auto image = s->get_image(path)) return image;
        return Fw::load_shared_image(path);
    };
    b.font = [](const std::string& path) -> std::shared_ptr<Fw::Font> {
        if (auto* s = fw::skin())
            if (auto font = s->get_font(path)) return font;
        return Fw::load_shared_font(path);
    };
    b.animation = [](const std::string& path) -> std::shared_ptr<fw::a3d::Animation> {
        auto* s = fw::skin();
        return s ? s->get_a3d_animation(path) : nullptr;
    };
    b.find_files = [](const std::string& pattern) {
        std::vector<std::string> names;
        platform::FindData data;
        PakInterface& paks = GlobalPakInterface();
        PakSearch* search = paks.FindFirst(pattern, &data);
        if (!search) return names;
        do {
            names.emplace_back(data.file_name);
        } while (paks.FindNext(search, &data));
        paks.FindEnd(search);
        return names;
    };
    b.loading_anim_count = [] {
        auto* selecter = fw::PropertyManagerSelecter::instance();
        if (!selecter || !selecter->manager("common_property_manager_id")) return 1;
        return fw::FwPropertyHolder("root/loading", true).int_value("anim_count", 1);
    };
    b.queue_loading_animation = [](const std::string& path) {
        auto* manager = groups();
        if (!manager) return;
        auto group = manager->get_group(kLoadingGroup);
        group->clear_resources();
        group->add_resource("a3d::animation", path, std::string());
        manager->load_group(kLoadingGroup, 3);
    };
    return b;
}

}  // namespace

CurrentGroup::CurrentGroup(const std::string& name) : manager_(groups()) {
    if (manager_) manager_->push_current_group(name);
}

CurrentGroup::~CurrentGroup() {
    if (manager_) manager_->pop_current_group();
}

std::string normalize_resource_name(const std::string& name) {
    std::string text = name;
    for (;;) {
        std::size_t at = text.find('\\');
        if (at == std::string::npos) at = text.find("//");
        if (at == std::string::npos) break;
        if (at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '\\')) text.erase(at + 1, 1);
        text[at] = '/';
    }
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    text = first < last ? std::string(first, last) : std::string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::shared_ptr<VDResourceManager> VDResourceManager::instance() {
    static const std::shared_ptr<VDResourceManager> kept = std::make_shared<VDResourceManager>();
    return kept;
}

VDResourceManager::VDResourceManager(Backend backend) : backend_(std::move(backend)) {
    const Backend standard = standard_backend();
    if (!backend_.image) backend_.image = standard.image;
    if (!backend_.font) backend_.font = standard.font;
    if (!backend_.animation) backend_.animation = standard.animation;
    if (!backend_.find_files) backend_.find_files = standard.find_files;
    if (!backend_.loading_anim_count) backend_.loading_anim_count = standard.loading_anim_count;
    if (!backend_.queue_loading_animation) backend_.queue_loading_animation = standard.queue_loading_animation;
}

VDResourceManager::~VDResourceManager() = default;

std::string VDResourceManager::resource_path(const std::string& path) { return normalize_resource_name(path); }

void VDResourceManager::report_missing(const char* kind, const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(missing_lock_);
        if (!missing_.insert(std::string(kind) + ':' + path).second) return;
    }
    kolta::channels::warning().stream() << kind << " resource not found: " << path << '\n';
}

std::shared_ptr<Fw::Image> VDResourceManager::image(const std::string& name) {
    const std::string path = normalize_resource_name(name);
    if (path.empty()) return nullptr;
    auto found = backend_.image(path);
    if (!found) report_missing("Image", path);
    return found;
}

std::shared_ptr<Fw::Font> VDResourceManager::font(const std::string& name) {
    const std::string path = normalize_resource_name(name);
    if (path.empty()) return nullptr;
    if (path.find('.') == std::string::npos) return get_font(name);
    return backend_.font(path);
}

std::shared_ptr<fw::a3d::Animation> VDResourceManager::animation(const std::string& name) {
    const std::string path = normalize_resource_name(name);
    if (path.empty()) return nullptr;
    auto found = backend_.animation(path);
    if (!found) report_missing("Animation", path);
    return found;
}

std::shared_ptr<Fw::Image> VDResourceManager::image(const std::string& group, const std::string& name) {
    CurrentGroup current(group);
    return image(name);
}

std::shared_ptr<Fw::Font> VDResourceManager::font(const std::string& group, const std::string& name) {
    CurrentGroup current(group);
    return font(name);
}

std::shared_ptr<fw::a3d::Animation> VDResourceManager::animation(const std::string& group, const std::string& name) {
    CurrentGroup current(group);
    return animation(name);
}

void VDResourceManager::scan_fonts(const std::string& folder) {
    for (const std::string& file : backend_.find_files(folder + "/*.txt")) {
        std::string key = file.substr(0, file.rfind('.'));
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        fonts_[key] = folder + "/" + file;
    }
}

const std::map<std::string, std::string>& VDResourceManager::font_table() {
    if (fonts_.empty()) {
        scan_fonts("data/fonts");
        const std::string local = fw::resource_local_path("data/fonts");
        if (local != "data/fonts") scan_fonts(local);
    }
    return fonts_;
}

std::shared_ptr<Fw::Font> VDResourceManager::get_font(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& table = font_table();
    if (auto found = table.find(key); found != table.end())
        if (auto loaded = backend_.font(normalize_resource_name(found->second))) return loaded;
    // Every lookup falls back to "default"; the data lacking it is logged once, and the
    // caller gets no font rather than a loop through this function.
    if (auto fallback = table.find("default"); fallback != table.end())
        if (auto loaded = backend_.font(normalize_resource_name(fallback->second))) return loaded;
    if (!default_font_missing_logged_) {
        default_font_missing_logged_ = true;
        channels::warning().stream() << "Fonts: no \"default\" font under data/fonts (asked for \"" << name << "\")\n";
    }
    return nullptr;
}

void VDResourceManager::random_loading_animation() {
    int count = backend_.loading_anim_count();
    // The count divides the random choice: a count of zero or below means the one animation.
    if (count <= 0) count = 1;
    loading_index_ = crt_rand() % count;
    backend_.queue_loading_animation(resource_path(loading_animation_path(loading_index_)));
}

std::shared_ptr<fw::a3d::Animation> VDResourceManager::loading_animation() {
    if (loading_index_ < 0) random_loading_animation();
    return animation(kLoadingGroup, loading_animation_path(loading_index_));
}

void VDResourceManager::release() {
    fonts_.clear();
    default_font_missing_logged_ = false;
}

std::shared_ptr<Fw::Image> image_or_none(const std::shared_ptr<VDResourceManager>& resources, const std::string& name) {
    return resources ? resources->image(name) : nullptr;
}

std::shared_ptr<Fw::Image> image_or_none(const std::string& name) {
    return image_or_none(VDResourceManager::instance(), name);
}

}  // namespace kolta::verdane
