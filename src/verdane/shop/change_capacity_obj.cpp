#include "verdane/shop/change_capacity_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/obstacle.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace {

bool has_common_properties() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

std::shared_ptr<fw::a3d::AnimationRender> render_of(const std::string& path) {
    auto animation = shop_animation(path);
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

// drawn: the animation's box where the render draws it (a layer hung on another one's node
// stands where that node puts it); else its own box.
void extend(math::Box2<float>& box, const std::shared_ptr<fw::a3d::AnimationRender>& render, bool drawn = false) {
    if (!render || !render->animation()) return;
    const math::Box2<float> d = render->animation()->dimensions(0.0f);
    math::Box2<float> b = d;
    if (drawn) {
        const auto m = render->get_transformation();
        bool first = true;
        for (const auto& corner : {m.transform_point({d.left, d.top, 0}), m.transform_point({d.left, d.bottom, 0}),
                                   m.transform_point({d.right, d.top, 0}), m.transform_point({d.right, d.bottom, 0})}) {
            b.left = first ? corner.x : std::min(b.left, corner.x);
            b.top = first ? corner.y : std::min(b.top, corner.y);
            b.right = first ? corner.x : std::max(b.right, corner.x);
            b.bottom = first ? corner.y : std::max(b.bottom, corner.y);
            first = false;
        }
    }
    if (box.empty) {
        box = b;
        box.empty = false;
        return;
    }
    box.left = std::min(box.left, b.left);
    box.top = std::min(box.top, b.top);
    box.right = std::max(box.right, b.right);
    box.bottom = std::max(box.bottom, b.bottom);
}

bool in_box(const PointI& p, const PointI& at, int width, int height) {
    return at.x <= p.x && p.x < at.x + width && at.y <= p.y && p.y < at.y + height;
}

}  // namespace

bool ChangeCapacityObj::in_level_box(const PointI& p, const LevelData& at, const LevelData& box) {
    // The box as drawn: a building standing on its position reaches above and beside it.
    return in_box(p, {at.position.x + box.hit_left, at.position.y + box.hit_top}, box.hit_width, box.hit_height);
}

ChangeCapacityObj::ChangeCapacityObj(Farm* farm, const std::string& name) : farm_(farm), name_(name) {}

ChangeCapacityObj::~ChangeCapacityObj() {
    // The rectangle holders' updaters point at this building: they go first.
    for (auto& [k, data] : levels_)
        if (data) data->holder.reset();
}

Game* ChangeCapacityObj::game() const { return farm_ ? farm_->game() : nullptr; }

std::string ChangeCapacityObj::levels_path() const {
    const std::string location = farm_ ? farm_->location() : std::string();
    return "root/locations/" + location + "/farm/change_capacity/" + name_ + "/levels";
}

std::string ChangeCapacityObj::level_path(int level) const {
    return levels_path() + "/level_" + std::to_string(level);
}

std::string ChangeCapacityObj::animation_path(int level, const std::string& suffix) const {
    const std::string location = farm_ ? farm_->location() : std::string();
    return "data/game/farms/changecapacity/" + location + "/" + name_ + "/" + name_ + "_" + std::to_string(level) +
           suffix + ".a3d";
}

bool ChangeCapacityObj::level_map_empty() const {
    ProfileBlock scope("ChangeCapacityObj::level_map_empty()");
    return levels_.empty();
}

std::shared_ptr<ChangeCapacityObj::LevelData> ChangeCapacityObj::level_data(int level) const {
    if (levels_.empty()) return nullptr;
    const auto found = levels_.find(level);
    return found == levels_.end() ? nullptr : found->second;
}

int ChangeCapacityObj::depth_key() const {
    const auto data = level_data(level_);
    return data ? data->position.y : 0;
}

const ChangeCapacityObj::LevelRenders& ChangeCapacityObj::level_renders(int level) {
    LevelRenders& renders = renders_[level];
    if (renders.main || name_.empty()) return renders;
    renders.main = render_of(animation_path(level, ""));
    auto background = shop_animation(animation_path(level, "_bg"));
    auto foreground = shop_animation(animation_path(level, "_fg"));
    auto particles = shop_animation(animation_path(level, "_pa"));
    // Without a main animation the other layers have nothing to hang on: they are dropped.
    if (!renders.main || !background || !foreground || !particles) return renders;
    renders.background = std::make_shared<fw::a3d::AnimationRender>();
    renders.background->set_animation(background);
    renders.foreground = std::make_shared<fw::a3d::AnimationRender>();
    renders.foreground->set_animation(foreground);
    renders.particles = std::make_shared<fw::a3d::AnimationRender>();
    renders.particles->set_animation(particles);
    const float t = random_between(0.0f, background->play_time());
    renders.background->set_time(t);
    renders.foreground->set_time(t);
    renders.particles->set_time(t);
    renders.foreground->set_parent(renders.background.get(), "fn");
    renders.main->set_parent(renders.background.get(), "pn");
    renders.particles->set_parent(renders.main.get(), "pan");
    return renders;
}

