#pragma once
// The scene object that runs a scene script: it makes an instance of the named Lua class
// through the generated constructor function, creates and attaches it with the scene,
// updates it, hands it the pointer, saves and loads it with the scene, and for its script
// drags objects with the pointer, turns them about a centre with the pointer and turns
// them towards an angle. The records refer to their objects weakly: an object that left
// the scene or died is dropped before the records are used or saved. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "scripting/lw_engine/lua_script_wrappers.h"

namespace kolta::fw_game::lw_engine {

class LuaDebugDrawRenderable;

class LuaScriptSceneObject : public ScriptSceneObject, public LuaScriptOwner {
public:
    static constexpr uint32_t version = 3;

    struct CaptureRecord {
        int32_t offset_x = 0, offset_y = 0;
        bool saveable = false;
    };
    struct RotationRecord {
        math::Point2<float> centre{0, 0};
        math::Point2<float> start_cursor{0, 0};
        float start_angle = 0;
        bool saveable = false;
    };
    struct AngleTargetRecord {
        float target_angle = 0;
        float speed = 0;
        math::Point2<float> centre{0, 0};
        bool saveable = false;
    };
    template <class Record>
    struct Held {
        std::weak_ptr<RenderableSceneObject> object;
        Record record;
    };
    template <class Record>
    using Records = std::map<const RenderableSceneObject*, Held<Record>>;

    LuaScriptSceneObject();
    LuaScriptSceneObject(std::string name, std::string class_name);
    ~LuaScriptSceneObject() override;

    // u32 3, the script object part, name, class, created, removed, the three record maps,
    // the parameters, and the script's state when it has one and is not removed.
    void save(io::OStream& s) const override;
    // Version 2 takes the name as class; version 0 counts as created and has no
    // parameters. A newer version fails the stream; counts reserve nothing.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    void init_properties() override;
    void on_mouse_move(math::Point2<int> point) override;
    void on_lb_down(math::Point2<int> point) override;
    void on_lb_up(math::Point2<int> point) override;

    // Makes the script when there is none and the object is not removed.
    void create_script();
    void set_params(std::string param_1, std::string param_2, std::string param_3);

    BrevinorScene* script_scene() const override { return brevinor_scene(); }
    std::string script_param(int index) const override;
    void remove_script() override { removed_ = true; }
    void capture_object(const LuaObjectHandle& object) override;
    void release_capture(const LuaObjectHandle& object) override;
    void begin_rotate(const LuaObjectHandle& object, const math::Point2<float>& centre) override;
    void end_rotate(const LuaObjectHandle& object) override;
    void set_angle_target(const LuaObjectHandle& object, float angle, const math::Point2<float>& centre,
                          float speed) override;
    void reset_angle_target(const LuaObjectHandle& object) override;
    bool have_angle_target(const LuaObjectHandle& object) const override;

    const std::string& script_class() const { return script_class_; }
    bool created() const { return created_; }
    bool attached() const { return attached_; }
    bool removed() const { return removed_; }
    const std::shared_ptr<LuaSceneScriptWrapper>& script() const { return script_; }
    const Records<CaptureRecord>& captured_objects() const { return captured_; }
    const Records<RotationRecord>& rotating_objects() const { return rotating_; }
    const Records<AngleTargetRecord>& angle_targets() const { return angle_targets_; }

    // An angle brought into 0 .. 2 pi; a value that is not finite gives 0.
    static float wrap_angle(float angle);

private:
    void drop_gone_records() const;
    math::Point2<float> cursor() const;

    std::string script_class_;
    bool created_ = false;
    bool attached_ = false;
    bool removed_ = false;
    std::string param_1_, param_2_, param_3_;
    std::shared_ptr<LuaSceneScriptWrapper> script_;
    std::shared_ptr<LuaDebugDrawRenderable> debug_renderable_;
    mutable Records<CaptureRecord> captured_;
    mutable Records<RotationRecord> rotating_;
    mutable Records<AngleTargetRecord> angle_targets_;
};

// The first script object of the scene running a mini game that is not complete and can
// be completed now; "" when none.
std::string completable_mini_game(BrevinorScene& scene);
// Makes the scene's "start_script" objects, registers the class for saved scenes and
// answers the nearest-scene hint search's mini-game question.
void register_lua_script_scene_object();

}  // namespace kolta::fw_game::lw_engine
