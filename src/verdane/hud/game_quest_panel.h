#pragma once
// The quest notice of the game, town and bouquets screens. It watches the game's quest
// information and, one quest at a time, shows a framed panel with the quest's title and
// tasks whenever a quest becomes active or its tasks change: the frame fades in, stays a
// few seconds and fades out. A click on the shown frame opens the quest screen. Quest
// tasks can also ask the panel to show or drop their quest. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/quests/quests_info.h"

namespace kolta::verdane {

class Game;
class ScreenBackGroundControl;
class VDResourceManager;

class GameQuestPanelControl : public fw::Control {
public:
    enum State { shown = 0, hidden = 1, fading_in = 2, fading_out = 3 };

    // What the frame shows of a quest: its state when last shown and its state now. The
    // quest controls register theirs; until then the frame shows the quest's title.
    using InfoControlFactory = std::function<std::unique_ptr<fw::Control>(
        fw::Control& frame, const std::string& path, Game& game, const QuestsInfo::QuestData& remembered,
        const QuestsInfo::QuestData& current)>;
    static void set_info_control_factory(InfoControlFactory factory);

    // The active quests by key; empty: the game's quest information, refreshed.
    using QuestSource = std::function<const QuestsInfo::Infos*()>;

    // Quests running when the panel is made are not announced.
    GameQuestPanelControl(Game* game, const std::string& path, QuestSource source = {});
    ~GameQuestPanelControl() override;

    // Queues every active quest of that key (a task path).
    void show_quest(const std::string& key);
    // Unqueues the quest; when it is the one shown, the frame goes at once.
    void drop_quest(const std::string& key);
    State state() const;
    math::Dimensions2<int> frame_dimensions() const;

    // Left presses only.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;

    ScreenBackGroundControl& frame() { return *frame_; }
    const std::string& shown_key() const { return shown_key_; }
    float timer() const { return timer_; }
    float showing_time() const { return showing_time_; }
    std::size_t queued() const { return queue_.size(); }
    fw::Control* info_control() const { return info_control_.get(); }

protected:
    // The panel's screen is the top screen.
    virtual bool on_top() const;

private:
    using Entry = std::pair<std::string, QuestsInfo::QuestData>;

    void hide_at_once();
    void show_next();
    void make_info_control(const Entry& entry);
    const QuestsInfo::Infos* refreshed_infos();

    std::unique_ptr<ScreenBackGroundControl> frame_;
    std::unique_ptr<fw::Control> info_control_;
    Game* game_;
    QuestSource source_;
    std::map<std::string, QuestsInfo::QuestData> remembered_;
    std::vector<Entry> queue_;
    float timer_ = 3.0f;
    float showing_time_ = 3.0f;
    bool horizontal_center_ = false;
    std::string shown_key_;
    std::string path_;
};

// The frame shows the quest's info control: the remembered holder, title and needs,
// changing to the current amounts a moment after it shows. Called at start-up. Pictures
// and fonts come from the given resources, else from the farm's resource manager; with
// neither the frame shows the quest's title.
void register_quest_panel_info_control(std::shared_ptr<VDResourceManager> resources = nullptr);

// Whether two task lists show the same: tasks finished on both sides are not compared.
bool same_tasks(const std::vector<QuestsInfo::NeedData>& a, const std::vector<QuestsInfo::NeedData>& b);

}  // namespace kolta::verdane
