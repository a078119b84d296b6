#include "verdane/bouquets/decoration.h"

#include <algorithm>

#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/conditions.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"
#include "verdane/shop/decoration_shop_item.h"
#include "verdane/shop/shop_item_registry.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace {

bool has_common_database() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

template <typename T, typename F>
properties::UpdaterPtr on_change(F&& f) {
    return properties::make_property_value_updater<T>(std::forward<F>(f));
}

}  // namespace

const std::vector<std::string>& Decoration::bonus_kinds() {
    static const std::vector<std::string> kinds{"hungry_multipler",     "life_veg_per_add",
                                                "veg_produce_per_add",  "veg_upgrade_speed_per_add",
                                                "bug_speed_per_take",   "helper_speed_per_add",
                                                "helper_sp_attack_per_add"};
    return kinds;
}

Decoration::Decoration() = default;

Decoration::Decoration(const std::string& path, const std::string& location, Game* game)
    : location_(location), path_(path), game_(game) {
    if (has_common_database()) holder_ = std::make_shared<fw::FwPropertyHolder>(path_, fw::common_property_manager_id);
    init_properties();
}

Decoration::Decoration(const std::string& name, int max_level) : name_(name), can_draw_(true), max_level_(max_level) {
    for (int i = 0; i <= max_level; ++i) levels_[i] = std::make_shared<LevelData>();
}

Decoration::~Decoration() {
    erase_registry_entry();
    // The holders' updaters point at this decoration.
    levels_.clear();
    holder_.reset();
}

void Decoration::erase_registry_entry() {
    const auto registered = registered_.lock();
    if (!registered || name_.empty() || !game_) return;
    game_->shop_items().erase(name_, registered.get());
    registered_.reset();
}

void Decoration::bind_game(Game* game) {
    game_ = game;
    if (!holder_ && has_common_database() && !path_.empty())
        holder_ = std::make_shared<fw::FwPropertyHolder>(path_, fw::common_property_manager_id);
    // A configured decoration read its keys when it was made.
    if (!initialised_) init_properties();
    level_ = std::clamp(level_, 0, std::max(max_level_, 0));
}

void Decoration::init_properties() {
    ProfileBlock scope("Decoration::init_properties");
    if (!holder_) return;
    initialised_ = true;
    holder_->int_value("max_level", 0, on_change<int>([this](int m) { set_max_level(m); }));
    holder_->value("name", "", on_change<std::string>([this](const std::string& s) { set_name(s); }));
    position_ = holder_->point_value("position", {0, 0}, on_change<PointI>([this](PointI p) { position_ = p; }));
    dimensions_ =
        holder_->dimensions_value("dimensions", {0, 0}, on_change<SizeI>([this](SizeI d) { dimensions_ = d; }));
    can_draw_ = holder_->bool_value("can_draw", true, on_change<bool>([this](bool b) { can_draw_ = b; }));
    own_name_ = holder_->bool_value("own_name", false, on_change<bool>([this](bool b) { own_name_ = b; }));
    own_desc_ = holder_->bool_value("own_desc", false, on_change<bool>([this](bool b) { own_desc_ = b; }));
    system_ = holder_->bool_value("system", false, on_change<bool>([this](bool b) { system_ = b; }));
    // In design mode the property window shows the description of the level on offer and
    // edits it in the skin; the key itself is never saved.
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        selecters->set(path_, "text_key", fw::SkinTextPropertyValueSelecter::create({}));
        const int key = own_desc_ ? level_ + 1 : 1;
        holder_->value("text_key", "root/decorations/" + name_ + "_" + std::to_string(key) + "/@desc");
        if (properties::Properties* set = holder_->properties())
            if (properties::Property* text_key = set->own_property("text_key")) text_key->set_transient(true);
    }
}

void Decoration::set_max_level(int max_level) {
    max_level_ = max_level;
    if (max_level < 0) return;
    for (int i = 0; i <= max_level; ++i) load_level(i);
}

