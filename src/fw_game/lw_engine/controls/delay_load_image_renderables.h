#pragma once
// Image renderables that mini games place before their scene's resources have loaded:
// each knows only the id of its picture and the scene's resource set, draws nothing
// until the whole set is loaded and then takes its picture once. A picture the set lacks,
// or a set destroyed before it loaded, gives a black-on-white placeholder naming the
// picture, so the gap is visible. The shadowed kind also resolves a drop shadow, whose
// "shadow_offset" design mode moves live. Main thread only.
#include <memory>
#include <string>

#include "fw_game/image_renderable.h"
#include "kolta/math/vector2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class SceneResourcesObject;

class DelayLoadImageRenderable : public ImageRenderable {
public:
    DelayLoadImageRenderable(const std::shared_ptr<SceneResourcesObject>& resources, int deep_level);

    // Loads the picture once the set is complete; the time is not used.
    void update(float dt) override;
    virtual std::string image_id() const = 0;

    // The picture's file path in the set (or the id) in black on white.
    static std::shared_ptr<Fw::MemoryImage> make_placeholder(SceneResourcesObject* resources, const std::string& id);

protected:
    virtual void on_image_loaded() {}
    SceneResourcesObject* resources() const { return resources_.lock().get(); }
    std::shared_ptr<SceneResourcesObject> locked_resources() const { return resources_.lock(); }

private:
    std::weak_ptr<SceneResourcesObject> resources_;
};

class DelayLoadSimpleImageRenderable : public DelayLoadImageRenderable {
public:
    DelayLoadSimpleImageRenderable(std::string image_id, const std::shared_ptr<SceneResourcesObject>& resources,
                                   int deep_level)
        : DelayLoadImageRenderable(resources, deep_level), image_id_(std::move(image_id)) {}

    std::string image_id() const override { return image_id_; }

private:
    std::string image_id_;
};

class DelayLoadImageWithShadowRenderable : public DelayLoadImageRenderable {
public:
    DelayLoadImageWithShadowRenderable(const std::shared_ptr<SceneResourcesObject>& resources, int deep_level);
    ~DelayLoadImageWithShadowRenderable() override;

    void on_finished() override;
    // The shadow first, so the picture covers it.
    void draw(Fw::Graphics& graphics) override;

    virtual std::string shadow_image_id() const = 0;
    // Where "shadow_offset" lives in the scene's property manager.
    virtual std::string shadow_properties_path() const = 0;

    const std::shared_ptr<Fw::MemoryImage>& shadow() const { return shadow_; }
    const math::Vector2<int>& shadow_offset() const { return shadow_offset_; }

protected:
    void on_image_loaded() override;

private:
    math::Vector2<int> shadow_offset_{0, 0};
    std::shared_ptr<Fw::MemoryImage> shadow_;
    std::shared_ptr<fw::FwPropertyHolder> shadow_holder_;
};

}  // namespace kolta::fw_game::lw_engine