void ChangeCapacityObj::release_level_renders(int level) {
    renders_.erase(level);
    fw::App* app = fw::studio_app();
    if (resources::GroupResourceManager* manager = app ? app->group_resource_manager() : nullptr) {
        for (const char* suffix : {"", "_bg", "_fg", "_pa"})
            manager->register_resource("a3d::animation", animation_path(level, suffix), "");
    }
}

void ChangeCapacityObj::measure_level(int level, LevelData& data) {
    math::Box2<float> box;
    math::Box2<float> drawn;
    // Level 0 is the building not bought yet: nothing of it is drawn, so it has no
    // animations to measure or to ask for.
    if (level > 0) {
        const LevelRenders& renders = level_renders(level);
        const auto measure = [&](math::Box2<float>& into, bool as_drawn) {
            if (renders.background) {
                extend(into, renders.background, as_drawn);
                extend(into, renders.foreground, as_drawn);
                extend(into, renders.main, as_drawn);
                extend(into, renders.particles, as_drawn);
            } else if (renders.main) {
                extend(into, renders.main, as_drawn);
            }
        };
        measure(box, false);
        // The drawn box takes the clicks: measured at the level's position, unscaled, the
        // root layer and the main one hung on it at the origin, as the draw puts them.
        struct Kept {
            std::shared_ptr<fw::a3d::AnimationRender> render;
            math::Vector2<float> position;
            float scale;
        };
        std::vector<Kept> kept;
        for (const auto& render : {renders.background, renders.main})
            if (render) {
                kept.push_back({render, render->get_position(), render->get_scale()});
                render->set_position(0.0f, 0.0f);
                render->set_scale(1.0f);
            }
        measure(drawn, true);
        for (const Kept& k : kept) {
            k.render->set_position(k.position);
            k.render->set_scale(k.scale);
        }
    }
    if (drawn.empty) {
        data.hit_left = data.hit_top = data.hit_width = data.hit_height = 0;
    } else {
        data.hit_left = static_cast<int>(std::floor(drawn.left + 0.5f));
        data.hit_top = static_cast<int>(std::floor(drawn.top + 0.5f));
        data.hit_width = static_cast<int>(drawn.right - drawn.left + 0.5f);
        data.hit_height = static_cast<int>(drawn.bottom - drawn.top + 0.5f);
    }
    auto* holder = data.holder.get();
    if (box.empty) {
        data.box_width = 0;
        data.box_height = 0;
        if (holder) data.height = holder->float_value("height", 250.0f, properties::make_value_updater(&data.height));
        return;
    }
    data.box_width = static_cast<int>(box.right - box.left + 0.5f);
    data.box_height = static_cast<int>(box.bottom - box.top + 0.5f);
    if (holder) {
        data.height = holder->float_value("height", static_cast<float>(data.box_height),
                                          properties::make_value_updater(&data.height));
    } else {
        data.height = static_cast<float>(data.box_height);
    }
    const float s = level_scale(level);
    const SizeI scaled{static_cast<int>(s * data.box_width + 0.5f), static_cast<int>(s * data.box_height + 0.5f)};
    if (holder) {
        holder->set_dimensions(scaled);
        // The property may have held the value already, so that no updater ran.
        data.dimensions = scaled;
    } else {
        data.dimensions = scaled;
    }
}

