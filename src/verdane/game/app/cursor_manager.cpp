#include "verdane/game/app/cursor_manager.h"

#include <array>
#include <cmath>
#include <cstring>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

struct KindRow {
    const char* name;
    int framework_cursor;
};

constexpr std::array<KindRow, kCursorKindCount> kKinds{{
    {"", 11},
    {"normal", 0},
    {"gather_product", 1},
    {"select", 1},
    {"select_helper", 1},
    {"pour", 1},
    {"attack", 5},
    {"buy", 1},
    {"sell", 1},
    {"talk", 1},
    {"helper_pour", 1},
    {"upgrade", 1},
    {"enciting", 2},
    {"cursor_water_from_well", 11},
    {"use", 1},
    {"take", 1},
    {"kirka", 1},
    {"exit", 1},
    {"exit_right_top", 1},
    {"skip_dialog_page", 1},
}};

bool known_kind(int kind) { return kind >= 0 && kind < kCursorKindCount; }

std::shared_ptr<fw::a3d::AnimationRender> render_of(std::shared_ptr<fw::a3d::Animation> animation) {
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

// The cursor's animations loop.
void advance(fw::a3d::AnimationRender* render, float dt) {
    if (!render) return;
    render->update(dt);
    const float length = render->play_time();
    if (length > 0.0f && render->get_time() > length) render->set_time(std::fmod(render->get_time(), length));
}

void restart(fw::a3d::AnimationRender* render) {
    if (render) render->set_time(0.0f);
}

}  // namespace

const std::string& cursor_name(int kind) {
    static const std::array<std::string, kCursorKindCount> names = [] {
        std::array<std::string, kCursorKindCount> all;
        for (int k = 0; k < kCursorKindCount; ++k) all[k] = kKinds[k].name;
        return all;
    }();
    return known_kind(kind) ? names[kind] : names[0];
}

int cursor_kind(const std::string& name) {
    if (name.empty()) return 0;
    for (int k = 1; k < kCursorKindCount; ++k)
        if (name == kKinds[k].name) return k;
    return 0;
}

int framework_cursor_of(int kind) { return known_kind(kind) ? kKinds[kind].framework_cursor : 11; }

CursorManager::CursorManager(CursorHost& host, VDResourceManager& resources)
    : host_(host), resources_(resources), framework_cursor_(host.framework_cursor()) {}

CursorManager::~CursorManager() = default;

void CursorManager::load_cursor(const std::string& name) {
    auto data = std::make_shared<CursorData>();
    table_[name] = data;
    data->animation = render_of(resources_.animation("data/cursors_a3d/" + name + ".a3d"));
    data->click_animation = render_of(resources_.animation("data/cursors_a3d/" + name + "_click.a3d"));
    data->image = resources_.image("data/cursors/" + name);
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (selecter && selecter->manager("common_property_manager_id")) {
        data->properties = std::make_shared<fw::FwPropertyHolder>("root/cursors/" + name, true);
        data->offset = data->properties->vector_value("offset", data->offset,
                                                      properties::make_value_updater(&data->offset));
        data->angle = data->properties->float_value("angle", 0.0f, properties::make_value_updater(&data->angle));
    }
}

void CursorManager::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        table_.clear();
        current_ = nullptr;
        host_.unload_group("cursor");
        return;
    }
    host_.push_group("cursors");
    current_ = nullptr;
    table_.clear();
    ++tables_;
    // The other kinds load at their first use: the first screen waits for the normal
    // cursor only.
    load_cursor(cursor_name(kCursorNormal));
    kind_ = -1;
    set_cursor(kCursorNormal);
    host_.pop_group();
}

void CursorManager::set_cursor(int kind) {
    if (kind == kind_ && current_) return;
    kind_ = kind;
    current_ = nullptr;
    std::string name = cursor_name(kind);
    if (kind == kCursorAttack && !weapon_cursor_.empty()) name = weapon_cursor_;
    auto found = table_.find(name);
    if (found == table_.end()) {
        if (enabled_) host_.push_group("cursors");
        load_cursor(name);
        if (enabled_) host_.pop_group();
        found = table_.find(name);
    }
    current_ = found->second.get();
    rewind();
    framework_cursor_ = framework_cursor_of(kind);
    host_.set_framework_cursor(framework_cursor_);
}

void CursorManager::rewind() {
    if (!current_) return;
    restart(current_->animation.get());
    restart(current_->click_animation.get());
}

void CursorManager::update(float dt) {
    if (current_ && host_.frames_seen()) {
        advance(current_->animation.get(), dt);
        advance(current_->click_animation.get(), dt);
    }
    const bool down = host_.left_button_down();
    if (down != pressed_) {
        pressed_ = down;
        rewind();
    }
}

void CursorManager::follow_framework_cursor() {
    const int asked = host_.framework_cursor();
    if (asked == framework_cursor_) return;
    if (asked == 1)
        set_cursor(kCursorSelect);
    else if (asked == 0)
        set_cursor(kCursorNormal);
}

fw::a3d::AnimationRender* CursorManager::shown_animation(bool down) const {
    if (!current_) return nullptr;
    if (current_->click_animation && down) return current_->click_animation.get();
    return current_->animation.get();
}

namespace {

// The step of the pointer picture's animation the render stands in.
std::int64_t picture_step(const fw::a3d::AnimationRender* render) {
    if (!render || !render->is_animated()) return 0;
    return static_cast<std::int64_t>(std::floor(render->get_time() / CursorManager::kPictureStep));
}

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    // splitmix64's finaliser over the running hash and the value.
    std::uint64_t z = hash ^ (value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t CursorManager::picture_key() {
    if (!enabled_) return 1;
    follow_framework_cursor();
    if (!current_) return 2;
    const bool down = host_.left_button_down();
    std::uint32_t angle_bits = 0;
    std::memcpy(&angle_bits, &current_->angle, sizeof angle_bits);
    std::uint64_t key = mix(tables_, reinterpret_cast<std::uintptr_t>(current_));
    key = mix(key, (down ? 1u : 0u) | (std::uint64_t(std::uint32_t(current_->offset.x)) << 1));
    key = mix(key, std::uint64_t(std::uint32_t(current_->offset.y)) | (std::uint64_t(angle_bits) << 32));
    key = mix(key, static_cast<std::uint64_t>(picture_step(shown_animation(down))));
    return key < 3 ? key + 3 : key;
}

void CursorManager::draw(Fw::Graphics& g, const math::Point2<int>& at, bool stepped) {
    ProfileBlock block("CursorManager::draw_cursor()");
    if (!enabled_) return;
    follow_framework_cursor();
    if (!current_) return;
    const int x = at.x + current_->offset.x;
    const int y = at.y + current_->offset.y;
    const bool down = host_.left_button_down();
    if (fw::a3d::AnimationRender* animation = shown_animation(down)) {
        animation->set_position(static_cast<float>(x), static_cast<float>(y));
        if (stepped && animation->is_animated())
            animation->render(g, static_cast<float>(picture_step(animation)) * kPictureStep);
        else
            animation->render(g);
    } else if (current_->image) {
        Fw::Image* image = current_->image.get();
        if (down)
            g.DrawImageRotated(image, x, y, current_->angle, image->GetWidth() / 2, image->GetHeight() / 2);
        else
            g.DrawImage(image, x, y);
    }
}

}  // namespace kolta::verdane