void Decoration::load_level(int i) {
    auto data = std::make_shared<LevelData>();
    levels_[i] = data;
    const std::string path = path_ + "/levels/level_" + std::to_string(i);
    data->holder = std::make_shared<ChangeCapacityRectanglePropertyHolder>(path, location_, fw::common_property_manager_id);
    auto& h = *data->holder;
    std::weak_ptr<LevelData> weak = data;
    data->position = h.point_value("position", position_, on_change<PointI>([weak](PointI p) {
                                       if (auto d = weak.lock()) d->position = p;
                                   }));
    data->dimensions = h.dimensions_value("dimensions", {0, 0}, on_change<SizeI>([weak](SizeI v) {
                                              if (auto d = weak.lock()) d->dimensions = v;
                                          }));
    h.int_value("bonus_count", 0, on_change<int>([this, i](int n) { set_level_bonus_count(i, n); }));
    h.int_value("condition_count", 0, on_change<int>([this, i](int n) { set_level_condition_count(i, n); }));
    data->price = h.int_value("price", 1, on_change<int>([weak](int v) {
                                  if (auto d = weak.lock()) d->price = v;
                              }));
    data->draw_priority_add = h.int_value("draw_priority_add", 0, on_change<int>([weak](int v) {
                                              if (auto d = weak.lock()) d->draw_priority_add = v;
                                          }));
    data->quality = h.int_value("quality", 0, on_change<int>([weak](int v) {
                                    if (auto d = weak.lock()) d->quality = v;
                                }));
    data->need_update = h.bool_value("need_update", true, on_change<bool>([weak](bool v) {
                                         if (auto d = weak.lock()) d->need_update = v;
                                     }));
    h.int_value("height", 100, on_change<int>([this, i](int v) { set_level_height(i, v); }));
}

void Decoration::set_level_height(int level, int height) {
    const auto data = level_data(level);
    if (!data) return;
    if (height > 0) {
        data->height = static_cast<float>(height);
        return;
    }
    // Measured from the animation of the current level.
    const auto render = animation_render();
    if (!render || !render->has_animation()) return;
    const auto box = render->animation()->dimensions(0.0f);
    const float measured = box.bottom - box.top;
    if (data->holder && data->holder->properties()) {
        if (properties::Property* key = data->holder->properties()->property("height"))
            key->set_value(std::to_string(static_cast<int>(measured + 0.5f)));
    }
    data->height = measured + 0.5f;
}

void Decoration::set_level_bonus_count(int level, int count) {
    const auto data = level_data(level);
    if (!data) return;
    data->bonuses.clear();
    if (count <= 0) return;
    data->bonuses.reserve(static_cast<std::size_t>(count));
    const std::string base = path_ + "/levels/level_" + std::to_string(level) + "/bonus.";
    for (int n = 1; n <= count; ++n) {
        Bonus bonus;
        bonus.holder = std::make_shared<fw::FwPropertyHolder>(base + format_index(n), fw::common_property_manager_id);
        bonus.name = bonus.holder->value("name", "");
        bonus.bonus_value = bonus.holder->float_value("bonus_value", 0.0f);
        data->bonuses.push_back(std::move(bonus));
    }
}

void Decoration::set_level_condition_count(int level, int count) {
    const auto data = level_data(level);
    if (!data) return;
    data->conditions.clear();
    if (count <= 0) return;
    const std::string base = path_ + "/levels/level_" + std::to_string(level) + "/conditions.";
    for (int n = 1; n <= count; ++n) data->conditions.push_back(base + format_index(n));
}

void Decoration::set_name(const std::string& name) {
    erase_registry_entry();
    name_ = name;
    shop_item_.reset();
    if (name_.empty()) return;
    shop_item_ = std::make_shared<DecorationShopItem>(this, game_, name_, location_);
    if (!game_) return;
    auto copy = shop_item_->clone();
    registered_ = copy;
    game_->shop_items().set(name_, std::move(copy));
}

