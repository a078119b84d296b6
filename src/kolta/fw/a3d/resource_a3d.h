#pragma once
// Animations shared by path through the application's resource manager, and the
// software cursor that shows an animation. These classes are the studio framework's
// (kolta::fw) but live here, beside the animations they hold.
#include <memory>
#include <string>

#include "framework/file_watch.h"
#include "framework/render/d3d_screen_image.h"
#include "resources/resource.h"

namespace kolta::fw {

namespace a3d {
class Animation;
}

class ResourceA3d : public resources::Resource {
public:
    static constexpr const char* type_name = "a3d::animation";

    // Loads the animation with the default image provider; missing textures are not
    // reported. A loaded file is watched for changes.
    ResourceA3d(const std::string& path, const std::string& options);
    ~ResourceA3d() override;

    std::uint32_t memory_size() const override;
    bool is_empty() const override;
    // True while someone besides the resource holds the animation.
    bool is_data_used() const override;
    void reload_if_changed() override;
    // Loads the file into a fresh animation and, when that succeeds, swaps its content
    // into the shared one, so that every holder sees it; the old content's samples are
    // released. A failed reload keeps the old content.
    void reload();

    const std::shared_ptr<a3d::Animation>& animation() const { return animation_; }

private:
    std::shared_ptr<a3d::Animation> animation_;
    Fw::FileWatch watcher_;
};

class ResourceA3dLoader : public resources::ResourceLoader {
public:
    std::shared_ptr<resources::Resource> create(const std::string& path, const std::string& options) override;
};

// The animation of path through the application's resource manager; empty when there is
// no manager or no animation.
std::shared_ptr<a3d::Animation> load_a3d_resource(const std::string& path);

class A3DCursorDrawer : public Fw::BaseCursorDrawer {
public:
    explicit A3DCursorDrawer(std::shared_ptr<a3d::Animation> animation);

    // The time is not wrapped: the animation decides what later times show.
    void update(float elapsed_seconds) override { time_ += elapsed_seconds; }
    void draw(Fw::Graphics* g, int x, int y) override;

    float time() const { return time_; }

private:
    std::shared_ptr<a3d::Animation> animation_;
    float time_ = 0;
};

}  // namespace kolta::fw
