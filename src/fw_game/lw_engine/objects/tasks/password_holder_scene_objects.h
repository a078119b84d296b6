#pragma once
// A scene's quest password travels as a small scene object that the close-up's password
// pad looks for; the printed note, an inventory item, puts one carrying its password into
// its scene when it is attached there and the scene has none of that password yet. Both
// are saved with the scene. Main thread only.
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

class PasswordHolderSceneObject : public logic::BaseSceneObject {
public:
    PasswordHolderSceneObject() = default;
    explicit PasswordHolderSceneObject(std::string password) : password_(std::move(password)) {}

    // u32 0, then the password.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    const std::string& password() const { return password_; }

private:
    std::string password_;
};

class NotePadPrintPasswordHolderSceneObject : public InventoryItemSceneObject {
public:
    static constexpr const char* printed_password = "72815";

    using InventoryItemSceneObject::InventoryItemSceneObject;

    // u32 0, then the inventory item's block.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Also puts a holder of the printed password into the scene, unless it holds one.
    void on_attached() override;
};

// The first object of the scene, in its object order, that is a password holder; null
// without one.
std::shared_ptr<PasswordHolderSceneObject> find_password_holder(const logic::BaseScene& scene);

}  // namespace kolta::fw_game::lw_engine
