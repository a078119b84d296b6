#include "verdane/widgets/a3d_button_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

using Point = math::Point2<int>;
using Size = math::Dimensions2<int>;
using State = VDA3DButtonSpot::State;

constexpr std::array<State, 4> states{fw::BasicButton::normal, fw::BasicButton::active, fw::BasicButton::selected,
                                      fw::BasicButton::disabled};
constexpr std::array<const char*, 4> state_names{"normal", "active", "selected", "disabled"};

std::string key(State state, const char* what) { return std::string(state_names[state]) + "_" + what; }

template <class T, class Setter>
properties::UpdaterPtr bind(Setter&& setter) {
    return properties::make_property_value_updater<T>(std::forward<Setter>(setter));
}

std::shared_ptr<fw::a3d::AnimationRender> render_of(const std::shared_ptr<fw::a3d::Animation>& animation) {
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

}  // namespace

VDA3DButtonSpot::VDA3DButtonSpot(const AnimationPtr& normal, const AnimationPtr& active, const AnimationPtr& selected,
                                 const AnimationPtr& disabled, const std::string& path, const std::string& manager_id,
                                 std::shared_ptr<fw::AnimationLoader> loader, bool use_given_animations,
                                 std::shared_ptr<VDResourceManager> resources)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)),
      animation_loader_(std::move(loader)),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    text_colors_.fill(Fw::Color(0, 0, 0, 255));
    if (!animation_loader_ && resources_)
        animation_loader_ = std::shared_ptr<fw::AnimationLoader>(resources_, &resources_->animation_loader());
    ProfileBlock scope("VDA3DButtonSpot::ctor");
    fw::FwPropertyHolder& holder = *holder_;
    if (use_given_animations) {
        renders_[fw::BasicButton::normal] = render_of(normal);
        if (active) {
            renders_[fw::BasicButton::active] = render_of(active);
            renders_[fw::BasicButton::selected] = render_of(selected);
            renders_[fw::BasicButton::disabled] = render_of(disabled);
        }
    } else {
        for (State state : states)
            holder.value(key(state, "image"), "",
                         bind<const std::string&>([this, state](const std::string& name) { set_image(name, state); }));
    }
    for (State state : states)
        holder.point_value(key(state, "position"), {0, 0},
                           bind<const Point&>([this, state](const Point& at) { set_position(at, state); }));
    holder.bool_value("reset_time_on_change", true, properties::make_value_updater(&reset_time_on_change_));
    for (State state : states)
        holder.point_value(key(state, "text_position"), {0, 0},
                           bind<const Point&>([this, state](const Point& at) { set_text_position(at, state); }));
    for (State state : states)
        holder.color_value(key(state, "text_color"), Fw::Color(255, 255, 255, 255),
                           bind<const Fw::Color&>([this, state](const Fw::Color& c) { set_text_color(c, state); }));
    holder.value("h_align", "left", bind<const std::string&>([this](const std::string& a) { set_h_align(a); }));
    holder.value("v_align", "top", bind<const std::string&>([this](const std::string& a) { set_v_align(a); }));
    holder.value("text_aligment_hor", "",
                 bind<const std::string&>([this](const std::string& a) { set_text_h_align(a); }));
    holder.value("text_aligment_vert", "",
                 bind<const std::string&>([this](const std::string& a) { set_text_v_align(a); }));
    holder.value("text_path", "", bind<const std::string&>([this](const std::string& p) { set_text_path(p); }));
    holder.value("texture_name", "", bind<const std::string&>([this](const std::string& n) { set_texture_name(n); }));
    holder.value("font_name", "", bind<const std::string&>([this](const std::string& n) { set_font_name(n); }));
    for (State state : {fw::BasicButton::normal, fw::BasicButton::selected, fw::BasicButton::active,
                        fw::BasicButton::disabled})
        holder.bool_value(key(state, "need_update"), true, properties::make_value_updater(&need_update_[state]));
    holder.int_value("deep_level", 0, bind<int>([this](int level) { set_deep_level(level); }));
    properties::register_choice_list(holder.path(), "h_align", "left; center; right");
    properties::register_choice_list(holder.path(), "v_align", "top; center; bottom");
}

VDA3DButtonSpot::~VDA3DButtonSpot() = default;

