#pragma once
// The plain hint game object's panel: three bars of hint energy drawn from the right
// edge, and a balloon that a press inside its area opens and any other press closes. The
// balloon is reached through a narrow interface; by default it is the fading balloon hint
// of the game's session, or a text tooltip at the balloon's area without a session. Changes of the bars and of the balloon are logged.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class HintGameObject;

// What the indicator needs of a tooltip balloon.
class HintBalloon {
public:
    virtual ~HintBalloon() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool is_shown() const = 0;
    virtual void update(float dt) = 0;
    // The control that draws it, which the indicator carries; null when it draws itself.
    virtual std::shared_ptr<fw::Control> control() const { return nullptr; }
};
// Makes a balloon from the settings at the path.
using HintBalloonMaker = std::function<std::shared_ptr<HintBalloon>(const std::string& path)>;
// An empty maker restores the default: the fading balloon hint, or without a session a
// text tooltip of the skin text at path + "/text".
void set_hint_balloon_maker(HintBalloonMaker maker);

class HintGameObjectControl : public fw::Control {
public:
    static constexpr const char* layout_path = "root/gui/interface/hint/indicator";

    explicit HintGameObjectControl(HintGameObject* owner);
    ~HintGameObjectControl() override;

    // Every select press that reaches it.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    // Energy 0..1 as whole bars, 0 to 3.
    static int bars(float energy);
    const std::shared_ptr<HintBalloon>& balloon() const { return balloon_; }

private:
    // Logs the bars and the balloon when they changed since the last time.
    void note_state();

    HintGameObject* owner_;
    std::unique_ptr<fw::PropertyControlHolder> layout_;
    std::shared_ptr<fw::FwPropertyHolder> balloon_rect_;
    std::shared_ptr<HintBalloon> balloon_;
    int noted_bars_ = -1;
    bool noted_balloon_ = false;
};

}  // namespace kolta::fw_game::lw_engine