void ChangeCapacityObj::load_levels() {
    if (level_ > 0) level_renders(level_);
    if (has_common_properties()) {
        fw::FwPropertyHolder levels(levels_path(), fw::common_property_manager_id);
        levels_count_ = std::max(0, levels.int_value("count", 0));
        all_in_one_ = levels.bool_value("all_in_one", false);
        own_desc_ = levels.bool_value("own_desc", false);
        own_name_ = levels.bool_value("own_name", false);
    } else {
        levels_count_ = 0;
    }
    if (clamp_level_) {
        clamp_level_ = false;
        level_ = std::clamp(level_, 0, levels_count_);
    }
    if (0 <= level_ && level_ <= levels_count_ && has_common_properties()) {
        next_level_holder_ =
            std::make_unique<fw::FwPropertyHolder>(level_path(level_ + 1), fw::common_property_manager_id);
        next_level_holder_->point_value("position", {0, 0});
        next_level_holder_->dimensions_value("dimensions", {0, 0});
    }
    if (levels_count_ > 0) {
        for (int k = 0; k <= levels_count_; ++k) {
            auto& slot = levels_[k];
            if (slot) slot->holder.reset();
            slot = std::make_shared<LevelData>();
            LevelData& data = *slot;
            data.sort_index = k;
            const std::string location = farm_ ? farm_->location() : std::string();
            data.holder = std::make_shared<ChangeCapacityRectanglePropertyHolder>(level_path(k), location,
                                                                                  fw::common_property_manager_id);
            auto* holder = data.holder.get();
            data.position = holder->point_value(
                "position", {0, 0},
                properties::make_property_value_updater<PointI>([this, k](const PointI& p) { set_level_position(k, p); }));
            data.dimensions = holder->dimensions_value(
                "dimensions", {0, 0},
                properties::make_property_value_updater<SizeI>([this, k](const SizeI& d) { set_level_dimensions(k, d); }));
            data.max_capacity = holder->int_value("max_capacity", 1, properties::make_value_updater(&data.max_capacity));
            data.sort_index = holder->int_value("sort_index", k, properties::make_value_updater(&data.sort_index));
            data.quality = holder->int_value("quality", 0, properties::make_value_updater(&data.quality));
            data.price = holder->int_value("price", 0, properties::make_value_updater(&data.price));
            measure_level(k, data);
        }
    } else {
        for (auto& [k, data] : levels_)
            if (data) data->holder.reset();
        levels_.clear();
    }
    // Levels beyond a smaller count are dropped with their obstacles.
    for (auto it = levels_.begin(); it != levels_.end();) {
        if (it->first > levels_count_) {
            if (it->second) it->second->holder.reset();
            it = levels_.erase(it);
        } else {
            ++it;
        }
    }
    if (level_ > 0 && !levels_.empty()) {
        if (auto data = level_data(level_)) {
            data->obstacle =
                std::make_shared<Obstacle>(data->position, data->dimensions, name_ + "_" + std::to_string(level_), "");
            if (farm_) farm_->way_map().add_obstacle(data->obstacle);
        }
    }
    if (all_in_one_)
        for (int i = 1; i < level_; ++i) release_level_renders(i);
    loaded_ = true;
    on_levels_loaded();
}

void ChangeCapacityObj::set_level_data(int level, const LevelData& data) {
    if (level < 0) return;
    levels_[level] = std::make_shared<LevelData>(data);
    levels_count_ = std::max(levels_count_, level);
    for (int k = 0; k < level; ++k)
        if (!levels_[k]) levels_[k] = std::make_shared<LevelData>();
    loaded_ = true;
}

void ChangeCapacityObj::ensure_levels() const {
    if (!loaded_) const_cast<ChangeCapacityObj*>(this)->load_levels();
}

void ChangeCapacityObj::reload_levels() {
    load_levels();
    on_levels_reloaded();
}

void ChangeCapacityObj::set_level_position(int level, const PointI& p) {
    if (all_in_one_) {
        for (auto& [k, data] : levels_) {
            if (!data) continue;
            data->position = p;
            if (data->holder && k != level) data->holder->set_position(p);
        }
    }
    const auto data = level_data(level);
    if (!data) return;
    data->position = p;
    if (data->obstacle) data->obstacle->set_position(p);
}

void ChangeCapacityObj::set_level_dimensions(int level, const SizeI& d) {
    const auto data = level_data(level);
    if (!data) return;
    data->dimensions = d;
    if (data->obstacle) data->obstacle->set_dimensions(d);
}

float ChangeCapacityObj::fill_ratio(int level) const {
    const auto data = level_data(level);
    // A level without capacity shows empty.
    if (!data || data->max_capacity == 0) return 0.0f;
    return static_cast<float>(data->amount) / static_cast<float>(data->max_capacity);
}

float ChangeCapacityObj::level_scale(int level) const {
    const auto data = level_data(level);
    if (!data || data->box_height == 0) return 1.0f;
    const float scale = data->height / static_cast<float>(data->box_height);
    return scale > 0.0f ? scale : 1.0f;
}

int ChangeCapacityObj::quality() const {
    if (levels_count_ == 0) return 0;
    if (all_in_one_) {
        const auto data = level_data(level_);
        return data ? data->quality : 0;
    }
    int sum = 0;
    for (int i = 1; i <= level_; ++i)
        if (const auto data = level_data(i)) sum += data->quality;
    return sum;
}

PointI ChangeCapacityObj::center() const {
    const auto data = level_data(level_);
    if (!data) return {0, 0};
    return {data->position.x + data->dimensions.width / 2, data->position.y + data->dimensions.height / 2};
}

