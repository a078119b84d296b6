#include "verdane/hud/flying_item_controllers.h"

#include <cmath>
#include <cstdint>

#include "framework/images/color.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/farm/farm.h"
#include "verdane/game/items/items.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<fw::FwPropertyHolder> common_holder(const std::string& path) {
    if (!fw::property_manager(fw::common_property_manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
}

void write_point(io::OStream& s, const PointI& p) { s << std::int32_t(p.x) << std::int32_t(p.y); }

void read_point(io::IStream& s, PointI& p) {
    std::int32_t x = 0, y = 0;
    s >> x >> y;
    if (s.ok()) p = {x, y};
}

std::shared_ptr<fw::a3d::Animation> animation_of(const std::shared_ptr<fw::a3d::AnimationRender>& render) {
    return render ? render->animation() : nullptr;
}

}  // namespace

FlightSettings FlightSettings::read(const std::string& path) {
    FlightSettings settings;
    const auto holder = common_holder(path);
    if (!holder) return settings;
    settings.curve = holder->float_value("curve", settings.curve);
    settings.time = holder->float_value("time", settings.time);
    settings.bias = holder->float_value("bias", settings.bias);
    settings.tens = holder->float_value("tens", settings.tens);
    settings.cont = holder->float_value("cont", settings.cont);
    settings.accel = holder->float_value("accel", settings.accel);
    settings.start_speed = holder->float_value("start_speed", settings.start_speed);
    settings.min_alpha = holder->float_value("min_alpha", settings.min_alpha);
    settings.min_scale = holder->float_value("min_scale", settings.min_scale);
    return settings;
}

void place_item(InventoryItem* item, const PointI& p) {
    if (!item) return;
    const std::string kind = item->kind();
    if (kind != "quest_item" && kind != "bug_item" && kind != "dropped_item") return;
    if (auto* field_item = dynamic_cast<FieldItem*>(item)) field_item->set_position(p);
}

DropBugItemController::DropBugItemController(const PointI& start, const PointI& end, std::shared_ptr<InventoryItem> item)
    : current_(start), end_(clamp_to_screen(end, edge_margin)), item_(std::move(item)) {
    const FlightSettings settings = FlightSettings::read(settings_path);
    accel_ = settings.accel;
    speed_ = settings.start_speed;
    curve_.set_start(to_float(current_));
    curve_.set_end(to_float(end_));
    curve_.set_height(settings.curve);
    curve_.set_duration(settings.time);
    curve_.set_bias(settings.bias);
    curve_.set_tension(settings.tens);
    curve_.set_continuity(settings.cont);
    curve_.rebuild();
    place_item(item_.get(), current_);
}

void DropBugItemController::update(float dt) {
    if (is_finished()) return;
    const float step = accel_ * dt;
    speed_ += step;
    curve_.advance(step);
    current_ = rounded(curve_.position());
    place_item(item_.get(), current_);
    if (curve_.is_finished()) land();
}

void DropBugItemController::land() {
    // Only a landed quest item can be picked up.
    if (auto* quest = dynamic_cast<QuestItem*>(item_.get())) quest->set_landed(true);
    finish();
}

void DropBugItemController::save(io::OStream& s) const {
    save_head(s);
    write_point(s, current_);
    write_point(s, end_);
    s << item_;
}

void DropBugItemController::load(io::IStream& s) {
    load_head(s);
    read_point(s, current_);
    read_point(s, end_);
    s >> item_;
    current_ = end_;
    place_item(item_.get(), current_);
    land();
}

DropBugPrizeController::DropBugPrizeController(const PointI& start, const PointI& end, std::shared_ptr<DroppedItem> prize)
    : current_(start), end_(clamp_to_screen(end, edge_margin)), prize_(std::move(prize)) {
    path_.add(current_);
    path_.add(end_);
    path_.set_speed(walk_speed);
    path_.start(false);
    if (prize_) prize_->set_position(current_);
}

void DropBugPrizeController::update(float dt) {
    if (is_finished()) return;
    path_.update(dt);
    const auto& p = path_.walker_position();
    current_ = rounded(PointF{p.x, p.y + path_.vertical_offset()});
    // It lands where it was going, as a saved one does, not where its fall has taken it.
    if (path_.is_done()) {
        current_ = end_;
        finish();
    }
    if (prize_) prize_->set_position(current_);
}

void DropBugPrizeController::save(io::OStream& s) const {
    save_head(s);
    write_point(s, current_);
    write_point(s, end_);
    s << prize_;
}

void DropBugPrizeController::load(io::IStream& s) {
    load_head(s);
    read_point(s, current_);
    read_point(s, end_);
    s >> prize_;
    current_ = end_;
    if (prize_) prize_->set_position(end_);
    finish();
}

GatherEffectController::GatherEffectController(const PointI& start, std::shared_ptr<InventoryItem> item, Farm* farm)
    : start_(start), end_(start), item_(std::move(item)), farm_(farm) {}

