#include "fw_game/lw_engine/mini_games/find_differencies_mini_game_scene_object.h"

#include <algorithm>

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_text.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

bool in_scene(const logic::BaseScene& scene, const logic::BaseSceneObject* object) {
    for (const auto& held : scene.objects())
        if (held.get() == object) return true;
    return false;
}

}  // namespace

FindDifferenciesImageRenderable::FindDifferenciesImageRenderable(const std::string& game, const std::string& spot,
                                                                 std::string properties_path,
                                                                 const std::shared_ptr<SceneResourcesObject>& resources,
                                                                 int deep_level)
    : DelayLoadImageWithShadowRenderable(resources, deep_level),
      image_id_("mini_games/" + game + "/" + spot),
      shadow_id_("mini_games/" + game + "/shadows/" + spot + "_shadow"),
      properties_path_(std::move(properties_path)) {}

FindDifferenciesSpotSceneObject::FindDifferenciesSpotSceneObject() = default;

FindDifferenciesSpotSceneObject::FindDifferenciesSpotSceneObject(std::string name, std::string game_name)
    : name_(std::move(name)), game_name_(std::move(game_name)) {}

FindDifferenciesSpotSceneObject::~FindDifferenciesSpotSceneObject() {
    if (image_) image_->finish();
}

void FindDifferenciesSpotSceneObject::save(io::OStream& s) const {
    s << version;
    io::write_string(s, name_);
    io::write_string(s, game_name_);
    io::write_byte(s, diff_);
}

void FindDifferenciesSpotSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    std::string name, game;
    bool diff = false;
    io::read_string(s, name);
    io::read_string(s, game);
    io::read_byte(s, diff);
    if (!s.ok()) return;
    name_ = std::move(name);
    game_name_ = std::move(game);
    diff_ = diff;
}

void FindDifferenciesSpotSceneObject::activate() {
    BrevinorScene* scene = owning_scene(*this);
    if (!scene || !has_property_manager(scene->name())) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(mini_game_config_path(scene, game_name_) + "/objects/" + name_,
                                                     scene->name());
    deep_level_ = holder_->int_value("deep_level", 0);
    if (image_) image_->finish();
    image_ = std::make_shared<FindDifferenciesImageRenderable>(game_name_, name_, holder_->path(),
                                                               scene->scene_resources(), deep_level_);
    const std::weak_ptr<FindDifferenciesImageRenderable> weak = image_;
    holder_->point_value("position", {0, 0},
                         properties::make_property_value_updater<const math::Point2<int>&>(
                             [weak](const math::Point2<int>& at) {
                                 if (auto image = weak.lock()) image->set_position(at);
                             }));
}

void FindDifferenciesSpotSceneObject::deactivate() {
    if (image_) image_->finish();
    image_.reset();
    holder_.reset();
}

bool FindDifferenciesMiniGameControl::Board::contains(const math::Point2<int>& point) const {
    return point.x >= position.x && point.y >= position.y && point.x < position.x + dimensions.width &&
           point.y < position.y + dimensions.height;
}

FindDifferenciesMiniGameControl::FindDifferenciesMiniGameControl(FindDifferenciesMiniGameSceneObject& host)
    : host_(&host) {
    layers_.resize(2);
    set_position({0, 0});
    set_dimensions(window_area());
    const std::string path = host.config_path(), manager = host.manager_id();
    if (has_property_manager(manager)) {
        holder_ = std::make_shared<fw::PropertyControlHolder>(*this, path, math::Point2<int>{0, 0}, window_area(),
                                                              manager);
        bind_board(first_holder_, path + "/first_board", first_);
        bind_board(second_holder_, path + "/second_board", second_);
        offset_ = holder_->vector_value("second_cursor_offset", {0, 0}, properties::make_value_updater(&offset_));
    }
    for (const auto& spot : host.spots())
        if (spot->image()) layers_.add(spot->image(), 0);
    BrevinorScene* scene = host.owner();
    if (GameResources* resources = game_resources_of_game(scene ? scene->game() : nullptr))
        if (auto cursor = std::dynamic_pointer_cast<Fw::MemoryImage>(
                resources->get_image("cursors/find_differencies_second_cursor")))
            set_second_cursor(std::make_shared<ImageRenderable>(std::move(cursor), 0));
}