int ChangeCapacityObj::next_level_price() const {
    if (level_ + 1 > levels_count_ || levels_.empty()) return 0;
    const auto data = level_data(level_ + 1);
    if (!data) return 0;
    const Game* g = game();
    const float skill = g ? g->skill("buy_goods") : 1.0f;
    const float product = static_cast<float>(data->price) * skill * current_difficult().buy_price();
    return static_cast<int>(product + 0.5f);
}

void ChangeCapacityObj::buy_next_level() {
    if (level_ < levels_count_) ++level_;
    if (Game* g = game()) {
        const std::string location = farm_ ? farm_->location() : std::string();
        g->farm_parts().play_sound("data/sounds/change_capacity/" + location + "/buy_" + name_);
    }
    load_levels();
}

void ChangeCapacityObj::offer_next_level() {
    Game* g = game();
    if (!g || !can_upgrade()) return;
    const std::string offer = name_ + "_" + std::to_string(level_ + 1);
    if (!g->have_mark(offer)) g->set_mark(offer);
}

void ChangeCapacityObj::update(float dt) {
    cache_depth();
    if (!all_in_one_) {
        for (int i = 1; i <= level_; ++i) {
            const auto found = renders_.find(i);
            if (found == renders_.end() || !found->second.background) continue;
            found->second.background->update(dt);
            if (found->second.particles) found->second.particles->update(dt);
            if (found->second.foreground) found->second.foreground->update(dt);
        }
    }
    run_own_update(dt);
}

void ChangeCapacityObj::draw_level(int level, Fw::Graphics& g) {
    const auto data = level_data(level);
    const LevelRenders& renders = level_renders(level);
    if (!data || !renders.main) return;
    const float scale = level_scale(level);
    if (renders.background) {
        renders.foreground->set_parent(renders.background.get(), "fn");
        renders.main->set_parent(renders.background.get(), "pn");
        renders.particles->set_parent(renders.main.get(), "pan");
        renders.background->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        renders.background->set_scale(scale);
        renders.background->render(g);
        for (const auto& render : {renders.main, renders.particles, renders.foreground}) {
            render->set_position(0.0f, 0.0f);
            render->render(g);
        }
    } else {
        renders.main->set_scale(scale);
        renders.main->render(g);
    }
}

void ChangeCapacityObj::draw(Fw::Graphics& g) {
    if (!loaded_) load_levels();
    if (all_in_one_) {
        if (level_ <= 0) return;
        const auto data = level_data(level_);
        const LevelRenders& renders = level_renders(level_);
        if (!data || !renders.main) return;
        renders.main->set_time(renders.main->play_time() * fill_ratio(level_));
        renders.main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        renders.main->set_scale(level_scale(level_));
        renders.main->render(g);
        return;
    }
    std::vector<std::pair<int, int>> order;  // (sort index, level)
    for (int i = 1; i <= level_; ++i) {
        const auto data = level_data(i);
        const LevelRenders& renders = level_renders(i);
        if (!data || !renders.main) continue;
        renders.main->set_time(renders.main->play_time() * fill_ratio(i));
        renders.main->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
        order.emplace_back(data->sort_index, i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [sort_index, level] : order) draw_level(level, g);
}

bool ChangeCapacityObj::inside(const PointI& p) const {
    auto* self = const_cast<ChangeCapacityObj*>(this);
    const int first = all_in_one_ ? level_ : 1;
    for (int i = std::max(first, 1); i <= level_; ++i) {
        const auto data = level_data(i);
        if (!data || !self->level_renders(i).main) continue;
        if (!in_level_box(p, *data, *data)) continue;
        selected_level_ = i;
        if (!hovered_) {
            hovered_ = true;
            self->on_hover_begin();
        }
        return true;
    }
    if (hovered_) {
        hovered_ = false;
        self->on_hover_end();
    }
    return false;
}

void ChangeCapacityObj::save(io::OStream& s) const {
    s << std::uint32_t(1) << std::int32_t(level_);
    io::write_string(s, name_);
    s << std::int32_t(selected_level_);
}

void ChangeCapacityObj::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t level = 0;
    std::int32_t selected = 0;
    std::string name;
    s >> version >> level;
    io::read_string(s, name);
    s >> selected;
    if (!s.ok()) return;
    if (name != name_) {
        s.set_state(io::Stream::failbit);
        return;
    }
    level_ = std::max(0, static_cast<int>(level));
    selected_level_ = selected;
    // The count is known once the levels load; the level is kept within it then.
    clamp_level_ = true;
    if (loaded_) level_ = std::min(level_, levels_count_);
}

io::OStream& operator<<(io::OStream& s, const ChangeCapacityObj& building) {
    building.save(s);
    return s;
}

io::IStream& operator>>(io::IStream& s, ChangeCapacityObj& building) {
    building.load(s);
    return s;
}

}  // namespace kolta::verdane
