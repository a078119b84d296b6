#pragma once
// One logical object shown as several copies: the owner itself is invisible (its
// renderable draws nothing and reports only the owner's position and alpha), its phantoms
// "<name>_phantom_1", "_2", ... are ordinary scene objects that the loader makes with it.
// The scene passes show and hide actions on the owner to its phantoms, and when the owner
// leaves its scene the phantoms still in that scene leave after it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw_game::lw_engine {

class PhantomOwnerSceneObject : public RenderableSceneObject {
public:
    PhantomOwnerSceneObject();
    explicit PhantomOwnerSceneObject(std::string name, int32_t deep_level = 0);
    ~PhantomOwnerSceneObject() override;

    // u32 0, the renderable object's form, u32 count and the phantoms as references (an
    // expired one as an empty reference).
    void save(io::OStream& s) const override;
    // Version 0; a newer version or a count beyond the bytes left fails the stream.
    void load(io::IStream& s) override;
    // The phantoms still in the owner's scene are queued for removal from it.
    void on_detached() override;
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources) override;

    void add_phantom(std::weak_ptr<RenderableSceneObject> phantom) { phantoms_.push_back(std::move(phantom)); }
    const std::vector<std::weak_ptr<RenderableSceneObject>>& phantoms() const { return phantoms_; }
    size_t phantoms_count() const { return phantoms_.size(); }
    // The name of the phantom of that zero-based index: owner + "_phantom_" + (index + 1).
    static std::string phantom_name(const std::string& owner, size_t index);

private:
    std::vector<std::weak_ptr<RenderableSceneObject>> phantoms_;
    // Lets the owner's renderable tell that the owner is gone.
    std::shared_ptr<const PhantomOwnerSceneObject*> alive_;
};

}  // namespace kolta::fw_game::lw_engine
