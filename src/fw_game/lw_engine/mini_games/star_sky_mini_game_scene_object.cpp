#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"

#include <stdexcept>

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/controls/star_sky_renderables.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_control.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/named_properties.h"
#include "fw_game/resources_walker.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_text.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// A string is at least its u32 length.
constexpr uint64_t min_string_bytes = 4;

[[noreturn]] void out_of_range() { throw std::out_of_range("invalid vector<T> subscript"); }

}  // namespace

// ---- StarSkyConstellation ----

const std::string& StarSkyConstellation::star(size_t index) const {
    if (index >= stars_.size()) out_of_range();
    return stars_[index];
}

bool StarSkyConstellation::adjacent(const std::string& a, const std::string& b) const {
    for (size_t i = 0; i + 1 < stars_.size(); ++i)
        if ((stars_[i] == a && stars_[i + 1] == b) || (stars_[i] == b && stars_[i + 1] == a)) return true;
    return false;
}

bool StarSkyConstellation::is_connected(const std::string& a, const std::string& b) const {
    const auto found = connections_.find(a);
    return found != connections_.end() && found->second.count(b) != 0;
}

bool StarSkyConstellation::connect(const std::string& a, const std::string& b) {
    if (is_connected(a, b) || !adjacent(a, b)) return false;
    connections_[a].insert(b);
    connections_[b].insert(a);
    return true;
}

bool StarSkyConstellation::connected_to(const std::string& a, std::set<std::string>& out) const {
    const auto found = connections_.find(a);
    if (found == connections_.end()) return false;
    out = found->second;
    return true;
}

bool StarSkyConstellation::is_complete() const {
    for (size_t i = 0; i + 1 < stars_.size(); ++i)
        if (!is_connected(stars_[i], stars_[i + 1])) return false;
    return true;
}

void StarSkyConstellation::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, name_);
    s << uint32_t(stars_.size());
    for (const auto& star : stars_) io::write_string(s, star);
    s << uint32_t(connections_.size());
    for (const auto& [star, linked] : connections_) {
        io::write_string(s, star);
        s << uint32_t(linked.size());
        for (const auto& other : linked) io::write_string(s, other);
    }
}

void StarSkyConstellation::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    StarSkyConstellation read;
    io::read_string(s, read.name_);
    uint32_t count = 0;
    if (!io::read_array_count(s, count, min_string_bytes)) return;
    read.stars_.reserve(count);
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string star;
        io::read_string(s, star);
        read.stars_.push_back(std::move(star));
    }
    // An entry is at least its name and its set's count.
    if (!io::read_array_count(s, count, min_string_bytes + 4)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string star;
        io::read_string(s, star);
        uint32_t linked = 0;
        if (!io::read_array_count(s, linked, min_string_bytes)) return;
        std::set<std::string>& set = read.connections_[star];
        for (uint32_t k = 0; k < linked && s.ok(); ++k) {
            std::string other;
            io::read_string(s, other);
            set.insert(std::move(other));
        }
    }
    if (s.ok()) *this = std::move(read);
}

// ---- StarSkyMiniGameSceneObject ----

StarSkyMiniGameSceneObject::StarSkyMiniGameSceneObject() = default;

StarSkyMiniGameSceneObject::StarSkyMiniGameSceneObject(std::string name) : name_(std::move(name)) {}

StarSkyMiniGameSceneObject::~StarSkyMiniGameSceneObject() {
    if (control_) control_->release_host();
}

BrevinorScene* StarSkyMiniGameSceneObject::owner() const { return owning_scene(*this); }

std::string StarSkyMiniGameSceneObject::config_path() const { return mini_game_config_path(owner(), name_); }

std::string StarSkyMiniGameSceneObject::manager_id() const { return scene_manager_id(owner()); }

const std::shared_ptr<StarSkyStar>& StarSkyMiniGameSceneObject::star(size_t index) const {
    if (index >= stars_.size()) out_of_range();
    return stars_[index].star;
}

const std::shared_ptr<fw::FwPropertyHolder>& StarSkyMiniGameSceneObject::star_holder(size_t index) const {
    if (index >= stars_.size()) out_of_range();
    return stars_[index].holder;
}