FindDifferenciesMiniGameControl::~FindDifferenciesMiniGameControl() { host_ = nullptr; }

void FindDifferenciesMiniGameControl::set_second_cursor(std::shared_ptr<ImageRenderable> cursor) {
    if (second_cursor_) second_cursor_->finish();
    second_cursor_ = std::move(cursor);
    if (!second_cursor_) return;
    second_cursor_->hide();
    layers_.add(second_cursor_, 1);
}

void FindDifferenciesMiniGameControl::bind_board(std::shared_ptr<fw::FwPropertyHolder>& holder,
                                                 const std::string& path, Board& board) {
    holder = std::make_shared<fw::FwPropertyHolder>(path, holder_->manager_id());
    board.position = holder->point_value("position", {0, 0}, properties::make_value_updater(&board.position));
    board.dimensions =
        holder->dimensions_value("dimensions", {0, 0}, properties::make_value_updater(&board.dimensions));
}

void FindDifferenciesMiniGameControl::update(float dt) { layers_.update(dt); }

fw::HandlingResult FindDifferenciesMiniGameControl::process_event(const fw::events::Event& event) {
    if (const auto* position = dynamic_cast<const fw::PositionEvent*>(&event)) {
        move_cursor(position->get_position(), event.processed_by() != nullptr);
    } else if (const auto* pressed = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        if (!event.processed_by()) press(pressed->get_position());
    }
    return true;
}

void FindDifferenciesMiniGameControl::move_cursor(const math::Point2<int>& point, bool covered) {
    const math::Point2<int> origin = get_absolute_position();
    cursor_ = {point.x - origin.x, point.y - origin.y};
    covered_ = covered;
}

std::string FindDifferenciesMiniGameControl::press(const math::Point2<int>& point) {
    if (!host_) return {};
    const math::Point2<int> origin = get_absolute_position();
    math::Point2<int> p{point.x - origin.x, point.y - origin.y};
    if (second_.contains(p)) p = {p.x - second_.position.x, p.y - second_.position.y};
    // A copy: finding a difference changes the host's list.
    const auto spots = host_->spots();
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
        const auto& spot = *it;
        const auto& renderable = spot->image();
        const auto& image = renderable ? renderable->image() : nullptr;
        if (!image) continue;
        const math::Point2<int> at = renderable->position();
        const int x = p.x - at.x, y = p.y - at.y;
        if (x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight()) continue;
        if ((image->GetBits()[size_t(y) * size_t(image->GetWidth()) + size_t(x)] >> 24) == 0) continue;
        if (!spot->is_difference()) return {};
        if (BrevinorScene* scene = host_->owner()) play_scene_sound("find_differencies", *scene, false);
        const std::string name = spot->name();
        host_->on_difference_found(name);
        return name;
    }
    return {};
}

void FindDifferenciesMiniGameControl::place_second_cursor() {
    if (!second_cursor_) return;
    const Board* source = nullptr;
    const Board* target = nullptr;
    if (first_.contains(cursor_)) {
        source = &first_;
        target = &second_;
    } else if (second_.contains(cursor_)) {
        source = &second_;
        target = &first_;
    }
    if (!source || covered_) {
        second_cursor_->hide();
        return;
    }
    second_cursor_->set_position(math::Point2<int>{target->position.x + cursor_.x - source->position.x + offset_.x,
                                                   target->position.y + cursor_.y - source->position.y + offset_.y});
    second_cursor_->set_visible(true);
}

void FindDifferenciesMiniGameControl::on_draw(Fw::Graphics* g) {
    place_second_cursor();
    if (g) layers_.draw(*g);
}

FindDifferenciesMiniGameSceneObject::FindDifferenciesMiniGameSceneObject() = default;

