#include "fw_game/lw_engine/game_objects/hint_indicator_control.h"

#include "framework/images/graphics.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/controls/baloon_hint.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The skin's text at path + "/text" in a tooltip, made when it is first shown.
class TooltipHintBalloon : public HintBalloon {
public:
    explicit TooltipHintBalloon(std::string path) : path_(std::move(path)), holder_(std::make_shared<fw::Control>()) {}

    void show() override {
        if (!tooltip_) {
            tooltip_ = fw::create_text_tooltip(path_, L"");
            holder_->add_child(*tooltip_);
            holder_->set_dimensions(tooltip_->get_dimensions());
        }
        holder_->set_visible(true);
        shown_ = true;
    }
    void hide() override {
        holder_->set_visible(false);
        shown_ = false;
    }
    bool is_shown() const override { return shown_; }
    void update(float) override {}
    std::shared_ptr<fw::Control> control() const override { return holder_; }

private:
    std::string path_;
    std::shared_ptr<fw::Control> holder_;
    std::shared_ptr<fw::TextTooltip> tooltip_;
    bool shown_ = false;
};

// The balloon hint of a game on a session: shown on the next update, hidden by fading out.
class FadingHintBalloon : public HintBalloon {
public:
    FadingHintBalloon(logic::BaseGameSession* session, const std::string& path) : balloon_(session, path) {}

    void show() override { balloon_.request_show(); }
    void hide() override { balloon_.hide_soon(); }
    bool is_shown() const override { return balloon_.is_shown(); }
    void update(float dt) override { balloon_.update(dt); }

private:
    BaloonHint balloon_;
};

HintBalloonMaker& balloon_maker() {
    static HintBalloonMaker maker;
    return maker;
}

}  // namespace

void set_hint_balloon_maker(HintBalloonMaker maker) { balloon_maker() = std::move(maker); }

HintGameObjectControl::HintGameObjectControl(HintGameObject* owner) : owner_(owner) {
    const std::string path = layout_path;
    const std::string balloon_path = path + "/on_indicator_click_hint";
    if (has_property_manager(fw::common_property_manager_id)) {
        layout_ = std::make_unique<fw::PropertyControlHolder>(*this, path, fw::common_property_manager_id);
        balloon_rect_ = make_scene_holder(path + "/baloon_hint", fw::common_property_manager_id);
        logic::BaseGameSession* session = owner && owner->game() ? owner->game()->session() : nullptr;
        // The fading balloon needs the session's dispatcher to reach the scene.
        if (!balloon_maker() && session) balloon_ = std::make_shared<FadingHintBalloon>(session, balloon_path);
        if (!balloon_maker() && !session) balloon_ = std::make_shared<TooltipHintBalloon>(balloon_path);
    }
    if (balloon_maker()) balloon_ = balloon_maker()(balloon_path);
    if (const auto drawn = balloon_ ? balloon_->control() : nullptr) {
        add_child(*drawn);
        drawn->hide();
    }
}

HintGameObjectControl::~HintGameObjectControl() = default;

int HintGameObjectControl::bars(float energy) { return static_cast<int>(energy * 3.0f); }

fw::VotingResult HintGameObjectControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::SelectPressEvent*>(&event) != nullptr;
}

fw::HandlingResult HintGameObjectControl::process_event(const fw::events::Event& event) {
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press || !balloon_) return false;
    if (event.processed_by()) {
        balloon_->hide();
        note_state();
        return false;
    }
    bool inside_area = false;
    math::Point2<int> area{0, 0};
    if (balloon_rect_) {
        area = balloon_rect_->point_value("position", {0, 0});
        const auto size = balloon_rect_->dimensions_value("dimensions", {0, 0});
        const auto point = press->get_position();
        inside_area =
            point.x >= area.x && point.x < area.x + size.width && point.y >= area.y && point.y < area.y + size.height;
    }
    if (inside_area && !balloon_->is_shown()) {
        // Over the balloon's area, wherever the indicator stands.
        if (const auto drawn = balloon_->control()) {
            const auto origin = get_absolute_position();
            drawn->set_position({area.x - origin.x, area.y - origin.y});
        }
        balloon_->show();
    } else {
        balloon_->hide();
    }
    note_state();
    return false;
}

void HintGameObjectControl::on_update(float seconds) {
    if (balloon_) balloon_->update(seconds);
    note_state();
}

void HintGameObjectControl::note_state() {
    const int shown_bars = owner_ ? bars(owner_->energy()) : 0;
    const bool balloon_shown = balloon_ && balloon_->is_shown();
    if (shown_bars == noted_bars_ && balloon_shown == noted_balloon_) return;
    auto line = kolta::channels::information().stream();
    line << "Hint indicator: ";
    if (shown_bars != noted_bars_) line << shown_bars << " of 3 bars" << (balloon_shown != noted_balloon_ ? ", " : "");
    if (balloon_shown != noted_balloon_) line << "the balloon " << (balloon_shown ? "opens" : "closes");
    line << '\n';
    noted_bars_ = shown_bars;
    noted_balloon_ = balloon_shown;
}

void HintGameObjectControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color kept = g->GetColor();
    const auto size = get_dimensions();
    g->SetColor(Fw::Color(135, 136, 121));
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(Fw::Color(45, 46, 37));
    const int n = owner_ ? bars(owner_->energy()) : 0;
    for (int i = 1; i <= n; ++i) g->FillRect(size.width - 10 * i, 1, 9, 10);
    g->SetColor(kept);
    note_state();
}

}  // namespace kolta::fw_game::lw_engine