void Decoration::register_shop_item() {
    if (name_.empty()) return;
    if (!shop_item_) shop_item_ = std::make_shared<DecorationShopItem>(this, game_, name_, location_);
    if (!game_) return;
    auto copy = shop_item_->clone();
    registered_ = copy;
    game_->shop_items().set(name_, std::move(copy));
}

std::shared_ptr<Decoration::LevelData> Decoration::level_data(int level) const {
    if (level > max_level_) return nullptr;
    const auto found = levels_.find(level);
    return found == levels_.end() ? nullptr : found->second;
}

bool Decoration::level_conditions_met(int level) const {
    const auto data = level_data(level);
    if (!data || data->conditions.empty()) return true;
    if (!game_) return false;
    for (const std::string& path : data->conditions) {
        // A condition node lists its tests under "conditions", their nodes beneath it.
        fw::FwPropertyHolder node(path, fw::common_property_manager_id);
        fw_game::NamedProperties record;
        record.parameters["conditions"] = node.value("conditions", "");
        record.parameters["conditions_prop_base"] = path;
        record.parameters["property_manager_id"] = fw::common_property_manager_id;
        if (!utils::try_condition(record, *game_)) return false;
    }
    return true;
}

void Decoration::set_bonuses(int level, const std::vector<std::pair<std::string, float>>& bonuses) {
    auto data = level_data(level);
    if (!data) return;
    data->bonuses.clear();
    for (const auto& [name, value] : bonuses) data->bonuses.push_back(Bonus{name, value, nullptr});
}

void Decoration::set_level(int level, Farm* farm) {
    level_ = level;
    render_.reset();
    render_path_.clear();
    add_level_bonuses(level, farm);
}

void Decoration::level_up() {
    // The animation of the level being left stays with the resource group.
    fw::App* app = fw::studio_app();
    if (resources::GroupResourceManager* manager = app ? app->group_resource_manager() : nullptr)
        manager->register_resource("a3d::animation", level_animation_path(level_), "");
    ++level_;
    render_.reset();
    render_path_.clear();
    if (game_) {
        game_->farm_parts().play_sound("data/sounds/decorations/" + location_ + "/on_buy_" + name_);
        add_level_bonuses(level_, game_->current_farm());
    }
}

void Decoration::add_level_bonuses(int level, Farm* farm) const {
    const auto data = level_data(level);
    if (!data || !farm) return;
    auto record = farm->bonuses();
    if (!record) return;
    for (const Bonus& bonus : data->bonuses)
        if (float* sum = record->field(bonus.name)) *sum += bonus.bonus_value;
}

void Decoration::add_bonus_percents(std::map<std::wstring, int>& percents, int level) const {
    const auto data = level_data(level);
    if (!data) return;
    const auto& kinds = bonus_kinds();
    for (const Bonus& bonus : data->bonuses) {
        if (std::find(kinds.begin(), kinds.end(), bonus.name) == kinds.end()) continue;
        const std::string key = "%" + bonus.name + "%";
        percents[std::wstring(key.begin(), key.end())] += static_cast<int>(bonus.bonus_value * 100.0f + 0.5f);
    }
}

void Decoration::write_level_animation_path(int level, std::string& out) const {
    out.assign("data/game/farms/a3d/");
    out += location_;
    out += "/decoration/";
    out += name_;
    out += '/';
    out += name_;
    out += '_';
    out += std::to_string(level);
    out += ".a3d";
}

std::string Decoration::level_animation_path(int level) const {
    std::string path;
    write_level_animation_path(level, path);
    return path;
}

std::shared_ptr<fw::a3d::AnimationRender> Decoration::level_animation_render(int level) {
    if (name_.empty()) {
        render_.reset();
        render_path_.clear();
        return nullptr;
    }
    std::string& path = path_buffer_;
    write_level_animation_path(level, path);
    if (!render_ || path != render_path_) {
        auto render = std::make_shared<fw::a3d::AnimationRender>();
        if (auto animation = shop_animation(path)) render->set_animation(std::move(animation));
        render_ = std::move(render);
        render_path_ = path;
    }
    return render_;
}