FindDifferenciesMiniGameSceneObject::FindDifferenciesMiniGameSceneObject(std::string name) : name_(std::move(name)) {}

FindDifferenciesMiniGameSceneObject::~FindDifferenciesMiniGameSceneObject() {
    if (control_) control_->release_host();
}

BrevinorScene* FindDifferenciesMiniGameSceneObject::owner() const { return owning_scene(*this); }

std::string FindDifferenciesMiniGameSceneObject::config_path() const { return mini_game_config_path(owner(), name_); }

std::string FindDifferenciesMiniGameSceneObject::manager_id() const { return scene_manager_id(owner()); }

void FindDifferenciesMiniGameSceneObject::save(io::OStream& s) const {
    s << version;
    io::write_string(s, name_);
    s << uint32_t(spots_.size());
    for (const auto& spot : spots_) s << spot;
    io::write_byte(s, completed_);
    s << total_ << found_;
}

void FindDifferenciesMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    std::string name;
    io::read_string(s, name);
    uint32_t count = 0;
    if (!s.ok() || !io::read_array_count(s, count, 4)) return;
    std::vector<std::shared_ptr<FindDifferenciesSpotSceneObject>> spots;
    for (uint32_t i = 0; i < count; ++i) {
        std::shared_ptr<FindDifferenciesSpotSceneObject> spot;
        s >> spot;
        if (!s.ok()) return;
        if (spot) spots.push_back(std::move(spot));
    }
    bool completed = false;
    uint32_t total = 0, found = 0;
    io::read_byte(s, completed);
    s >> total >> found;
    if (!s.ok()) return;
    if (found > total) {
        s.set_state(io::Stream::failbit);
        return;
    }
    name_ = std::move(name);
    spots_ = std::move(spots);
    completed_ = completed;
    total_ = total;
    found_ = found;
    restored_ = true;
}

void FindDifferenciesMiniGameSceneObject::on_attached() {
    BrevinorScene* scene = owner();
    if (!scene) return;
    if (!restored_) {
        build_spots();
        return;
    }
    // A game read from a save brings its spots; those not in the scene yet join it.
    for (const auto& spot : spots_)
        if (!in_scene(*scene, spot.get())) scene->add_object(spot);
}

void FindDifferenciesMiniGameSceneObject::build_spots() {
    found_ = total_ = 0;
    spots_.clear();
    BrevinorScene* scene = owner();
    SceneResourcesObject* resources = scene ? scene->scene_resources().get() : nullptr;
    if (!scene || !resources || !has_property_manager(scene->name())) return;
    LayerPositions layers;
    layers.load(scene_objects_path(scene->name(), "") + "/mini_games/" + name_, false);
    std::vector<ResourcesWalker::Entry> entries;
    resources->list(entries);
    const std::string prefix = "mini_games/" + name_ + "/";
    const std::string base = config_path();
    std::vector<std::shared_ptr<FindDifferenciesSpotSceneObject>> drawn, candidates;
    for (const auto& entry : entries) {
        if (entry.kind != ResourceKind::image) continue;
        if (entry.name.compare(0, prefix.size(), prefix) != 0 || entry.name.find("_shadow") != std::string::npos)
            continue;
        const std::string spot_name = entry.name.substr(prefix.size());
        NamedProperties layer("");
        layers.find(spot_name, layer);
        fw::FwPropertyHolder holder(base + "/objects/" + spot_name, scene->name());
        math::Point2<int> position{0, 0};
        layer.point("position", position);
        holder.point_value("position", position);
        std::string level_text = "0";
        layer.get_string("deep_level", level_text);
        const int level = holder.int_value("deep_level", std::atoi(level_text.c_str()));
        std::string shadow;
        if (layer.get_string("shadow_offset", shadow)) {
            std::vector<int> values;
            kolta::parse_int_list(shadow, values);
            if (values.size() == 2) holder.vector_value("shadow_offset", {values[0], values[1]});
        }
        auto spot = std::make_shared<FindDifferenciesSpotSceneObject>(spot_name, name_);
        spot->set_difference(holder.bool_value("diff", false));
        spot->set_deep_level(level);
        (spot->is_difference() ? candidates : drawn).push_back(spot);
    }
    fw::FwPropertyHolder config(base, scene->name());
    int count = config.int_value("diff_count", int(candidates.size()));
    if (count == 0) count = int(candidates.size());
    while (!candidates.empty() && count != 0) {
        const size_t at = size_t(unsigned(Fw::Rand())) % candidates.size();
        drawn.push_back(candidates[at]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(at));
        ++total_;
        --count;
    }
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });
    spots_ = std::move(drawn);
    for (const auto& spot : spots_) scene->add_object(spot);
}

