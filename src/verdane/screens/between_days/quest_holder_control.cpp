#include "verdane/screens/between_days/quest_holder_control.h"

#include <algorithm>
#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/farm_tooltip.h"

namespace kolta::verdane {

namespace {

int rounded(float value) { return static_cast<int>(value + 0.5f); }

}  // namespace

class QuestHolderVisualObject::Placement {
public:
    explicit Placement(QuestHolderVisualObject& object)
        : render_(*object.render_), colour_(render_.get_color()), position_(render_.get_position()),
          scale_(render_.get_scale()) {
        Fw::Color faded = colour_;
        faded.mAlpha = rounded(object.progress_ * static_cast<float>(colour_.mAlpha));
        render_.set_color(faded);
        render_.set_scale(static_cast<float>(object.target_height_) / static_cast<float>(object.bounds_height_));
        const math::Point2<int> at = object.owner_.get_position();
        render_.set_position(static_cast<float>(at.x) - object.bounds_left_,
                             static_cast<float>(at.y) - object.bounds_top_);
    }
    ~Placement() {
        render_.set_color(colour_);
        render_.set_position(position_);
        render_.set_scale(scale_);
    }
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

private:
    fw::a3d::AnimationRender& render_;
    Fw::Color colour_;
    math::Vector2<float> position_;
    float scale_;
};

int QuestHolderVisualObject::depth_key() const {
    return owner_.get_position().y + owner_.get_dimensions().height;
}

void QuestHolderVisualObject::update(float seconds) {
    cache_depth();
    if (!owner_.is_visible()) return;
    if (render_) render_->update(seconds);
    set_show_progress(progress_ + speed_ * seconds);
}

void QuestHolderVisualObject::set_show_progress(float progress) { progress_ = std::clamp(progress, 0.0f, 1.0f); }

void QuestHolderVisualObject::set_render(std::shared_ptr<fw::a3d::AnimationRender> render, float left, float top,
                                         int width, int height) {
    render_ = std::move(render);
    bounds_left_ = left;
    bounds_top_ = top;
    bounds_width_ = width;
    bounds_height_ = height;
}

void QuestHolderVisualObject::draw(Fw::Graphics& g) {
    // An animation without height gives no scale to draw at.
    if (!placeable() || !owner_.is_visible()) return;
    Placement placement(*this);
    render_->render(g);
}

bool QuestHolderVisualObject::hit_test(const math::Point2<int>& point) {
    if (!placeable()) return false;
    Placement placement(*this);
    return render_->hit_test(static_cast<float>(point.x), static_cast<float>(point.y));
}

QuestHolderControl::QuestHolderControl(screens::Screen* town_screen, std::string location, std::string name,
                                       ClickFunction on_click, bool large, std::shared_ptr<VDResourceManager> resources)
    : town_screen_(town_screen), location_(std::move(location)), name_(std::move(name)),
      on_click_(std::move(on_click)), large_(large),
      layout_path_("root/locations/" + location_ + (large ? "/large_quest_holders/" : "/quest_holders/") + name_),
      animation_path_(large ? "data/game/towns/quests/quest_a3d_talker/" + name_ + ".a3d"
                            : "data/game/towns/quests/small_talkers/" + location_ + "/" + name_ + ".a3d"),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()),
      visual_(*this) {
    placement_ = std::make_unique<fw::PropertyControlHolder>(*this, layout_path_, fw::common_property_manager_id);
    std::shared_ptr<fw::a3d::Animation> animation = resources_ ? resources_->animation(animation_path_) : nullptr;
    int default_height = 0;
    if (animation) {
        auto render = std::make_shared<fw::a3d::AnimationRender>();
        render->set_animation(animation);
        const math::Box2<float> bounds = animation->dimensions(0.0f);
        const int width = rounded(bounds.right - bounds.left);
        const int height = rounded(bounds.bottom - bounds.top);
        visual_.set_render(std::move(render), bounds.left, bounds.top, width, height);
        default_height = height;
    }
    set_height(placement_->int_value("height", default_height,
                                     properties::make_property_value_updater<int>([this](int height) {
                                         set_height(height);
                                     })));
    give_tooltip();
}

QuestHolderControl::~QuestHolderControl() { placement_.reset(); }

void QuestHolderControl::give_tooltip() {
    set_tooltip(FarmTooltip::make("root/tooltip", "quest_tooltip", "root/characters/@" + name_, resources_));
}

void QuestHolderControl::appear() {
    if (visual_.speed() < 0.0f) visual_.set_speed(-visual_.speed());
    give_tooltip();
}

void QuestHolderControl::disappear() {
    if (visual_.speed() > 0.0f) visual_.set_speed(-visual_.speed());
    set_tooltip(nullptr);
}

bool QuestHolderControl::is_fully_shown() const { return is_visible() && visual_.show_progress() == 1.0f; }

bool QuestHolderControl::inside(const math::Point2<int>& point) const {
    if (visual_.show_progress() < 1.0f) return false;
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    if (point.x < origin.x || point.x >= origin.x + size.width || point.y < origin.y ||
        point.y >= origin.y + size.height)
        return false;
    if (!has_animation()) return true;
    // The hit test places the render for a moment and puts it back.
    return const_cast<QuestHolderVisualObject&>(visual_).hit_test(point);
}

fw::VotingResult QuestHolderControl::catch_event(const fw::events::Event& event) {
    if (visual_.show_progress() != 1.0f && has_animation()) return false;
    return dynamic_cast<const fw::SelectPressEvent*>(&event) != nullptr ||
           dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
}

fw::HandlingResult QuestHolderControl::process_event(const fw::events::Event& event) {
    if (!has_animation()) return false;
    if (event.processed_by()) {
        hovered_ = false;
        return false;
    }
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        if (inside(move->get_position())) {
            if (CursorManager* cursors = farm_cursors(town_screen_ ? town_screen_->system() : nullptr))
                cursors->set_cursor(kCursorTalk);
            hovered_ = true;
            return true;
        }
        hovered_ = false;
        return false;
    }
    if (dynamic_cast<const fw::SelectPressEvent*>(&event) && hovered_) {
        // The town may drop this holder from within the click: the call works on copies.
        const ClickFunction click = on_click_;
        const std::string name = name_;
        if (click) click(name);
        return true;
    }
    return false;
}

void QuestHolderControl::on_update(float) {
    const bool town_on_top = town_screen_ && town_screen_->is_top();
    if (town_on_top && !is_visible())
        set_visible(true);
    else if (!town_on_top && is_visible())
        hide();
    if (visual_.show_progress() < 1.0f) {
        if (get_tooltip()) set_tooltip(nullptr);
    } else if (!get_tooltip()) {
        give_tooltip();
    }
}

}  // namespace kolta::verdane
