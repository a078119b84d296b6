#include "verdane/hud/game_quest_panel.h"

#include <algorithm>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/profiler.h"
#include "kolta/upward_hooks.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/hud_screens.h"
#include "verdane/quests/quests_info_control.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"

namespace kolta::verdane {

namespace {

GameQuestPanelControl::InfoControlFactory& info_factory() {
    static GameQuestPanelControl::InfoControlFactory factory;
    return factory;
}

[[maybe_unused]] const bool quest_info_noted = note_upward_hook("quest notice's needs", [] { return bool(info_factory()); });

bool finished(const QuestsInfo::NeedData& need) { return need.have >= need.count; }

std::shared_ptr<FaderControlVisibilityChangeEffect> fader(fw::Control& control) {
    return std::make_shared<FaderControlVisibilityChangeEffect>(&control, 1.0f);
}

}  // namespace

bool same_tasks(const std::vector<QuestsInfo::NeedData>& a, const std::vector<QuestsInfo::NeedData>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (finished(a[i]) && finished(b[i])) continue;
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

void GameQuestPanelControl::set_info_control_factory(InfoControlFactory factory) {
    info_factory() = std::move(factory);
}

GameQuestPanelControl::GameQuestPanelControl(Game* game, const std::string& path, QuestSource source)
    : fw::Control(path, fw::common_property_manager_id), game_(game), source_(std::move(source)), path_(path) {
    frame_ = std::make_unique<ScreenBackGroundControl>(*this, path);
    frame_->hide();
    frame_->set_visibility_effect(fader(*frame_));
    if (const auto* infos = refreshed_infos())
        for (const auto& [key, data] : *infos) remembered_[key] = data;
    if (fw::property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder settings(path, fw::common_property_manager_id);
        showing_time_ = settings.float_value("showing_time", 3.0f);
        horizontal_center_ = settings.bool_value("horizontal_center", false);
    }
}

GameQuestPanelControl::~GameQuestPanelControl() {
    info_control_.reset();
    frame_.reset();
}

const QuestsInfo::Infos* GameQuestPanelControl::refreshed_infos() {
    if (source_) return source_();
    if (!game_) return nullptr;
    QuestsInfo& info = game_->quests_info();
    info.refresh(*game_);
    return &info.infos();
}

bool GameQuestPanelControl::on_top() const { return is_screen_on_top(); }

GameQuestPanelControl::State GameQuestPanelControl::state() const {
    const auto effect = frame_->get_visibility_effect();
    if (effect && effect->is_running()) return effect->showing ? fading_in : fading_out;
    return frame_->is_visible() ? shown : hidden;
}

math::Dimensions2<int> GameQuestPanelControl::frame_dimensions() const { return frame_->get_dimensions(); }

void GameQuestPanelControl::hide_at_once() {
    frame_->set_visibility_effect(nullptr);
    frame_->hide();
    frame_->set_visibility_effect(fader(*frame_));
}

void GameQuestPanelControl::show_quest(const std::string& key) {
    const auto* infos = refreshed_infos();
    if (!infos) return;
    const auto found = infos->find(key);
    if (found == infos->end()) return;
    remembered_[key] = found->second;
    queue_.emplace_back(key, found->second);
}

void GameQuestPanelControl::drop_quest(const std::string& key) {
    std::erase_if(queue_, [&](const Entry& entry) { return entry.first == key; });
    if (key == shown_key_ && frame_->is_visible()) hide_at_once();
}

void GameQuestPanelControl::make_info_control(const Entry& entry) {
    info_control_.reset();
    const auto remembered = remembered_.find(entry.first);
    const QuestsInfo::QuestData& before = remembered == remembered_.end() ? entry.second : remembered->second;
    const std::string info_path = path_ + "/quest_control";
    if (info_factory() && game_) info_control_ = info_factory()(*frame_, info_path, *game_, before, entry.second);
    if (!info_control_)
        info_control_ = std::make_unique<StaticTextSpotPropFarm>(*frame_, info_path, entry.second.title_key);
    if (info_control_) info_control_->run_own_update(0.0f);
    remembered_[entry.first] = entry.second;
}

void GameQuestPanelControl::show_next() {
    const Entry entry = queue_.front();
    queue_.erase(queue_.begin());
    shown_key_ = entry.first;
    make_info_control(entry);
    if (info_control_) {
        const auto size = info_control_->get_dimensions();
        const auto at = info_control_->get_position();
        frame_->set_dimensions({size.width + 2 * at.x, size.height + 2 * at.y});
    }
    frame_->run_own_update(0.0f);
    frame_->set_visible(true);
    if (horizontal_center_)
        frame_->set_position({(get_dimensions().width - frame_->get_dimensions().width) / 2, frame_->get_position().y});
}

void GameQuestPanelControl::on_update(float dt) {
    ProfileBlock scope("GameQuestPanelControl::on_update");
    if (!on_top()) {
        hide_at_once();
        return;
    }
    if (const auto* infos = refreshed_infos()) {
        for (const auto& info : *infos) {
            const auto& key = info.first;
            const auto& data = info.second;
            const auto known = remembered_.find(key);
            if (known == remembered_.end()) {
                remembered_[key] = data;
                queue_.emplace_back(key, data);
                continue;
            }
            if (same_tasks(known->second.needs, data.needs)) continue;
            const bool waiting = std::any_of(queue_.begin(), queue_.end(), [&](const Entry& entry) {
                return entry.first == key && same_tasks(entry.second.needs, data.needs);
            });
            if (!waiting) queue_.emplace_back(key, data);
        }
    }
    if (!queue_.empty() && !frame_->is_visible() && !frame_->has_running_visibility_effect()) show_next();
    if (frame_->is_visible() && timer_ > 0.0f && !frame_->has_running_visibility_effect()) {
        timer_ -= dt;
        // A quest that keeps changing while it is shown stays up.
        bool changed = false;
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (it->first != shown_key_) {
                ++it;
                continue;
            }
            make_info_control(*it);
            it = queue_.erase(it);
            changed = true;
        }
        if (changed) timer_ = showing_time_;
    }
    if (timer_ < 0.0f) {
        frame_->hide();
        info_control_.reset();
        timer_ = showing_time_;
    }
}

fw::VotingResult GameQuestPanelControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::SelectPressEvent*>(&event) != nullptr;
}

fw::HandlingResult GameQuestPanelControl::process_event(const fw::events::Event& event) {
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press || !frame_->is_visible() || !frame_->inside(press->get_position())) return false;
    if (game_) open_quest_screen(*game_);
    hide_at_once();
    return true;
}

void register_quest_panel_info_control(std::shared_ptr<VDResourceManager> resources) {
    GameQuestPanelControl::set_info_control_factory(
        [resources](fw::Control& frame, const std::string& path, Game& game, const QuestsInfo::QuestData& remembered,
                    const QuestsInfo::QuestData& current) -> std::unique_ptr<fw::Control> {
            auto used = resources ? resources : VDResourceManager::instance();
            if (!used) return nullptr;
            return std::make_unique<QuestsInfoControl>(frame, game, remembered.holder, remembered.title_key,
                                                       remembered.needs, current.needs, path, 0, used);
        });
}

}  // namespace kolta::verdane