void FindDifferenciesMiniGameSceneObject::activate() {
    if (control_) control_->release_host();
    control_.reset();
    control_made_ = false;
    completion_pending_ = completed_;
    BrevinorScene* scene = owner();
    if (!scene) return;
    if (has_property_manager(scene->name())) {
        actions_holder_ = std::make_shared<fw::FwPropertyHolder>(config_path() + "/actions", scene->name());
        const std::string path = actions_holder_->path(), manager = scene->name();
        actions_holder_->value("actions", "", properties::make_property_value_updater<const std::string&>(
                                                  [this, path, manager](const std::string& ids) {
                                                      completion_actions_ = enum_actions(ids, path, manager);
                                                  }));
    }
    lend_hints(scene, [this](const std::shared_ptr<RenderableSceneObject>&) { return show_hint(); }, &hint_price_);
    hold_scene_input(scene, input_locked_);
}

void FindDifferenciesMiniGameSceneObject::deactivate() {
    BrevinorScene* scene = owner();
    if (control_) {
        control_->release_host();
        control_->detach();
    }
    control_.reset();
    control_made_ = false;
    actions_holder_.reset();
    for (auto& [name, hint] : hints_)
        if (hint) hint->finish();
    hints_.clear();
    if (fade_in_) fade_in_->finish();
    fade_in_.reset();
    if (fade_out_) {
        // A fade-out cut short counts as ended: the completion actions run when the game is back.
        fade_out_->finish();
        fade_out_.reset();
        completion_pending_ = completed_;
    }
    take_back_hints(scene);
    release_scene_input(scene, input_locked_);
}

void FindDifferenciesMiniGameSceneObject::announce(const std::shared_ptr<BaseRenderable>& renderable, int control_layer,
                                                   int layer) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AddRenderableAction(renderable, control_layer, layer));
}

std::shared_ptr<AlphaFaderImageRenderable> FindDifferenciesMiniGameSceneObject::fade(float from, float to) {
    auto picture = fw::capture_control_memory_image(*control_);
    if (!picture) {
        picture = std::make_shared<Fw::MemoryImage>();
        picture->Create(1, 1);
        picture->GetBits()[0] = 0;
    }
    auto renderable = std::make_shared<AlphaFaderImageRenderable>(std::move(picture), 0, from, to, fade_seconds, true);
    renderable->set_position(control_->get_absolute_position());
    return renderable;
}

void FindDifferenciesMiniGameSceneObject::update(float dt) {
    BrevinorScene* scene = owner();
    if (!scene) return;
    if (!control_made_ && !completed_ && resources_idle()) {
        control_made_ = true;
        control_ = std::make_shared<FindDifferenciesMiniGameControl>(*this);
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(logic::AttachControlAction(control_.get(), 1, -1));
        if (!restored_) {
            control_->update(0);
            fade_in_ = fade(0.0f, 1.0f);
            control_->hide();
            const std::weak_ptr<FindDifferenciesMiniGameControl> shown = control_;
            fade_in_->set_on_finished([shown] {
                if (auto control = shown.lock()) control->set_visible(true);
            });
            announce(fade_in_, 0, 2);
        }
    }
    if (control_) control_->update(dt);
    if (fade_in_ && fade_in_->is_finished()) fade_in_.reset();
    if (fade_out_ && fade_out_->is_finished()) {
        fade_out_.reset();
        completion_pending_ = true;
    }
    for (auto it = hints_.begin(); it != hints_.end();)
        it = it->second && it->second->is_finished() ? hints_.erase(it) : std::next(it);
    if (!completed_ && found_ >= total_ && control_made_ && control_) {
        completed_ = true;
        fade_out_ = fade(1.0f, 0.0f);
        announce(fade_out_, 0, 2);
        control_->release_host();
        control_->detach();
        control_.reset();
    }
    if (completion_pending_) {
        completion_pending_ = false;
        if (!completion_actions_.empty()) dispatch_custom_actions(completion_actions_, *scene);
        for (const auto& spot : spots_) auto removed = scene->remove_object(spot.get());
        auto self = scene->remove_object(this);
    }
}

