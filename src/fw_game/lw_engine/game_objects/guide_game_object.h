#pragma once
// The guide button on the game's interface and the scene guide it opens. The button is
// built at "root/gui/interface/guide/button" ("_wide" on a wide screen) and built again
// whenever the application window is remade; a click opens the guide above the
// interface, which is dropped once it has faded out. Only the version is saved: a loaded
// game never has the guide open. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw {
class Animation3dButtonProp;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class LWGuideControl;

class GuideGameObject : public logic::BaseGameObject {
public:
    static constexpr uint32_t version = 0;

    GuideGameObject();
    ~GuideGameObject() override;

    void save(io::OStream& s) const override;
    // Reads the version and ignores it.
    void load(io::IStream& s) override;

    // Subscribes "make_app_window" and builds the button.
    void activate() override;
    // Drops the guide, the button and the subscription.
    void deactivate() override;
    // Drops the guide once it has closed.
    void update(float dt) override;

    // A new guide of the game's session; null without one.
    virtual std::shared_ptr<LWGuideControl> make_control();

    void handle_action(const logic::BaseAction& action);
    void create_button();
    void open_guide();

    static std::string button_path(bool wide);
    const std::shared_ptr<fw::Animation3dButtonProp>& button() const { return button_; }
    const std::shared_ptr<LWGuideControl>& guide() const { return guide_; }

private:
    void drop_guide();
    void drop_button();

    std::shared_ptr<fw::Animation3dButtonProp> button_;
    std::shared_ptr<LWGuideControl> guide_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
