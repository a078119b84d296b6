#include "verdane/vegetation/fly_catcher_vegetation_function.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/circle_drawing.h"
#include "verdane/vegetation/area_functions.h"
#include "verdane/vegetation/fly_catcher_state_renderable.h"
#include "verdane/vegetation/named_state_renderables.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"
#include "verdane/vegetation/vegetation_indicators.h"

namespace kolta::verdane {

namespace {

// A head's record at its smallest: version, index, timer, an empty reference, eating
// time, the offset.
constexpr std::uint64_t head_min_bytes = 4 + 4 + 4 + 4 + 4 + 8;

Farm* farm_of(const Vegetation* plant) { return plant && plant->ridge() ? plant->ridge()->farm() : nullptr; }

// "<kind><suffix>" for head 0, "<kind><suffix>_stad_<i>" for the others.
std::string head_animation(const Vegetation& plant, const std::string& suffix, int index) {
    const std::string base = plant.name() + suffix;
    return index == 0 ? base : base + "_stad_" + std::to_string(index);
}

}  // namespace

FlyCatcherVegetationFunction::FlyCatcherVegetationFunction() = default;

FlyCatcherVegetationFunction::FlyCatcherVegetationFunction(Vegetation* plant) : VegetationFunction(plant) {
    if (!plant) return;
    renderer_ = std::make_shared<FlyCatcherVegetationStateRenderable>(plant, false);
    plant->add_renderable("flycatcher", renderer_);
    plant->set_state("flycatcher");
    init_properties();
    for (const auto& head : heads_) request(head->index, "normal");
}

FlyCatcherVegetationFunction::~FlyCatcherVegetationFunction() = default;

void FlyCatcherVegetationFunction::init_properties() {
    Vegetation* plant = vegetation();
    heads_holder_ = plant_holder(plant, "/flycatcher/nodes_for_bugs");
    main_holder_ = plant_holder(plant, "/flycatcher");
    if (!heads_holder_ || !main_holder_) return;
    using properties::make_property_value_updater;
    using properties::make_value_updater;
    on_can_eat(main_holder_->bool_value("can_eat_bug_for_upgrade", false,
                                        make_property_value_updater<bool>([this](bool v) { on_can_eat(v); })));
    on_heads(heads_holder_->int_value("nodes_count", 0, make_property_value_updater<int>([this](int n) { on_heads(n); })));
    enticing_radius_ = heads_holder_->float_value("enticing_radius", 0.0f, make_value_updater(&enticing_radius_));
    enticing_value_ = heads_holder_->int_value("enticing_value", 0, make_value_updater(&enticing_value_));
}

void FlyCatcherVegetationFunction::on_can_eat(bool v) {
    can_eat_bug_for_upgrade_ = v;
    if (!main_holder_) return;
    want_holder_ = std::make_shared<fw::FwPropertyHolder>(main_holder_->path() + "/want_eat_bug_control",
                                                          fw::common_property_manager_id);
    if (v) {
        using properties::make_value_updater;
        want_bugs_names_ = want_holder_->value("want_bugs_names", "", make_value_updater(&want_bugs_names_));
        count_time_for_upgrade_ =
            want_holder_->float_value("count_time_for_upgrade", 0.0f, make_value_updater(&count_time_for_upgrade_));
    } else if (vegetation()) {
        vegetation()->want_control().reset();
    }
}

void FlyCatcherVegetationFunction::on_heads(int n) {
    heads_.clear();
    if (n < 1 || !heads_holder_) return;
    Vegetation* plant = vegetation();
    for (int i = 0; i < n; ++i) {
        auto head = std::make_shared<BugHolderNode>();
        head->index = i;
        head->holder = std::make_shared<fw::FwPropertyHolder>(
            heads_holder_->path() + "/node_for_bugs_" + std::to_string(i + 1), fw::common_property_manager_id);
        BugHolderNode* h = head.get();
        head->time_to_eat_bug =
            head->holder->float_value("time_to_eat_bug", 0.0f, properties::make_value_updater(&h->time_to_eat_bug));
        head->enticing_offset =
            head->holder->vector_value("enticing_offset", {0, 0}, properties::make_value_updater(&h->enticing_offset));
        heads_.push_back(head);
        if (!renderer_ || !plant) continue;
        renderer_->set_node_renderer(
            i, "normal", std::make_shared<ByNameVegetationStateRenderable>(plant, head_animation(*plant, "", i), true));
        renderer_->set_node_renderer(
            i, "eat", std::make_shared<ByNameVegetationStateRenderable>(plant, head_animation(*plant, "_eat", i), false));
        renderer_->set_node_renderer(
            i, "return",
            std::make_shared<ByNameVegetationStateRenderable>(plant, head_animation(*plant, "_return", i), false));
    }
}

std::string FlyCatcherVegetationFunction::head_state(int index) const {
    return renderer_ ? renderer_->node_state(index) : std::string();
}

void FlyCatcherVegetationFunction::request(int index, const std::string& state) {
    if (renderer_) renderer_->set_node_state(index, state);
}

void FlyCatcherVegetationFunction::brake(int index) {
    if (!renderer_) return;
    if (auto current = renderer_->node_renderer(index)) current->set_force_brake(1);
}

bool FlyCatcherVegetationFunction::head_free(const BugHolderNode& head) const {
    return !head.bug && head_state(head.index) != "return";
}

int FlyCatcherVegetationFunction::first_free_head() const {
    for (std::size_t i = 0; i < heads_.size(); ++i)
        if (head_free(*heads_[i])) return static_cast<int>(i);
    return -1;
}

void FlyCatcherVegetationFunction::lure() {
    Vegetation* plant = vegetation();
    Farm* farm = farm_of(plant);
    if (!farm) return;
    const PointI centre = plant_point(*plant);
    PointI target = centre;
    const int free = first_free_head();
    if (free >= 0) {
        const auto& offset = heads_[static_cast<std::size_t>(free)]->enticing_offset;
        target = {centre.x + offset.x, centre.y + offset.y};
    }
    for (const auto& bug : farm->bugs())
        if (bug_within(*bug, centre, enticing_radius_) && bug->request_priority() < enticing_value_)
            bug->request_target(plant->ridge(), target, enticing_value_);
}

void FlyCatcherVegetationFunction::release_lured() {
    Vegetation* plant = vegetation();
    Farm* farm = farm_of(plant);
    if (!farm) return;
    const PointI centre = plant_point(*plant);
    for (const auto& bug : farm->bugs())
        if (bug_within(*bug, centre, enticing_radius_)) bug->clear_request();
}

void FlyCatcherVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    if (!plant) return;
    lure();
    for (const auto& head : heads_)
        if (head_state(head->index) != "normal") request(head->index, "normal");
    for (const auto& head : heads_) {
        if (!head->bug) continue;
        // Held here, the bug is no longer updated by the farm.
        head->bug->update(dt);
        if (head_state(head->index) != "catched") {
            head->timer -= dt;
            request(head->index, "eat");
        }
        if (head->timer > 0.0f) continue;
        head->bug->damage(head->bug->life() + 100.0f, 100.0f, false);
        if (head_state(head->index) != "return") {
            brake(head->index);
            request(head->index, "return");
        }
        if (can_eat_bug_for_upgrade_ && head->bug->name() == wanted_bug_) {
            plant->set_upgrade_time(plant->upgrade_time() - count_time_for_upgrade_);
            wanted_bug_.clear();
        }
        head->bug.reset();
        if (renderer_) renderer_->set_node_renderer(head->index, "catched", nullptr);
    }
    const int free = first_free_head();
    if (free >= 0) {
        if (free_head_ != free) {
            free_head_ = free;
            release_lured();
        }
    } else if (free_head_ != -1) {
        free_head_ = -1;
        release_lured();
    }
    if (free >= 0) catch_bug();
    if (plant->is_dead()) return_bugs();
    if (can_eat_bug_for_upgrade_) update_want();
}