std::shared_ptr<VDA3DButtonSpot> VDA3DButtonSpot::create(const std::string& path, const std::string& manager_id,
                                                         std::shared_ptr<fw::AnimationLoader> loader) {
    return std::make_shared<VDA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, path, manager_id, std::move(loader),
                                             false);
}

std::shared_ptr<VDA3DButtonSpot> VDA3DButtonSpot::create(const AnimationPtr& normal, const AnimationPtr& active,
                                                         const AnimationPtr& selected, const AnimationPtr& disabled,
                                                         const std::string& path, const std::string& manager_id,
                                                         std::shared_ptr<fw::AnimationLoader> loader) {
    return std::make_shared<VDA3DButtonSpot>(normal, active, selected, disabled, path, manager_id, std::move(loader),
                                             true);
}

void VDA3DButtonSpot::set_image(const std::string& name, State state) {
    dimensions_cache_.clear();
    renders_[state] = render_of(animation_loader_ ? animation_loader_->load(name) : nullptr);
    rebuild_text_images();
}

void VDA3DButtonSpot::set_position(const Point& anchor, State state) {
    positions_[state] = anchor;
    if (renders_[state]) {
        const Point at = position(state);
        renders_[state]->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    }
}

void VDA3DButtonSpot::set_text_position(const Point& at, State state) {
    text_positions_[state] = at;
    rebuild_text_images();
}

void VDA3DButtonSpot::set_text_color(const Fw::Color& color, State state) {
    text_colors_[state] = color;
    rebuild_text_images();
}

void VDA3DButtonSpot::set_text_h_align(const std::string& align) {
    text_h_align_ = align;
    rebuild_text_images();
}

void VDA3DButtonSpot::set_text_v_align(const std::string& align) {
    text_v_align_ = align;
    rebuild_text_images();
}

void VDA3DButtonSpot::set_text_path(const std::string& path) {
    text_path_ = path;
    rebuild_text_images();
}

void VDA3DButtonSpot::set_texture_name(const std::string& name) {
    texture_name_ = name;
    rebuild_text_images();
}

void VDA3DButtonSpot::set_font_name(const std::string& name) {
    font_name_ = name;
    rebuild_text_images();
}

void VDA3DButtonSpot::rebuild_text_images() {
    if (text_path_.empty() || texture_name_.empty() || font_name_.empty()) return;
    text_font_ = resources_ ? resources_->get_font(font_name_) : nullptr;
    if (!text_font_) return;
    const std::wstring text = fw::skin_text(text_path_);
    const int h_align = text_h_align_ == "center" ? 1 : text_h_align_ == "right" ? 2 : 0;
    const int v_align = text_v_align_ == "center" ? 1 : text_v_align_ == "bottom" ? 2 : 0;
    for (State state : states) {
        const auto& render = renders_[state];
        if (!render) continue;
        const std::shared_ptr<Fw::Image> texture = render->animation()->get_texture(texture_name_);
        if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) continue;
        const int width = texture->GetWidth();
        const int height = texture->GetHeight();
        auto image = std::make_shared<Fw::MemoryImage>();
        image->Create(width, height);
        std::fill_n(image->GetBits(), static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
        {
            Fw::Graphics g(image.get());
            fw::TextSpot spot;
            spot.set_dimensions(width, height);
            spot.set_font(text_font_);
            spot.set_color(text_colors_[state]);
            spot.set_position(text_positions_[state].x, text_positions_[state].y);
            spot.set_text(text);
            spot.set_rect_alignment_hor(h_align);
            spot.set_rect_alignment_ver(v_align);
            spot.draw(&g);
        }
        image->OnBitsChanged();
        text_images_[state] = image;
        render->set_texture(texture_name_, image);
    }
}

void VDA3DButtonSpot::change_state(int from, State to) {
    auto* old_render = from >= 0 && from < 4 ? renders_[from].get() : nullptr;
    auto* new_render = renders_[to].get();
    if (reset_time_on_change_) {
        if (old_render) old_render->set_time(0);
        if (new_render) new_render->set_time(0);
    } else if (old_render && new_render) {
        new_render->set_time(old_render->get_time());
    }
}

void VDA3DButtonSpot::update(float seconds, State state) {
    if (!visible_) return;
    if (state != last_state_) {
        change_state(last_state_ == 4 ? state : last_state_, state);
        last_state_ = state;
    }
    if (renders_[state] && need_update_[state]) renders_[state]->update(seconds);
}

