#include "verdane/vegetation/fly_catcher_state_renderable.h"

#include <algorithm>
#include <set>
#include <vector>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

// A node's map: u32 count, per entry the state and the renderer's shared reference.
void write_state_map(io::OStream& s, const FlyCatcherVegetationStateRenderable::StateRenderers& map) {
    s << std::uint32_t(map.size());
    for (const auto& [state, renderer] : map) {
        if (!s.ok()) break;
        io::write_string(s, state);
        s << renderer;
    }
}

void read_state_map(io::IStream& s, FlyCatcherVegetationStateRenderable::StateRenderers& map) {
    map.clear();
    std::uint32_t count = 0;
    // A state string and an empty reference at the least.
    if (!io::read_plain_count(s, count, 8)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string state;
        std::shared_ptr<VegetationStateRenderable> renderer;
        io::read_string(s, state);
        s >> renderer;
        if (s.ok()) map[state] = std::move(renderer);
    }
}

// Whether target is among the renderers of holder's nodes or of a composite below them:
// renderers that hold their own holder keep each other alive for good. seen: the
// composites looked into already.
bool holds(const FlyCatcherVegetationStateRenderable& holder, const VegetationStateRenderable* target,
           std::set<const VegetationStateRenderable*>& seen) {
    for (const auto& [node, map] : holder.nodes().renderers)
        for (const auto& [state, renderer] : map) {
            if (renderer.get() == target) return true;
            const auto* inner = dynamic_cast<const FlyCatcherVegetationStateRenderable*>(renderer.get());
            if (inner && seen.insert(inner).second && holds(*inner, target, seen)) return true;
        }
    return false;
}

}  // namespace

// The composite.

FlyCatcherVegetationStateRenderable::FlyCatcherVegetationStateRenderable() : nodes_(std::make_unique<Nodes>()) {}

FlyCatcherVegetationStateRenderable::FlyCatcherVegetationStateRenderable(Vegetation* plant, bool with_body)
    : VegetationStateRenderable(plant), nodes_(std::make_unique<Nodes>()) {
    if (with_body) body_ = std::make_shared<NormalVegetationStateRenderable>(plant);
}

FlyCatcherVegetationStateRenderable::~FlyCatcherVegetationStateRenderable() = default;

void FlyCatcherVegetationStateRenderable::set_node_renderer(int node, const std::string& state,
                                                            std::shared_ptr<VegetationStateRenderable> renderer) {
    nodes_->renderers[node][state] = std::move(renderer);
}

void FlyCatcherVegetationStateRenderable::set_node_state(int node, const std::string& state) {
    auto map = nodes_->renderers.find(node);
    auto current = nodes_->states.find(node);
    if (map != nodes_->renderers.end() && current != nodes_->states.end()) {
        auto entry = map->second.find(current->second);
        if (entry != map->second.end() && entry->second && !entry->second->can_leave()) return;
    }
    nodes_->states[node] = state;
}

std::shared_ptr<VegetationStateRenderable> FlyCatcherVegetationStateRenderable::node_renderer(int node) const {
    auto state = nodes_->states.find(node);
    auto map = nodes_->renderers.find(node);
    if (state == nodes_->states.end() || map == nodes_->renderers.end()) return nullptr;
    auto entry = map->second.find(state->second);
    return entry == map->second.end() ? nullptr : entry->second;
}

std::string FlyCatcherVegetationStateRenderable::node_state(int node) const {
    auto state = nodes_->states.find(node);
    return state == nodes_->states.end() ? std::string() : state->second;
}

void FlyCatcherVegetationStateRenderable::update(float dt) {
    if (body_) body_->update(dt);
    if (!is_active()) return;
    for (const auto& [node, map] : nodes_->renderers)
        if (auto renderer = node_renderer(node)) renderer->update(dt);
}

void FlyCatcherVegetationStateRenderable::draw(Fw::Graphics& g) {
    ProfileBlock profile("FlyCatcherVegetationStateRenderable::draw");
    std::vector<VegetationStateRenderable*> list;
    if (body_) list.push_back(body_.get());
    for (const auto& [node, map] : nodes_->renderers)
        if (auto renderer = node_renderer(node)) list.push_back(renderer.get());
    std::stable_sort(list.begin(), list.end(), [](VegetationStateRenderable* a, VegetationStateRenderable* b) {
        return a->draw_priority() < b->draw_priority();
    });
    for (auto* renderer : list) renderer->draw(g);
}

std::set<std::string> FlyCatcherVegetationStateRenderable::collect_animation_files() const {
    std::set<std::string> files;
    for (const auto& [node, map] : nodes_->renderers)
        for (const auto& [state, renderer] : map)
            if (renderer) files.merge(renderer->collect_animation_files());
    return files;
}

void FlyCatcherVegetationStateRenderable::preload(const std::string& location) {
    for (const auto& [node, map] : nodes_->renderers)
        for (const auto& [state, renderer] : map)
            if (renderer) renderer->preload(location);
}

std::shared_ptr<fw::a3d::AnimationRender> FlyCatcherVegetationStateRenderable::animation(const std::string& location) {
    if (body_) return body_->animation(location);
    return VegetationStateRenderable::animation(location);
}

