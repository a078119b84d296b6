#pragma once
// The two helpers containers create on demand and then leave in the scene: the scene's
// one fader "container/fader", a window-size translucent black picture just below the
// open container's items whose click closes that container, and a container's frame
// "container/frame/<container>", a tooltip-style frame around the items' bounding box
// that takes the pointer only on its border. Main thread only.
#include <cstdint>
#include <string>

#include "fw_game/lw_engine/objects/core/click_notify_scene_object.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

class ContainerFaderSceneObject : public ClickNotifyMaterialSceneObject {
public:
    static constexpr uint32_t version = 1;
    // Alpha of the fader's black.
    static constexpr uint8_t fader_alpha = 150;

    ContainerFaderSceneObject();
    // Tools and tests; the scene's fader is always "container/fader".
    explicit ContainerFaderSceneObject(std::string name, int32_t deep_level = 0);
    ~ContainerFaderSceneObject() override;

    // u32 1, the click-notify object, the owner name.
    void save(io::OStream& s) const override;
    // The owner name from version 1 on.
    void load(io::IStream& s) override;
    // The scene's picture of the fader, else black at alpha 150 the size of the window.
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;

    // The container holding the fader; empty when none does.
    const std::string& open_container() const { return owner_name_; }
    void set_open_container(std::string name) { owner_name_ = std::move(name); }

private:
    std::string owner_name_;
};

// "container/frame/" + container name.
std::string container_frame_name(const std::string& container_name);

class ContainerFrameSceneObject : public MaterialSceneObject {
public:
    ContainerFrameSceneObject();
    ContainerFrameSceneObject(const std::string& container_name, std::string frame_style,
                              math::Point2<int> content_position, math::Dimensions2<int> content_size);
    ~ContainerFrameSceneObject() override;

    // u32 0, the material object, container name, style, content position and size.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Builds the frame picture when the renderable asks for it.
    void update(float dt) override;
    // An empty picture; the next update draws the frame into it.
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;
    // Only on the border: clicks inside the content reach the items.
    bool inside(math::Point2<int> point) const override;

    const std::string& container_name() const { return container_name_; }
    const std::string& frame_style() const { return frame_style_; }
    math::Point2<int> content_position() const { return content_position_; }
    math::Dimensions2<int> content_size() const { return content_size_; }

private:
    void rebuild_picture();

    std::string container_name_;
    std::string frame_style_;
    math::Point2<int> content_position_{0, 0};
    math::Dimensions2<int> content_size_{50, 50};
    bool rebuild_ = false;
};

}  // namespace kolta::fw_game::lw_engine
