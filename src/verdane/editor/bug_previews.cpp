#include "verdane/editor/bug_previews.h"

#include <filesystem>
#include <system_error>

#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/log_channels.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {
constexpr const char* kEditorGroup = "editor";
}  // namespace

BugPreviews::BugPreviews(std::string cache_folder, std::shared_ptr<VDResourceManager> resources)
    : cache_folder_(std::move(cache_folder)),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {}

BugPreviews::~BugPreviews() = default;

bool BugPreviews::is_safe_folder(const std::string& folder) {
    if (folder.empty() || folder.find("..") != std::string::npos) return false;
    for (const char c : folder)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32 || c == 127) return false;
    return true;
}

std::shared_ptr<Fw::Image> BugPreviews::cached(const std::string& folder) const {
    return resources_ ? resources_->image(kEditorGroup, cache_folder_ + "/" + folder) : nullptr;
}

std::shared_ptr<Fw::Image> BugPreviews::render(const std::string& folder) {
    if (!resources_) return nullptr;
    auto animation = resources_->animation("data/bugs/" + folder + "/stand_down.a3d");
    if (!animation) animation = resources_->animation("data/bugs/" + folder + "/stand_right.a3d");
    if (!animation) return nullptr;
    fw::a3d::AnimationRender render;
    render.set_sounds_enabled(false);
    render.set_animation(animation);
    render.set_time(0);
    const math::Box2<float> box = render.out_box();
    const int width = static_cast<int>(box.right - box.left + 0.5f);
    const int height = static_cast<int>(box.bottom - box.top + 0.5f);
    if (box.empty || !ImageLib::IsAcceptableSize(width, height) || width <= 0 || height <= 0) {
        channels::warning().stream() << "Bug editor: the animation of bug folder \"" << folder
                                     << "\" has no size to draw\n";
        return nullptr;
    }
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(width, height);
    picture->ClearBits();
    {
        Fw::Graphics g(picture.get());
        render.set_position(-box.left, -box.top);
        render.render(g);
    }
    ++rendered_;
    ImageLib::Image file(width, height);
    const uint32_t* bits = picture->GetBits();
    file.bits.assign(bits, bits + static_cast<size_t>(width) * static_cast<size_t>(height));
    const std::string path = cache_folder_ + "/" + folder + ".png";
    std::error_code error;
    std::filesystem::create_directories(cache_folder_, error);
    if (error || !ImageLib::SavePng(path, file)) {
        channels::warning().stream() << "Bug editor: the picture of bug folder \"" << folder
                                     << "\" could not be written to " << path << '\n';
        return nullptr;
    }
    // The skin remembers the first lookup's miss, so the written file is not found again
    // during this run: the picture just drawn, the file's content, stands in for it.
    if (std::shared_ptr<Fw::Image> image = cached(folder)) return image;
    return picture;
}

Fw::Image* BugPreviews::preview(const std::string& folder) {
    if (const auto known = images_.find(folder); known != images_.end()) return known->second.get();
    if (!is_safe_folder(folder)) {
        channels::warning().stream() << "Bug editor: bug folder \"" << folder
                                     << "\" would leave the picture cache; no picture\n";
        images_[folder] = nullptr;
        return nullptr;
    }
    std::shared_ptr<Fw::Image> image = cached(folder);
    if (!image) image = render(folder);
    images_[folder] = image;
    return image.get();
}

}  // namespace kolta::verdane