void FlyCatcherVegetationFunction::catch_bug() {
    Vegetation* plant = vegetation();
    Farm* farm = farm_of(plant);
    if (!farm) return;
    auto& bugs = farm->bugs();
    auto found = std::find_if(bugs.begin(), bugs.end(), [plant](const std::shared_ptr<Bug>& bug) {
        Ridge* bitten = bug->bitten_ridge();
        return bitten && bitten->vegetation().get() == plant;
    });
    if (found == bugs.end()) return;
    std::shared_ptr<Bug> bug = *found;
    const int free = first_free_head();
    if (free < 0) return;
    BugHolderNode& head = *heads_[static_cast<std::size_t>(free)];
    bug->set_caught(true);
    head.bug = bug;
    const float share = vegetation_host().bonus(plant->game(), "percent_flycatcher_head_speed_add");
    head.timer = head.time_to_eat_bug - share * head.time_to_eat_bug;
    if (renderer_) {
        renderer_->set_node_renderer(head.index, "catched",
                                     std::make_shared<CatchedBugStateRenderable>(plant, bug, head.index));
        request(head.index, "catched");
    }
    release_lured();
    bug->mover().release_occupancy();
    bugs.erase(found);
}

void FlyCatcherVegetationFunction::return_bugs() {
    Vegetation* plant = vegetation();
    Game* game = plant->game();
    Farm* farm = game && game->current_farm() ? game->current_farm() : farm_of(plant);
    for (const auto& head : heads_) {
        if (!head->bug) continue;
        head->bug->set_caught(false);
        if (farm) farm->bugs().push_back(head->bug);
        // The field holds it again; the head lets it go so that it returns once.
        if (renderer_) renderer_->set_node_renderer(head->index, "catched", nullptr);
        head->bug.reset();
    }
}