void GatherEffectController::launch(const PointI& end, const FlightSettings& settings, bool shaped,
                                    std::shared_ptr<fw::a3d::Animation> animation, float base_scale) {
    end_ = end;
    curve_.set_start(to_float(start_));
    curve_.set_end(to_float(end_));
    curve_.set_height(settings.curve);
    curve_.set_duration(settings.time);
    if (shaped) {
        curve_.set_bias(settings.bias);
        curve_.set_tension(settings.tens);
        curve_.set_continuity(settings.cont);
    }
    curve_.rebuild();
    speed_ = settings.start_speed;
    accel_ = settings.accel;
    min_alpha_ = settings.min_alpha;
    min_scale_ = settings.min_scale;
    base_scale_ = base_scale;
    if (!animation) return;
    render_ = std::make_shared<fw::a3d::AnimationRender>();
    render_->set_animation(std::move(animation));
    render_->set_scale(base_scale_);
    render_->set_position(float(start_.x), float(start_.y));
}

void GatherEffectController::step(float dt, float clock_step) {
    curve_.advance(clock_step);
    render_->update(dt);
    const float p = curve_.progress();
    const int alpha = 255 - static_cast<int>(std::lround(p * (1.0f - min_alpha_) * 255.0f));
    render_->set_color(Fw::Color(255, 255, 255, alpha));
    render_->set_scale(base_scale_ - p * (base_scale_ - (1.0f - min_scale_)));
    const PointF at = curve_.position();
    render_->set_position(at.x, at.y);
    if (!curve_.is_finished()) return;
    if (farm_) farm_->product_storage().update_progress();
    finish();
}

PointI GatherEffectController::storage_point() const { return farm_ ? farm_->product_storage().gather_point() : end_; }

void GatherEffectController::draw(Fw::Graphics& g) {
    ProfileBlock scope("GatherEffectController::draw");
    if (render_) render_->render(g);
}

void GatherEffectController::save(io::OStream& s) const { save_head(s); }

void GatherEffectController::load(io::IStream& s) {
    load_head(s);
    finish();
}

GatherBugItemEffectController::GatherBugItemEffectController(const PointI& start, std::shared_ptr<InventoryItem> item,
                                                             Farm* farm)
    : GatherEffectController(start, item, farm) {
    const std::string kind = item ? item->kind() : std::string();
    const std::string path = "root/common/gether_" + kind + "_effect";
    PointI end{0, 0};
    if (const auto holder = common_holder(path)) {
        // In design mode the end point can be picked on the game window.
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(holder->path(), "end_position", fw::make_position_on_window_selecter());
        const std::string name = item ? item->name() : std::string();
        // A prize that is neither experience nor gold flies where other items do.
        std::string key = "end_position";
        if (kind == "dropped_item" && name.find("exp") != std::string::npos) {
            key = "exp_end_position";
        } else if (kind == "dropped_item" && name.find("gold") != std::string::npos) {
            key = "gold_end_position";
        }
        end = holder->point_value(key, end);
    }
    std::shared_ptr<fw::a3d::Animation> animation;
    if (auto* quest = dynamic_cast<QuestItem*>(item.get()); quest && kind == "quest_item") {
        animation = animation_of(quest->animation());
    } else if (auto* prize = dynamic_cast<DroppedItem*>(item.get()); prize && kind == "dropped_item") {
        animation = animation_of(prize->animation());
    }
    launch(end, FlightSettings::read(path), false, std::move(animation), 1.0f);
}

void GatherBugItemEffectController::update(float dt) {
    if (is_finished()) return;
    if (!render()) return finish();
    speed_ += accel_ * dt;
    step(dt, speed_ * dt);
}

GatherDroppedBugItemEffectController::GatherDroppedBugItemEffectController(const PointI& start,
                                                                           std::shared_ptr<DroppedBugItem> item,
                                                                           Farm* farm)
    : GatherEffectController(start, item, farm) {
    std::shared_ptr<fw::a3d::Animation> animation = item ? animation_of(item->animation()) : nullptr;
    const float scale = item ? item->field_scale() : 1.0f;
    launch(storage_point(), FlightSettings::read("root/common/gether_dropped_bug_item_effect"), false,
           std::move(animation), scale);
}

void GatherDroppedBugItemEffectController::update(float dt) {
    if (is_finished()) return;
    if (!render()) return finish();
    step(dt, accel_ * dt);
}

GatherProductEffectController::GatherProductEffectController(const PointI& start, std::shared_ptr<Product> product,
                                                             Farm* farm)
    : GatherEffectController(start, product, farm) {
    std::shared_ptr<fw::a3d::Animation> animation = product ? animation_of(product->animation()) : nullptr;
    const float scale = product ? product->field_scale() : 1.0f;
    launch(storage_point(), FlightSettings::read("root/common/gether_product_effect"), true, std::move(animation),
           scale);
}

void GatherProductEffectController::update(float dt) {
    if (is_finished()) return;
    if (!render()) return finish();
    speed_ += 0.5f * accel_ * dt * dt;
    step(dt, speed_ * dt);
}

}  // namespace kolta::verdane