float FindDifferenciesMiniGameSceneObject::show_hint() {
    std::vector<std::shared_ptr<FindDifferenciesSpotSceneObject>> left;
    for (const auto& spot : spots_)
        if (spot->is_difference()) left.push_back(spot);
    if (left.empty()) return 0.0f;
    const auto& spot = left[size_t(unsigned(Fw::Rand())) % left.size()];
    if (auto old = hints_.find(spot->name()); old != hints_.end() && old->second) old->second->finish();
    auto hint = std::make_shared<HintRenderable>();
    math::Point2<int> target{0, 0};
    if (const auto& image = spot->image()) {
        target = image->position();
        if (const auto& picture = image->image())
            target = {target.x + picture->GetWidth() / 2, target.y + picture->GetHeight() / 2};
    }
    if (control_) target = {target.x + control_->get_absolute_position().x, target.y + control_->get_absolute_position().y};
    hint->set_position(target);
    BrevinorScene* scene = owner();
    if (GameResources* resources = game_resources_of_game(scene ? scene->game() : nullptr))
        hint->set_image(resources->get_image("game/hint"));
    hints_[spot->name()] = hint;
    announce(hint, 1, 0);
    return hint_price_;
}

void FindDifferenciesMiniGameSceneObject::on_difference_found(const std::string& spot_name) {
    const auto it = std::find_if(spots_.begin(), spots_.end(), [&](const auto& spot) { return spot->name() == spot_name; });
    if (it == spots_.end()) return;
    if (auto hint = hints_.find(spot_name); hint != hints_.end() && hint->second) hint->second->disappear();
    const auto spot = *it;
    spots_.erase(it);
    if (BrevinorScene* scene = owner()) {
        auto removed = scene->remove_object(spot.get());
        ++found_;
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(NameAction(item_by_name_change_title_action(), spot_name));
        return;
    }
    ++found_;
}

FindDifferenciesSceneObject::FindDifferenciesSceneObject() = default;

FindDifferenciesSceneObject::FindDifferenciesSceneObject(std::string name, int32_t deep_level)
    : ItemByNameSceneObject(std::move(name), deep_level) {}

FindDifferenciesSceneObject::~FindDifferenciesSceneObject() = default;

void FindDifferenciesSceneObject::save(io::OStream& s) const {
    s << record_version;
    ItemByNameSceneObject::save(s);
}

void FindDifferenciesSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, record_version)) return;
    ItemByNameSceneObject::load(s);
}

std::wstring FindDifferenciesSceneObject::title() const {
    const BrevinorScene* owner = brevinor_scene();
    const std::string key = object_names_key(owner ? owner->name() : std::string(), sub_scene(), name());
    fw::Skin* texts = fw::skin();
    if (!texts) return kolta::to_wstring(key);
    kolta::TextParams params;
    if (owner) {
        for (const auto& object : owner->objects()) {
            const auto game = std::dynamic_pointer_cast<FindDifferenciesMiniGameSceneObject>(object);
            if (!game || game->name() != group()) continue;
            params.set(L"%found%", game->found_differences());
            params.set(L"%total%", game->total_differences());
            break;
        }
    }
    return texts->get_text_replaced(key, params);
}

}  // namespace kolta::fw_game::lw_engine
