#pragma once
// The choice of the kind a waiting plant grows into, in the farm's window frame (at
// "vd_screen_tooltip_control" of its layout, drawn under the header): one slot per kind
// of the plant's upgrade list, the first selected from the start, a left click selecting
// another, and OK (the only way out; Escape does nothing) recording the choice in the
// plant. The opener reads applied() in its on_focus and forgets its waiting plant. The
// slots are made by the registered slot factory (the farm panels' cells); until one
// registers, a framed picture of the kind stands in. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class TextSpotProp;
}

namespace kolta::verdane {

class FarmStrButton;
class Game;
class ScreenBackGroundControl;
class ScreenHost;
class Vegetation;

inline constexpr const char* kUpgradeVegetationScreenName = "vegetaion_upgrade_screen";
inline constexpr const char* kUpgradeVegetationLayout = "root/vegetaion_upgrade_screen";

// One kind offered by the upgrade screen.
class UpgradeSlot {
public:
    virtual ~UpgradeSlot() = default;
    virtual fw::Control& control() = 0;
    // The kind's position in the plant's list, from 0.
    virtual int index() const = 0;
    virtual bool is_selected() const = 0;
    virtual void set_selected(bool selected) = 0;
    // Whether the window point lies in the slot.
    virtual bool contains(const math::Point2<int>& point) const = 0;
};

using UpgradeSlotFactory = std::function<std::unique_ptr<UpgradeSlot>(
    fw::Control& parent, Game* game, const std::string& layout_path, const std::string& kind, int index)>;
// The cells of the farm panels register here; empty: the stand-in.
void set_upgrade_slot_factory(UpgradeSlotFactory factory);

class UpgradeVegetationScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;

    // Passes select presses to the slots; it never reports one as handled.
    class InputHandler : public fw::Control {
    public:
        InputHandler(fw::Control& parent, UpgradeVegetationScreen& screen);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        UpgradeVegetationScreen& screen_;
    };

    // The plant may be null: no slots, and OK only closes.
    UpgradeVegetationScreen(std::shared_ptr<ScreenHost> host, std::shared_ptr<Vegetation> plant);
    ~UpgradeVegetationScreen() override;

    // OK: the plant takes the selected slot's kind, then the screen pops.
    void apply_choice();
    // The slot becomes the only selected one.
    void select(int slot);
    // The slot that contains the point becomes the only selected one; elsewhere nothing
    // changes.
    void select_at(const math::Point2<int>& point);

    void draw(Fw::Graphics* g) override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }

    const std::vector<std::unique_ptr<UpgradeSlot>>& slots() const { return slots_; }
    const std::vector<std::string>& kinds() const { return kinds_; }
    FarmStrButton& ok_button() { return *ok_button_; }
    bool applied() const { return applied_; }

private:
    std::shared_ptr<ScreenHost> host_;
    std::vector<std::unique_ptr<UpgradeSlot>> slots_;
    std::unique_ptr<ScreenBackGroundControl> frame_;
    std::shared_ptr<fw::TextSpotProp> header_;
    std::unique_ptr<FarmStrButton> ok_button_;
    std::vector<std::string> kinds_;
    std::shared_ptr<Vegetation> plant_;
    std::unique_ptr<InputHandler> input_handler_;
    FaderPushScreenEffect effect_;
    bool applied_ = false;
};

}  // namespace kolta::verdane
