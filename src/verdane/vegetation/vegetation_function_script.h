#pragma once
// A behaviour written in Lua: a plant kind names it in "functions" like a built-in one,
// and the script global "VegetationFunctionList" lists it. The behaviour asks the script
// factory "create_<kind>" of the game's Lua state for an object of a script class derived
// from "VegetationFunction" and forwards its hooks to that object's methods; a method the
// class leaves out answers the class's default (nothing, 0, no cursor, false).
//
// A script that fails never reaches the plant: a missing factory, a Lua error or an answer
// of the wrong type is logged in "lua_error" once per kind and counts as the default, and
// a factory that gives none leaves the behaviour without an object, answering the
// defaults. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/vegetation/vegetation_function.h"

namespace kolta::verdane {

class VegetationFunctionScriptWrapper;

class VegetationFunctionScript : public VegetationFunction {
public:
    // Empty until load.
    VegetationFunctionScript();
    // Runs "create_<kind>" and the new object's "init".
    VegetationFunctionScript(const std::string& kind, Vegetation* plant);
    ~VegetationFunctionScript() override;

    // The base record, u32 version 0, the kind, a byte 1 with what the object's "save"
    // writes or a byte 0 without object. Reading a byte 1 makes the object anew
    // ("create_<kind>", "init") and hands the rest to its "load"; what it cannot read (no
    // object now, a failing "load") is skipped to the end of the behaviour's record.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    void update(float dt) override;
    void restart() override;
    void on_pour(bool by_helper) override;
    // What the script takes, between 0 and the amount offered.
    int taked_water(int amount) override;
    bool on_click(const PointI& p) override;
    std::string cursor(const PointI& p) override;
    void on_change_dead() override;

    const std::string& kind() const { return kind_; }
    // Whether the factory gave an object that lives in the current Lua state.
    bool has_script() const;
    VegetationFunctionScriptWrapper* script() const { return has_script() ? script_.get() : nullptr; }

private:
    void create_script();

    std::string kind_;
    std::shared_ptr<VegetationFunctionScriptWrapper> script_;
    // The Lua state the object lives in: an object of a state since closed is gone.
    unsigned state_generation_ = 0;
};

// The names of the script global "VegetationFunctionList"; none when there is no Lua
// state or the global is missing, and none (logged) when it is not a text.
std::vector<std::string> script_function_names();

}  // namespace kolta::verdane
