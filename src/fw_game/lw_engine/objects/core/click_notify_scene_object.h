#pragma once
// A material object that, after the usual click announcement, calls back the code that
// made it. Made only by code (the container fader is one). Main thread only.
#include <functional>
#include <string>

#include "fw_game/lw_engine/objects/core/material_scene_object.h"

namespace kolta::fw_game::lw_engine {

class ClickNotifyMaterialSceneObject : public MaterialSceneObject {
public:
    ClickNotifyMaterialSceneObject();
    explicit ClickNotifyMaterialSceneObject(std::string name, int32_t deep_level = 0);
    ~ClickNotifyMaterialSceneObject() override;

    // u32 0, then the material object; the callback is not saved.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The announcement, then the callback when one is set.
    void on_click(math::Point2<int> where) override;

    void set_click_callback(std::function<void()> callback) { click_callback_ = std::move(callback); }
    bool has_click_callback() const { return static_cast<bool>(click_callback_); }

private:
    std::function<void()> click_callback_;
};

}  // namespace kolta::fw_game::lw_engine