void FlyCatcherVegetationStateRenderable::save(io::OStream& s) const {
    VegetationStateRenderable::save(s);
    s << std::uint32_t(0) << std::uint32_t(nodes_->renderers.size());
    for (const auto& [node, map] : nodes_->renderers) {
        if (!s.ok()) break;
        s << std::uint32_t(node);
        write_state_map(s, map);
    }
    s << std::uint32_t(nodes_->states.size());
    for (const auto& [node, state] : nodes_->states) {
        s << std::uint32_t(node);
        io::write_string(s, state);
    }
    s << body_;
}

void FlyCatcherVegetationStateRenderable::load(io::IStream& s) {
    VegetationStateRenderable::load(s);
    std::uint32_t version = 0;
    s >> version;
    nodes_->renderers.clear();
    nodes_->states.clear();
    std::uint32_t count = 0;
    // A node index and an empty map at the least.
    if (!io::read_plain_count(s, count, 8)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::uint32_t node = 0;
        s >> node;
        StateRenderers map;
        read_state_map(s, map);
        if (s.ok()) nodes_->renderers[static_cast<int>(node)] = std::move(map);
    }
    // A record whose node renderers hold this composite (its own shared reference, at any
    // depth) is damaged: the nodes are dropped, which frees what they would have held. Also
    // when the record failed after the ring was read: nothing else would let go of it.
    std::set<const VegetationStateRenderable*> seen;
    if (holds(*this, this, seen)) {
        nodes_->renderers.clear();
        s.set_state(io::Stream::failbit);
        return;
    }
    if (!io::read_plain_count(s, count, 8)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::uint32_t node = 0;
        std::string state;
        s >> node;
        io::read_string(s, state);
        if (s.ok()) nodes_->states[static_cast<int>(node)] = std::move(state);
    }
    body_.reset();
    s >> body_;
}

// The caught bug.

CatchedBugStateRenderable::CatchedBugStateRenderable(Vegetation* plant, const std::shared_ptr<Bug>& bug, int stage)
    : VegetationStateRenderable(plant), bug_(bug.get()), weak_bug_(bug), stage_(stage) {
    init_own_properties();
    if (auto render = animation("")) render->set_time(0.0f);
}

CatchedBugStateRenderable::~CatchedBugStateRenderable() = default;

std::string CatchedBugStateRenderable::catch_name() const {
    if (!vegetation()) return {};
    const std::string base = vegetation()->name() + "_catch";
    return stage_ == 0 ? base : base + "_stad_" + std::to_string(stage_);
}

void CatchedBugStateRenderable::init_own_properties() {
    if (!vegetation() || !fw::property_manager(fw::common_property_manager_id)) return;
    own_properties_ = std::make_shared<fw::FwPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/renderables/" + catch_name(), fw::common_property_manager_id);
    using properties::make_value_updater;
    offset_ = own_properties_->vector_value("offset", {0, 0}, make_value_updater(&offset_));
    draw_priority_ = own_properties_->int_value("draw_priority", 0, make_value_updater(&draw_priority_));
}

bool CatchedBugStateRenderable::is_finished() const {
    if (force_brake()) return true;
    auto render = const_cast<CatchedBugStateRenderable*>(this)->animation("");
    if (!render || !render->has_animation()) return true;
    return render->play_time() < render->get_time();
}

std::set<std::string> CatchedBugStateRenderable::collect_animation_files() const { return {catch_name()}; }

void CatchedBugStateRenderable::preload(const std::string& location) {
    if (vegetation()) vegetation()->animation(catch_name(), location);
}

std::shared_ptr<fw::a3d::AnimationRender> CatchedBugStateRenderable::animation(const std::string& location) {
    return vegetation() ? vegetation()->animation(catch_name(), location) : nullptr;
}

void CatchedBugStateRenderable::draw(Fw::Graphics& g) {
    ProfileBlock profile("CatchedBugStateRenderable::draw");
    if (bug_) {
        const PointF at = bug_->position();
        auto render = animation("");
        const bool attached = render && render->has_animation();
        if (attached) bug_->start_move_animations(render.get(), "node_01");
        bug_->mover().set_position(0.0f, 0.0f);
        bug_->draw(g);
        if (attached) bug_->detach_move_animations();
        bug_->mover().set_position(at.x, at.y);
    }
    VegetationStateRenderable::draw(g);
}

void CatchedBugStateRenderable::save(io::OStream& s) const {
    VegetationStateRenderable::save(s);
    s << std::uint32_t(0);
    s << weak_bug_;
    s << std::uint32_t(stage_);
}

void CatchedBugStateRenderable::load(io::IStream& s) {
    VegetationStateRenderable::load(s);
    std::uint32_t version = 0;
    s >> version;
    s >> weak_bug_;
    bug_ = weak_bug_.lock().get();
    std::uint32_t stage = 0;
    s >> stage;
    stage_ = static_cast<int>(stage);
    if (s.ok()) init_own_properties();
}

}  // namespace kolta::verdane