std::shared_ptr<StarSkyStar> StarSkyMiniGameSceneObject::find_star(const std::string& name) const {
    for (const auto& data : stars_)
        if (data.star->name() == name) return data.star;
    return nullptr;
}

StarSkyConstellation& StarSkyMiniGameSceneObject::constellation(size_t index) {
    if (index >= constellations_.size()) out_of_range();
    return constellations_[index];
}

const StarSkyConstellation& StarSkyMiniGameSceneObject::constellation(size_t index) const {
    if (index >= constellations_.size()) out_of_range();
    return constellations_[index];
}

bool StarSkyMiniGameSceneObject::is_complete() const {
    for (const auto& c : constellations_)
        if (!c.is_complete()) return false;
    return true;
}

void StarSkyMiniGameSceneObject::save(io::OStream& s) const {
    s << version;
    io::write_string(s, name_);
    s << uint32_t(constellations_.size());
    for (const auto& c : constellations_) c.save(s);
    io::write_byte(s, finished_ || fade_out_ != nullptr);
}

void StarSkyMiniGameSceneObject::load(io::IStream& s) {
    uint32_t read_version = 0;
    s >> read_version;
    std::string name;
    io::read_string(s, name);
    uint32_t count = 0;
    // A constellation is at least its version, name and two counts.
    if (!io::read_array_count(s, count, 4 + min_string_bytes + 4 + 4)) return;
    std::vector<StarSkyConstellation> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        StarSkyConstellation c;
        c.load(s);
        read.push_back(std::move(c));
    }
    bool finished = false;
    io::read_byte(s, finished);
    if (!s.ok()) return;
    name_ = std::move(name);
    constellations_ = std::move(read);
    finished_ = finished;
    loaded_ = true;
}

bool StarSkyMiniGameSceneObject::is_safe_star_folder(const std::string& folder) {
    if (folder.empty()) return true;
    if (folder[0] == '/' || folder[0] == '\\' || (folder.size() > 1 && folder[1] == ':')) return false;
    size_t start = 0;
    while (start <= folder.size()) {
        const size_t end = folder.find_first_of("/\\", start);
        const std::string part = folder.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

void StarSkyMiniGameSceneObject::load_stars() {
    stars_.clear();
    BrevinorScene* scene = owner();
    if (!scene || !has_property_manager(scene->name())) return;
    const std::string base = config_path();
    stars_holder_ = std::make_shared<fw::FwPropertyHolder>(base + "/stars", scene->name());
    const std::string folder = stars_holder_->value("folder", "");
    if (folder.empty()) return;
    if (!is_safe_star_folder(folder)) {
        kolta::channels::error().stream() << "star sky \"" << name_ << "\": refused star folder \"" << folder
                                          << "\"\n";
        return;
    }
    const std::string root = scene_objects_path(scene->name(), "") + "/" + folder;
    LayerPositions layers;
    layers.load(root, true);
    ResourcesWalker walker(root);
    walker.walk("", ".xml", "*");
    std::map<std::string, std::set<std::string>> types;
    for (const auto& entry : walker.entries()) {
        const std::string& star_name = entry.name;
        StarData data;
        data.star = std::make_shared<StarSkyStar>(star_name);
        NamedProperties layer("");
        layers.find(star_name, layer);
        math::Point2<int> position{0, 0};
        layer.point("position", position);
        math::Dimensions2<int> size{default_star_size, default_star_size};
        std::string text;
        if (layer.get_string("dimensions", text)) {
            std::pair<int, int> pair;
            if (fw::parse_int_pair(text, pair)) size = {pair.first, pair.second};
        }
        data.holder = std::make_shared<fw::FwPropertyHolder>(stars_holder_->path() + "/" + star_name, scene->name());
        const std::weak_ptr<StarSkyStar> star = data.star;
        data.holder->point_value("position", position,
                                 properties::make_property_value_updater<const math::Point2<int>&>(
                                     [star](const math::Point2<int>& at) {
                                         if (auto s = star.lock()) s->set_position(at);
                                     }));
        data.holder->dimensions_value("dimensions", size,
                                      properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                          [star](const math::Dimensions2<int>& d) {
                                              if (auto s = star.lock()) s->set_dimensions(d);
                                          }));
        data.holder->value("image_id", folder + "/" + star_name);
        stars_.push_back(std::move(data));
        std::string type;
        if (layer.get_string("type_name", type)) types[type].insert(star_name);
    }
    constellations_path_ = base + "/constellations";
    if (loaded_) return;
    constellations_.clear();
    for (const auto& [type, names] : types) {
        StarSkyConstellation c(type);
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : "; ") + n;
        fw::FwPropertyHolder holder(constellation_path(type), scene->name());
        for (const auto& n : kolta::split_semicolon_list(holder.value("stars", list))) c.add_star(n);
        constellations_.push_back(std::move(c));
    }
}

