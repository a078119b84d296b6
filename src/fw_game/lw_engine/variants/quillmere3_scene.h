#pragma once
// The scene of the engine's Quillmere3 variant: the engine's scene with its own input
// handler and one design tool, "set_scene_objects_offset", which moves every object of
// the scene (and the drop targets of its "drop_object" actions) in the scene's settings
// and starts the scene again. Saved as u32 0, then the engine scene. Main thread only.
#include <memory>
#include <string>

#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

class Quillmere3Scene : public BrevinorScene {
public:
    Quillmere3Scene() = default;
    explicit Quillmere3Scene(std::string name) : BrevinorScene(std::move(name)) {}
    ~Quillmere3Scene() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void activate() override;
    void deactivate() override;
    std::shared_ptr<logic::BaseInputHandler> create_input_handler() override;

    // "set_scene_objects_offset" with an "offset" point; every other record is ignored.
    void on_custom_action(const NamedProperties& record);
    // After the designer's yes: every object's "position" and every "drop_object" block's
    // "position" moved in the scene's settings; false when the level file does not load.
    bool shift_scene_objects(math::Point2<int> offset);

private:
    std::unique_ptr<logic::ActionSubscriptions> quillmere3_subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
