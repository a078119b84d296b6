#pragma once
// The auto-bouquet level of the location on the bouquets screen: a progress animation
// standing at the share of the next level reached, the completed animation once every
// level is reached, flowers over them, one medal per level from the moment it is reached,
// a new level announced once, and hints for the information panel while the cursor rests
// on the control or a medal. The level lives in the player's profile; its requirements are
// "levels_array" at "root/auto_bouquet_level/<location>", under which the control's node
// ("/control") and the medals' ("/medals/medal.0000N") lie. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class ControlPropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class AnimationRenderControl;
class AutoBouquetLevel;
class BouquetsBoard;

class AutoBouquetLevelControl : public fw::Control {
public:
    struct Medal {
        std::shared_ptr<AnimationRenderControl> control;
        int level = 0;
    };

    static constexpr const char* progress_path = "data/bouquets_shop/bouquet_level_control/bouquet_level_control.a3d";
    static constexpr const char* completed_path =
        "data/bouquets_shop/bouquet_level_control/bouquet_level_control_completed.a3d";
    static constexpr const char* flowers_path = "data/bouquets_shop/bouquet_level_control/flowers.a3d";

    // Under the board's root; the model is not owned and must outlive the control.
    AutoBouquetLevelControl(AutoBouquetLevel& model, BouquetsBoard& board);
    ~AutoBouquetLevelControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

    // "<level path>/medals/medal." and the level in five digits.
    static std::string medal_path(const std::string& level_path, int level);
    // The progress animation's time: (its length − 1.167 s) × the share, never below 0.
    static float progress_time(float length, float share);

    const std::string& level_path() const { return level_path_; }
    const std::vector<Medal>& medals() const { return medals_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& progress_render() const { return progress_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& completed_render() const { return completed_; }
    // The animation drawn under the flowers: the completed one once every level is reached.
    const fw::a3d::AnimationRender* shown_render() const;
    int shown_level() const { return shown_level_; }
    void set_hovered(bool hovered) { hovered_ = hovered; }
    void set_hovered_medal(int level) { hovered_medal_ = level; }

private:
    AutoBouquetLevel& model_;
    BouquetsBoard& board_;
    std::string level_path_;
    std::unique_ptr<fw::ControlPropertyHolder> layout_;
    std::shared_ptr<fw::a3d::AnimationRender> progress_;
    std::shared_ptr<fw::a3d::AnimationRender> completed_;
    std::shared_ptr<fw::a3d::AnimationRender> flowers_;
    std::vector<Medal> medals_;
    bool hovered_ = false;
    int shown_level_ = 0;
    int hovered_medal_ = -1;
};

}  // namespace kolta::verdane