void FlyCatcherVegetationFunction::update_want() {
    Vegetation* plant = vegetation();
    auto& want = plant->want_control();
    if (!want) want = std::make_shared<VegetationWantControl>(plant);
    if (wanted_bug_.empty()) {
        const auto names = split_semicolon_list(want_bugs_names_);
        if (!names.empty()) wanted_bug_ = names[static_cast<unsigned>(Fw::Rand()) % names.size()];
    }
    if (wanted_bug_.empty()) return;
    want->set_wanted(farm_animation("data/bugs/" + wanted_bug_ + "/stand_right_down.a3d"));
}

void FlyCatcherVegetationFunction::restart() {
    for (const auto& head : heads_) {
        brake(head->index);
        request(head->index, "normal");
        if (renderer_) renderer_->set_node_renderer(head->index, "catched", nullptr);
    }
    for (const auto& head : heads_) head->bug.reset();
    for (const auto& head : heads_) {
        brake(head->index);
        request(head->index, "normal");
    }
    wanted_bug_.clear();
}

void FlyCatcherVegetationFunction::set_farm(Farm* farm) {
    for (const auto& head : heads_)
        if (head->bug) head->bug->set_farm(farm);
}

void FlyCatcherVegetationFunction::on_change_dead() {
    Vegetation* plant = vegetation();
    if (!plant || !plant->is_dead()) return;
    Farm* farm = farm_of(plant);
    if (!farm) return;
    for (const auto& bug : farm->bugs()) {
        Ridge* lure = bug->request_ridge();
        if (lure && lure->vegetation().get() == plant) bug->clear_request();
    }
}

void FlyCatcherVegetationFunction::debug_draw(Fw::Graphics& g) {
    Vegetation* plant = vegetation();
    if (!plant) return;
    const PointI centre = plant_point(*plant);
    const Fw::Color previous = g.GetColor();
    g.SetColor(Fw::Color(0, 0, 0, 255));
    draw_circle(g, centre.x, centre.y, static_cast<int>(enticing_radius_ + 0.5f));
    for (const auto& head : heads_)
        draw_circle(g, centre.x + head->enticing_offset.x, centre.y + head->enticing_offset.y, 3);
    g.SetColor(Fw::Color(255, 0, 0, 255));
    PointI free_point = centre;
    if (const int free = first_free_head(); free >= 0) {
        const auto& offset = heads_[static_cast<std::size_t>(free)]->enticing_offset;
        free_point = {centre.x + offset.x, centre.y + offset.y};
    }
    draw_circle(g, free_point.x, free_point.y, 3);
    g.SetColor(previous);
}

void FlyCatcherVegetationFunction::save(io::OStream& s) const {
    VegetationFunction::save(s);
    s << std::uint32_t(0) << std::uint32_t(heads_.size());
    for (const auto& head : heads_) {
        if (!s.ok()) break;
        s << std::uint32_t(0) << std::int32_t(head->index) << head->timer << head->bug << head->time_to_eat_bug
          << std::int32_t(head->enticing_offset.x) << std::int32_t(head->enticing_offset.y);
    }
    s << renderer_;
    io::write_byte(s, can_eat_bug_for_upgrade_);
    io::write_string(s, wanted_bug_);
}

void FlyCatcherVegetationFunction::load(io::IStream& s) {
    VegetationFunction::load(s);
    std::uint32_t version = 0;
    s >> version;
    renderer_.reset();
    free_head_ = -1;
    init_properties();
    std::uint32_t count = 0;
    heads_.clear();
    if (!io::read_plain_count(s, count, head_min_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto head = std::make_shared<BugHolderNode>();
        std::uint32_t head_version = 0;
        std::int32_t index = 0, x = 0, y = 0;
        s >> head_version >> index >> head->timer >> head->bug >> head->time_to_eat_bug >> x >> y;
        head->index = index;
        head->enticing_offset = {x, y};
        if (s.ok()) heads_.push_back(std::move(head));
    }
    s >> renderer_;
    io::read_byte(s, can_eat_bug_for_upgrade_);
    io::read_string(s, wanted_bug_);
}

}  // namespace kolta::verdane
