#pragma once
// The farm's resource manager over pictures, animations and fonts that a test makes in
// memory, looked up by their resource names (lower case, forward slashes).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/font.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace widgets_test {

struct Resources {
    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
    // Every font name finds this one, through the table's "default" font.
    std::shared_ptr<Fw::Font> font;

    std::shared_ptr<kolta::verdane::VDResourceManager> manager() {
        kolta::verdane::VDResourceManager::Backend b;
        b.image = [this](const std::string& path) -> std::shared_ptr<Fw::Image> {
            const auto found = images.find(path);
            return found == images.end() ? nullptr : found->second;
        };
        b.animation = [this](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
            const auto found = animations.find(path);
            return found == animations.end() ? nullptr : found->second;
        };
        b.font = [this](const std::string& path) -> std::shared_ptr<Fw::Font> {
            return path == "data/fonts/default.txt" ? font : nullptr;
        };
        b.find_files = [](const std::string& pattern) {
            return pattern == "data/fonts/*.txt" ? std::vector<std::string>{"default.txt"} : std::vector<std::string>{};
        };
        b.loading_anim_count = [] { return 1; };
        b.queue_loading_animation = [](const std::string&) {};
        return std::make_shared<kolta::verdane::VDResourceManager>(b);
    }
};

}  // namespace widgets_test
