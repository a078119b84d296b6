#pragma once
// The list of the quest screen: one quest info control per entry of the game's quest
// info model, stacked from the top in key order, all sharing the layout keys of
// "root/quest_screen". Its own node "root/quest_screen/quest_screen_control" gives the
// width. It shows nothing until the screen asks it to rebuild; entries change only then,
// amounts inside each entry control. Pressing C while it takes keys toggles the user
// option "options/@show_capacity" (amounts with or without what the player has) and
// rebuilds; the key stays free for other controls. Main thread only.
#include <memory>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"

namespace kolta::verdane {

class Game;
class QuestsInfoControl;
class VDResourceManager;

class QuestScreenControl : public fw::Control {
public:
    static constexpr int toggle_key = 67;  // C

    // The entry controls load through the farm's resource manager unless resources are given.
    explicit QuestScreenControl(Game& game, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~QuestScreenControl() override;

    // Recreates the entry controls from the model's entries as they are now.
    void rebuild();
    const std::vector<std::shared_ptr<QuestsInfoControl>>& children() const { return children_; }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;

private:
    std::vector<std::shared_ptr<QuestsInfoControl>> children_;
    Game& game_;
    math::Dimensions2<int> dimensions_{0, 0};
    std::shared_ptr<VDResourceManager> resources_;
};

}  // namespace kolta::verdane