void StarSkyMiniGameSceneObject::drop_built() {
    if (control_) {
        control_->release_host();
        control_->detach();
    }
    control_.reset();
    stars_holder_.reset();
    stars_.clear();
    fade_in_.reset();
    fade_out_.reset();
}

void StarSkyMiniGameSceneObject::activate() {
    drop_built();
    BrevinorScene* scene = owner();
    hold_scene_input(scene, input_locked_);
    lend_hints(scene, [this](const std::shared_ptr<RenderableSceneObject>&) { return hint(); }, &hint_price_);
}

void StarSkyMiniGameSceneObject::deactivate() {
    BrevinorScene* scene = owner();
    take_back_hints(scene);
    release_scene_input(scene, input_locked_);
    if (fade_in_) fade_in_->finish();
    if (fade_out_) fade_out_->finish();
    drop_built();
}

void StarSkyMiniGameSceneObject::add_renderable(const std::shared_ptr<AlphaFaderImageRenderable>& renderable) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AddRenderableAction(renderable, 0, 2));
}

std::shared_ptr<AlphaFaderImageRenderable> StarSkyMiniGameSceneObject::fade(float from, float to) {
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

void StarSkyMiniGameSceneObject::create_control() {
    control_ = std::make_shared<StarSkyMiniGameControl>(*this);
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AttachControlAction(control_.get(), 1, -1));
    load_stars();
    control_->init();
    fade_in_.reset();
    if (!loaded_) {
        control_->update(0);
        fade_in_ = fade(0.0f, 1.0f);
        control_->hide();
        const std::weak_ptr<StarSkyMiniGameControl> shown = control_;
        fade_in_->set_on_finished([shown] {
            if (auto control = shown.lock()) control->set_visible(true);
        });
        add_renderable(fade_in_);
    }
}

void StarSkyMiniGameSceneObject::run_complete_actions() {
    BrevinorScene* scene = owner();
    if (!scene || !has_property_manager(scene->name())) return;
    fw::FwPropertyHolder holder(config_path() + "/on_complete", scene->name());
    const ActionList actions = enum_actions(holder.value("actions", ""), holder.path(), scene->name());
    if (!actions.empty()) dispatch_custom_actions(actions, *scene);
}

void StarSkyMiniGameSceneObject::update(float dt) {
    // A sky saved while (or after) fading out leaves at once, its actions already run.
    if (finished_) {
        if (logic::BaseScene* scene = this->scene()) auto self = scene->remove_object(this);
        return;
    }
    if (!control_) {
        if (!owner() || !resources_idle()) return;
        create_control();
    }
    control_->update(dt);
    if (fade_in_ && fade_in_->is_finished()) fade_in_.reset();
    if (fade_out_ && fade_out_->is_finished()) {
        fade_out_.reset();
        finished_ = true;
    }
    if (!finished_ && !fade_out_ && is_complete() && control_->is_ready()) {
        run_complete_actions();
        fade_out_ = fade(1.0f, 0.0f);
        control_->hide();
        add_renderable(fade_out_);
    }
    if (finished_) {
        if (logic::BaseScene* scene = this->scene()) auto self = scene->remove_object(this);
    }
}

float StarSkyMiniGameSceneObject::hint() {
    if (!control_ || constellations_.empty()) return 0;
    std::vector<size_t> open;
    for (size_t i = 0; i < constellations_.size(); ++i)
        if (!constellations_[i].is_complete()) open.push_back(i);
    // Drawing among all of them until an incomplete one comes up never ends once every
    // figure is complete.
    if (open.empty()) return 0;
    control_->show_hint(constellations_[open[size_t(unsigned(Fw::Rand())) % open.size()]]);
    return hint_price_;
}

}  // namespace kolta::fw_game::lw_engine
