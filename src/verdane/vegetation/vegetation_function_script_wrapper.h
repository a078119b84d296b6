#pragma once
// The native side of a script behaviour's object and the script class "VegetationFunction"
// that script classes derive from. For the game's script module, the behaviour and tests
// only: this header brings in luabind.
#include <luabind/luabind.hpp>

#include <string>

namespace kolta::verdane {

class Vegetation;
class VegetationFunctionScript;

class VegetationFunctionScriptWrapper : public luabind::wrap_base {
public:
    VegetationFunctionScriptWrapper() = default;
    virtual ~VegetationFunctionScriptWrapper() = default;
    VegetationFunctionScriptWrapper(const VegetationFunctionScriptWrapper&) = delete;
    VegetationFunctionScriptWrapper& operator=(const VegetationFunctionScriptWrapper&) = delete;

    // The behaviour that adopted the object: none while the factory and the class's
    // constructor run, and none again once the behaviour is gone.
    VegetationFunctionScript* owner() const { return owner_; }
    void set_owner(VegetationFunctionScript* owner) { owner_ = owner; }

    // The owner's plant; null without owner.
    Vegetation* vegetation() const;
    // Shows "<kind>_<name>.a3d" of the plant's animation folder while the plant's state is
    // name; an empty name, or no owner, does nothing.
    void register_renderable(const std::string& name, bool interruptible);

private:
    VegetationFunctionScript* owner_ = nullptr;
};

// The class "VegetationFunction": constructed with the script-side self only; "init",
// "update", "save", "load", "restart", "on_pour", "taked_water" (0), "cursor" (""),
// "on_change_dead" and "on_click" (false) with their defaults; "vegetation" and
// "register_renderable". The plant reaches scripts as the module's "Vegetation" and the
// points of "cursor" and "on_click" as its "PositionI".
luabind::scope vegetation_function_script_class();

}  // namespace kolta::verdane