float Decoration::level_scale(int level) {
    if (levels_.empty()) return 1.0f;
    const auto data = level_data(level);
    if (!data) return 1.0f;
    auto found = boxes_.find(level);
    if (found == boxes_.end()) {
        const auto animation = shop_animation(level_animation_path(level));
        if (!animation) return 1.0f;
        found = boxes_.emplace(level, animation->dimensions(0.0f)).first;
    }
    const float height = found->second.bottom - found->second.top;
    // A flat animation is drawn at its own size.
    if (height <= 0.0f) return 1.0f;
    return data->height / height;
}

int Decoration::depth() const {
    const auto data = level_data(level_);
    return position_.y + dimensions_.height + (data ? data->draw_priority_add : 0);
}

void Decoration::update(float dt) {
    if (!can_draw_) return;
    const auto render = animation_render();
    const auto data = level_data(level_);
    if (render && data && data->need_update) render->update(dt);
    cache_depth();
}

void Decoration::draw1(Fw::Graphics& g) {
    ProfileBlock scope("Decoration::draw1();");
    if (!can_draw_ || !render_ || !render_->has_animation()) return;
    const auto data = level_data(level_);
    if (!data) return;
    render_->set_position(static_cast<float>(data->position.x), static_cast<float>(data->position.y));
    render_->set_scale(level_scale(level_));
    render_->render(g);
}

void Decoration::draw(Fw::Graphics& g, float alpha, int level, float zoom) {
    ProfileBlock scope("Decoration::draw();");
    if (!can_draw_) return;
    const auto data = level_data(level);
    if (!data) return;
    const auto render = level_animation_render(level);
    if (!render) return;
    const PointI p = data->position;
    const float h = level_scale(level);
    const Fw::Color remembered = render->get_color();
    Fw::Color working = remembered;
    working.mAlpha = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    render->set_scale(h);
    if (!render->has_animation()) return;
    render->set_position(static_cast<float>(p.x), static_cast<float>(p.y));
    const auto a = render->out_box();
    render->set_scale(h * zoom);
    const auto b = render->out_box();
    const int dx = static_cast<int>(((a.right - a.left) - (b.right - b.left)) + 0.5f);
    const int dy = static_cast<int>(((a.bottom - a.top) - (b.bottom - b.top)) + 0.5f);
    render->set_color(working);
    render->set_position(static_cast<float>(p.x + dx), static_cast<float>(p.y + dy));
    render->render(g);
    render->set_position(static_cast<float>(p.x), static_cast<float>(p.y));
    render->set_scale(h);
    render->set_color(remembered);
}

void Decoration::save(io::OStream& s) const {
    s << std::uint32_t(0) << std::int32_t(level_);
    io::write_string(s, location_);
    io::write_string(s, path_);
}

void Decoration::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t level = 0;
    std::string location;
    std::string path;
    s >> version >> level;
    io::read_string(s, location);
    io::read_string(s, path);
    if (!s.ok()) return;
    // The path and the location build property and file paths.
    if (!is_decoration_path(location, path)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    level_ = std::max(level, 0);
    location_ = location;
    path_ = path;
    if (has_common_database()) holder_ = std::make_shared<fw::FwPropertyHolder>(path_, fw::common_property_manager_id);
}

bool is_decoration_path(const std::string& location, const std::string& path) {
    if (location.empty() || location.find_first_of("/\\") != std::string::npos || location == "." ||
        location.find("..") != std::string::npos)
        return false;
    const std::string prefix = "root/locations/" + location + "/decorations/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    return path.find("..") == std::string::npos && path.find('\\') == std::string::npos;
}

}  // namespace kolta::verdane