void VDA3DButtonSpot::draw_render(Fw::Graphics& g, State state) {
    auto& render = *renders_[state];
    const Point at = position(state);
    render.set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    render.render(g);
}

void VDA3DButtonSpot::draw(Fw::Graphics& g, State state) {
    ProfileBlock scope("VDA3DButtonSpot::draw");
    if (!visible_ || !renders_[state]) return;
    // A caption whose font the layout leaves out (or names wrong) is never drawn on the
    // animation's texture.
    if (!text_path_.empty() && !texture_name_.empty() && !text_font_)
        Fw::warn_drawn_text(Fw::kTextWithoutFont, holder_->path(), fw::skin_text(text_path_));
    draw_render(g, state);
}

Point VDA3DButtonSpot::position(State state) {
    ProfileBlock scope("VDA3DButtonSpot::position");
    Point at = positions_[state];
    const Size size = dimensions(state);
    if (h_align_ == "right") at.x -= size.width;
    if (h_align_ == "center") at.x -= size.width / 2;
    if (v_align_ == "bottom") at.y -= size.height;
    if (v_align_ == "center") at.y -= size.height / 2;
    return at;
}

Size VDA3DButtonSpot::dimensions(State state) {
    ProfileBlock scope("VDA3DButtonSpot::dimensions");
    if (auto found = dimensions_cache_.find(state); found != dimensions_cache_.end()) return found->second;
    Size size{0, 0};
    if (const auto& render = renders_[state]) {
        const math::Box2<float> box = render->animation()->dimensions(0.0f);
        if (!box.empty) {
            size = {static_cast<int>(box.right - box.left + 0.5f), static_cast<int>(box.bottom - box.top + 0.5f)};
        }
    }
    dimensions_cache_[state] = size;
    return size;
}

bool VDA3DButtonSpot::inside(const Point& point, State state) {
    ProfileBlock scope("VDA3DButtonSpot::inside");
    if (!visible_ || !renders_[state]) return false;
    const Point at = position(state);
    const auto& render = *renders_[state];
    const uint32_t pixel = render.animation()->get_pixel(static_cast<float>(point.x - at.x),
                                                          static_cast<float>(point.y - at.y), render.get_time(), true, 1);
    return (pixel >> 24) > 0;
}

VDProgressA3DButtonSpot::VDProgressA3DButtonSpot(const AnimationPtr& normal, const AnimationPtr& active,
                                                 const AnimationPtr& selected, const AnimationPtr& disabled,
                                                 const std::string& path, const std::string& manager_id,
                                                 std::shared_ptr<fw::AnimationLoader> loader,
                                                 bool use_given_animations, bool countdown,
                                                 std::shared_ptr<VDResourceManager> resources)
    : VDA3DButtonSpot(normal, active, selected, disabled, path, manager_id, std::move(loader), use_given_animations,
                      std::move(resources)),
      countdown_(countdown) {}

VDProgressA3DButtonSpot::~VDProgressA3DButtonSpot() = default;

void VDProgressA3DButtonSpot::start_countdown(float seconds) { start_countdown(seconds, seconds); }

void VDProgressA3DButtonSpot::start_countdown(float total, float remaining) {
    total_ = total;
    remaining_ = std::clamp(remaining, 0.0f, std::max(0.0f, total));
}

bool VDProgressA3DButtonSpot::is_finished() const { return countdown_ ? remaining_ == 0 : progress_ >= 1.0f; }

void VDProgressA3DButtonSpot::update(float seconds, State state) {
    if (!countdown_ || remaining_ == 0 || total_ == 0) return;
    remaining_ = std::max(0.0f, remaining_ - seconds);
}

void VDProgressA3DButtonSpot::draw(Fw::Graphics& g, State state) {
    ProfileBlock scope("VDProgressA3DButtonSpot::draw");
    fw::a3d::AnimationRender* shown = render(state);
    if (!shown) return;
    // In whole hundredths: a slow charge then changes the frame now and then, not in every
    // frame, and a screen that waits on it comes to rest between its steps.
    const auto stepped = [](float fraction) { return std::floor(fraction * 100.0f) / 100.0f; };
    if (countdown_) {
        if (remaining_ == 0 || total_ == 0) return;
        shown->set_time(shown->play_time() * stepped(1.0f - remaining_ / total_));
    } else {
        shown->set_time(shown->play_time() * stepped(progress_));
    }
    draw_render(g, state);
}

}  // namespace kolta::verdane
