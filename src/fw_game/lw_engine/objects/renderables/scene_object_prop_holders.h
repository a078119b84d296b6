#pragma once
// The property holders of renderable scene objects: each exposes its object as an
// editable rectangle ("position" and "dimensions") to the design-mode visual editor; the
// material object's holder edits its click mask's rectangle instead when it has one.
#include <memory>
#include <string>

#include "properties/rectangle_property_holder.h"

namespace kolta::fw_game::lw_engine {

class MaterialSceneObject;
class RenderableSceneObject;

// A holder at the path in the manager of that id; none when no such manager is registered.
std::shared_ptr<fw::FwPropertyHolder> make_scene_holder(const std::string& path, const std::string& manager_id);
bool has_property_manager(const std::string& manager_id);
// Design mode: offers the ";"-separated choices for the key in the property window.
void register_choice_list(const std::string& path, const std::string& name, const std::string& choices);

class RenderableSceneObjectPropHolder : public fw::RectanglePropertyHolder {
public:
    // At the owner's configuration path, with its rounded position and its dimensions as
    // defaults, in the manager named after its scene. The owner outlives the holder.
    explicit RenderableSceneObjectPropHolder(RenderableSceneObject& owner);

    // The rectangle less the game area's offset in the window.
    math::Point2<int> screen_position() override;
    bool is_visible() override;

protected:
    RenderableSceneObject& owner_;
};

class MaterialSceneObjectPropHolder : public RenderableSceneObjectPropHolder {
public:
    explicit MaterialSceneObjectPropHolder(MaterialSceneObject& owner);

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    // With a mask on a 1 x 1 object the mask moves ("input_offset"); otherwise the object
    // moves so that its mask lands on the point.
    void set_position(const math::Point2<int>& position) override;

private:
    MaterialSceneObject& material_;
};

}  // namespace kolta::fw_game::lw_engine
