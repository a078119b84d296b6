#include "verdane/bouquets/town_decoration.h"

#include <cmath>

#include "kolta/exception.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/io/array_io.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/saved_names.h"
#include "verdane/game/state/visible_property_holder.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace {

// The bytes of one saved fade.
constexpr std::uint64_t kFadeBytes = 24;

}  // namespace

TownDecoration::TownDecoration() : control_(std::make_shared<fw::Control>()) {}

TownDecoration::TownDecoration(std::string name, SimpleTown* town)
    : town_(town), name_(std::move(name)), control_(std::make_shared<fw::Control>()) {
    if (town_) location_ = town_->location();
    init_properties();
}

TownDecoration::~TownDecoration() = default;

std::string TownDecoration::animation_path() const {
    return "data/game/towns/a3d/" + location_ + "/decoration/" + name_ + "/" + name_ + ".a3d";
}

void TownDecoration::init_properties() {
    if (name_.empty())
        throw_logic_error(SourceLocation{"TownDecoration", 41, "kolta::verdane::TownDecoration::init_properties"},
                          "Town decoration name can't by empty!");
    if (location_.empty())
        throw_logic_error(SourceLocation{"TownDecoration", 42, "kolta::verdane::TownDecoration::init_properties"},
                          "Location name can't by empty!");
    holder_.reset();
    const std::string manager = "town_decoration_" + location_;
    if (!fw::property_manager(manager)) return;
    holder_ = std::make_shared<VDVisiblePropertyHolder>(
        "root/locations/" + location_ + "/town/decorations/" + name_, manager);
    draw_priority_ = holder_->int_value("draw_priority", 0, properties::make_value_updater(&draw_priority_));
    link_point_name_ = holder_->value("link_point_name", "", properties::make_value_updater(&link_point_name_));
    position_ = holder_->point_value("position", {0, 0}, properties::make_value_updater(&position_));
    visible_ = holder_->bool_value("visible", false);
    // The rectangle is offered for editing in design mode only.
    holder_->set_visible_predicate([] { return properties::property_value_selecters() != nullptr; });
}

void TownDecoration::show(float seconds) {
    if (fades_.empty() && visible_) return;
    if (!fades_.empty() && fades_.back().kind == 1) return;
    fades_.push_back(Transition{0.0f, 1.0f, seconds, seconds, 1});
}

void TownDecoration::hide(float seconds) {
    if (fades_.empty() && !visible_) return;
    if (!fades_.empty() && fades_.back().kind == 0) return;
    fades_.push_back(Transition{1.0f, 0.0f, seconds, seconds, 0});
}

void TownDecoration::update(float dt) {
    if (!fades_.empty()) {
        Transition& fade = fades_.front();
        if (fade.kind == 1 && !visible_) visible_ = true;
        fade.remaining -= dt;
        bool finished = false;
        if (fade.remaining < 0.0f || fade.duration <= 0.0f) {
            // A fade without a duration ends at once, at its end alpha.
            fade.remaining = 0.0f;
            finished = true;
        }
        alpha_ = fade.duration > 0.0f ? std::fabs(fade.remaining / fade.duration * (fade.start + fade.end) - fade.end)
                                      : fade.end;
        if (finished) {
            if (fade.kind == 0) visible_ = false;
            fades_.erase(fades_.begin());
        }
    }
    if (visible_) {
        cache_depth();
        if (render_) render_->update(dt);
    }
}

void TownDecoration::load_animation() {
    if (render_) return;
    auto animation = shop_animation(animation_path());
    if (!animation) return;
    render_ = std::make_shared<fw::a3d::AnimationRender>();
    render_->set_animation(animation);
    const auto box = animation->dimensions(0.0f);
    width_ = static_cast<int>(box.right - box.left + 0.5f);
    height_ = static_cast<int>(box.bottom - box.top + 0.5f);
    left_ = static_cast<int>(box.left + 0.5f);
    top_ = static_cast<int>(box.top + 0.5f);
}

void TownDecoration::draw(Fw::Graphics& g) {
    if (!visible_) return;
    load_animation();
    if (!render_) return;
    const auto position = render_->get_position();
    const Fw::Color color = render_->get_color();
    const bool linked = !link_point_name_.empty() && town_;
    render_->clear_parent();
    if (linked) {
        if (auto town_animation = town_->animation()) render_->set_parent(town_animation.get(), link_point_name_);
    } else {
        render_->set_position(static_cast<float>(position_.x), static_cast<float>(position_.y));
    }
    Fw::Color faded = color;
    faded.mAlpha = static_cast<int>(static_cast<float>(color.mAlpha) * alpha_ + 0.5f);
    render_->set_color(faded);
    render_->render(g);
    render_->set_position(position);
    render_->set_color(color);
    if (holder_) {
        math::Point2<int> at = position_;
        if (linked && town_->animation()) {
            at = math::round_to_point(render_->get_screen_origin());
            at.x += left_;
            at.y += top_;
        }
        holder_->set_position(at);
        holder_->set_dimensions({width_, height_});
        holder_->set_visible(visible_);
    }
}

void TownDecoration::save(io::OStream& s) const {
    s << std::uint32_t(1);
    io::write_string(s, name_);
    io::write_string(s, location_);
    io::write_byte(s, visible_);
    s << alpha_;
    s << std::uint32_t(fades_.size());
    for (const Transition& fade : fades_)
        s << std::uint32_t(0) << fade.remaining << fade.end << fade.start << fade.duration << fade.kind;
}

void TownDecoration::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::string name;
    std::string location;
    s >> version;
    io::read_string(s, name);
    io::read_string(s, location);
    if (!s.ok()) return;
    // Both name a database and a data folder: a saved file cannot lead elsewhere.
    if (name.empty() || location.empty() || !is_plain_name(name) || !is_plain_name(location)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    name_ = std::move(name);
    location_ = std::move(location);
    init_properties();
    io::read_byte(s, visible_);
    if (version < 1) return;
    s >> alpha_;
    fades_.clear();
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, kFadeBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::uint32_t record_version = 0;
        Transition fade;
        s >> record_version >> fade.remaining >> fade.end >> fade.start >> fade.duration >> fade.kind;
        if (s.ok()) fades_.push_back(fade);
    }
}

}  // namespace kolta::verdane
