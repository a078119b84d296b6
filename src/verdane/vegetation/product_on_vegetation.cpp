#include "verdane/vegetation/product_on_vegetation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/profiler.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_host.h"

namespace kolta::verdane {

namespace {

float random_share() { return static_cast<float>(Fw::Rand() % 32767) / 32767.0f; }

std::shared_ptr<fw::FwPropertyHolder> holder_at(const std::string& path) {
    if (!fw::property_manager(fw::common_property_manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
}

}  // namespace

// A product hangs on the plant's render while it is on a node; off the plant (gathered,
// attacked away, cleared) it must not keep a pointer into the plant's animations.
void ProductOnVegetation::detach(Product& product) {
    if (const auto& render = product.animation()) render->clear_parent();
}

void ProductOnVegetation::detach_all() {
    for (const auto& product : products_)
        if (product) detach(*product);
}

ProductOnVegetation::~ProductOnVegetation() { detach_all(); }

void ProductOnVegetation::init_properties() {
    const std::string kind = plant_ ? plant_->name() : std::string();
    nodes_holder_ = holder_at("root/vegetations/" + kind + "/nodes");
    products_holder_ = holder_at("root/vegetations/" + kind + "/products");
    if (nodes_holder_) {
        const std::string path = nodes_holder_->path();
        nodes_holder_->int_value("nodes_count", 0, properties::make_property_value_updater<int>([this, path](int n) {
                                     set_nodes_count(n, path);
                                 }));
    } else {
        set_nodes_count(0, "");
    }
    if (products_holder_) {
        const std::string path = products_holder_->path();
        products_holder_->int_value("available_products", 0,
                                    properties::make_property_value_updater<int>([this, path](int n) {
                                        load_available_products(n, available_, path);
                                    }));
    }
}

void ProductOnVegetation::reinit() {
    clear();
    init_properties();
}

void ProductOnVegetation::clear() {
    detach_all();
    available_.clear();
    nodes_.clear();
    products_.clear();
    slots_.clear();
    growth_.clear();
}

void ProductOnVegetation::clear_products() {
    detach_all();
    products_.clear();
    growth_.clear();
    for (auto& slot : slots_) slot.reset();
}

void ProductOnVegetation::set_nodes_count(int count, const std::string& nodes_path) {
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    node_states_.resize(n);
    nodes_.clear();
    for (std::size_t i = 1; i <= n; ++i) {
        auto node = std::make_shared<ProductNode>();
        const std::string path = nodes_path + "/node_" + std::to_string(i);
        node->holder = holder_at(path);
        if (auto* h = node->holder.get()) {
            ProductNode* raw = node.get();
            h->int_value("available_products", 0, properties::make_property_value_updater<int>([raw, path](int m) {
                             load_available_products(m, raw->available, path);
                         }));
            h->vector_value("offset", {0, 0}, properties::make_value_updater(&node->offset));
            h->vector_value("offset_a3d", {0, 0}, properties::make_value_updater(&node->offset_a3d));
            h->value("a3d_node_name", "", properties::make_value_updater(&node->a3d_node_name));
            h->float_value("base_angle", 0.0f, properties::make_value_updater(&node->base_angle));
        }
        nodes_.push_back(std::move(node));
    }
    while (slots_.size() > n) {
        if (auto product = slots_.back()) remove_product(product);
        slots_.pop_back();
    }
    slots_.resize(n);
}

void ProductOnVegetation::load_available_products(int count, Candidates& target, const std::string& path) {
    target.clear();
    for (int j = 1; j <= count; ++j) {
        auto entry = std::make_shared<AvailableProduct>();
        entry->holder = holder_at(path + "/product_" + std::to_string(j));
        if (auto* h = entry->holder.get()) {
            h->float_value("probability", 1.0f, properties::make_value_updater(&entry->probability));
            h->value("product", "", properties::make_value_updater(&entry->product));
        }
        target.push_back(std::move(entry));
    }
}

int ProductOnVegetation::first_free_node() const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i]) return static_cast<int>(i);
    return -1;
}

bool ProductOnVegetation::is_node_free(int index) const {
    return index >= 0 && index < static_cast<int>(slots_.size()) && !slots_[static_cast<std::size_t>(index)];
}

bool ProductOnVegetation::has_product(const std::string& kind) const {
    return std::any_of(products_.begin(), products_.end(), [&](const auto& p) { return p && p->name() == kind; });
}

bool ProductOnVegetation::has_plain_product() const {
    return std::any_of(products_.begin(), products_.end(), [](const auto& p) { return p && p->bonuses().empty(); });
}

std::vector<std::string> ProductOnVegetation::product_names() const {
    std::vector<std::string> names;
    for (const auto& slot : slots_)
        if (slot) names.push_back(slot->name());
    return names;
}

void ProductOnVegetation::add_product(const std::string& forced, int index) {
    // Scripts pass any index: only a free node inside the nodes takes a product.
    if (!is_node_free(index) || index >= node_count()) return;
    const ProductNode& node = *nodes_[static_cast<std::size_t>(index)];
    const Candidates& candidates = node.available.empty() ? available_ : node.available;
    float total = 0.0f;
    for (const auto& c : candidates) total += c->probability;
    const float r = random_share() * total;
    std::string chosen;
    bool found = false;
    float sum = 0.0f;
    for (const auto& c : candidates) {
        if (sum <= r && sum + c->probability > r) {
            chosen = c->product;
            found = true;
            break;
        }
        sum += c->probability;
    }
    if ((!found || chosen.empty()) && !candidates.empty()) chosen = candidates.back()->product;
    if (!forced.empty()) chosen = forced;
    if (chosen.empty()) return;

    Farm* farm = plant_ ? plant_->farm() : nullptr;
    auto product = std::make_shared<Product>();
    product->init(chosen, farm ? farm->location() : (plant_ ? plant_->location() : std::string()));
    slots_[static_cast<std::size_t>(index)] = product;
    growth_[product.get()] = Growth{};
    products_.push_back(product);
    attach(*product, index);
    if (plant_) vegetation_host().product_appeared(*plant_, *product);
    NodeState& state = node_states_[static_cast<std::size_t>(index)];
    state.orientation_min = product->orientation_min();
    state.orientation_max = product->orientation_max();
    state.angle = state.orientation_min + node.base_angle + random_share() * (state.orientation_max - state.orientation_min);
    state.spin = -(3.0f + 5.0f * random_share());
    state.index = index;
}

void ProductOnVegetation::remove_product(const std::shared_ptr<Product>& product) {
    if (product) detach(*product);
    products_.remove(product);
    auto slot = std::find(slots_.begin(), slots_.end(), product);
    if (slot != slots_.end()) slot->reset();
    growth_.erase(product.get());
}

void ProductOnVegetation::remove_first_product() {
    // The lowest occupied node loses its product, and the list and growth with it, so
    // that the three keep describing the same products.
    for (const auto& slot : slots_) {
        if (slot) {
            const auto product = slot;
            remove_product(product);
            return;
        }
    }
    if (!products_.empty()) remove_product(std::shared_ptr<Product>(products_.front()));
}

int ProductOnVegetation::slot_of(const Product& product) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].get() == &product) return static_cast<int>(i);
    return 0;
}

PointF ProductOnVegetation::product_position(const Product& product) const {
    if (!plant_) return {};
    PointF at = plant_->position_f();
    const int k = slot_of(product);
    if (k < node_count()) {
        const auto offset = plant_->object_position(nodes_[static_cast<std::size_t>(k)]->a3d_node_name);
        at.x += offset.x * plant_->zoom();
        at.y += offset.y * plant_->zoom();
    }
    return at;
}

bool ProductOnVegetation::in_reach(const Product& product, const PointI& p) const {
    const PointI at = rounded(product_position(product));
    const int dx = p.x - at.x;
    const int dy = p.y - at.y;
    const int d = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    return d < product.radius();
}

int ProductOnVegetation::product_under(const PointI& p) const {
    Farm* farm = plant_ ? plant_->farm() : nullptr;
    if (farm && farm->disable_grab_product()) return 0;
    for (const auto& slot : slots_)
        if (slot && in_reach(*slot, p)) return 2;
    return 0;
}

bool ProductOnVegetation::gather(const std::shared_ptr<Product>& product, const PointI& p, bool by_helper) {
    if (!product || !plant_) return false;
    Farm* farm = plant_->farm();
    Game* game = farm ? farm->game() : nullptr;
    VegetationHost& host = vegetation_host();
    host.apply_bonuses(game, product->bonuses());
    if (product->bonuses().empty() && host.product_storage_full(game)) {
        host.no_room(plant_->ridge() ? plant_->ridge()->center_position() : PointI{});
        return false;
    }
    host.product_gathered(*plant_, *product, p, by_helper);
    if (!(farm && farm->grab_product_mark_mode()) || product->grab_set_mark().empty()) {
        host.store_product(game, product);
        host.complete_tutorial(game, "first_product");
    } else {
        host.set_mark(game, product->grab_set_mark());
    }
    if (!plant_->mark_if_product_attack().empty()) host.set_mark(game, plant_->mark_if_product_attack());
    remove_product(product);
    return true;
}

bool ProductOnVegetation::gather_at(const PointI& p) {
    Farm* farm = plant_ ? plant_->farm() : nullptr;
    if (farm && farm->disable_grab_product()) return false;
    bool result = false;
    const auto slots = slots_;
    for (const auto& slot : slots) {
        if (!slot || !in_reach(*slot, p)) continue;
        result = gather(slot, p, false);
        if (!result) return false;
    }
    return result;
}

bool ProductOnVegetation::gather_all() {
    bool result = false;
    const auto all = products_;
    for (const auto& product : all) result = gather(product, rounded(product_position(*product)), false);
    return result;
}

void ProductOnVegetation::update(float dt) {
    for (auto it = growth_.begin(); it != growth_.end();) {
        it->second.pop = std::min(it->second.pop + dt, 0.2f);
        it->second.wobble = std::min(it->second.wobble + dt, 1.0f);
        if (it->second.pop >= 0.2f && it->second.wobble >= 1.0f) {
            it = growth_.erase(it);
        } else {
            ++it;
        }
    }
}

void ProductOnVegetation::attach(Product& product, int index) {
    const auto& render = product.animation();
    if (!render || !render->has_animation() || !plant_ || index < 0 || index >= node_count()) return;
    if (auto parent = plant_->current_animation())
        render->set_parent(parent.get(), nodes_[static_cast<std::size_t>(index)]->a3d_node_name);
}

void ProductOnVegetation::update_animations(float dt) {
    for (const auto& product : slots_) {
        if (!product) continue;
        if (const auto& render = product->animation(); render && render->has_animation()) render->update(dt);
    }
}

void ProductOnVegetation::draw(Fw::Graphics& g, const PointI&, const Fw::Color& colour) {
    ProfileBlock profile("ProductOnVegetation::draw");
    if (!plant_) return;
    const auto parent = plant_->current_animation();
    for (std::size_t k = 0; k < slots_.size() && k < nodes_.size(); ++k) {
        const auto& product = slots_[k];
        if (!product) continue;
        const auto& own = product->animation();
        if (!own || !own->has_animation()) continue;
        // The plant's zoom is divided out: the render inherits it from its parent.
        fw::a3d::AnimationRender render;
        render.set_animation(own->animation());
        render.set_scale(product->field_scale() * scale_of(*product) / plant_->zoom());
        if (parent) render.set_parent(parent.get(), nodes_[k]->a3d_node_name);
        // Only the product's own render starts its sounds; this one is made every frame.
        render.set_sounds_enabled(false);
        render.set_time(own->get_time());
        render.set_color(colour);
        render.render(g);
    }
}

void ProductOnVegetation::attach_animations() {
    for (std::size_t k = 0; k < slots_.size(); ++k)
        if (slots_[k]) attach(*slots_[k], static_cast<int>(k));
}

float ProductOnVegetation::grow_scale(float pop, float wobble) {
    if (pop < 0.2f) return pop / 0.2f;
    const float third = 1.0f / 3.0f;
    return (std::cos(wobble / third * (2.0f * std::numbers::pi_v<float>)) * 0.5f + 1.0f) * 0.2f + 0.8f;
}

float ProductOnVegetation::scale_of(const Product& product) const {
    auto it = growth_.find(&product);
    return it == growth_.end() ? 1.0f : grow_scale(it->second.pop, it->second.wobble);
}

void ProductOnVegetation::save(io::OStream& s) const {
    s << std::uint32_t(2) << products_ << slots_;
    s << std::uint32_t(node_states_.size());
    for (const NodeState& state : node_states_) {
        if (!s.ok()) break;
        s << std::uint32_t(1) << state.angle << state.orientation_min << state.orientation_max
          << std::int32_t(state.index);
    }
}

void ProductOnVegetation::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version >> products_ >> slots_;
    if (!s.ok() || version == 0) return;
    std::uint32_t count = 0;
    s >> count;
    if (s.ok() && count == 0xFFFFFFFEu) s >> count;
    // Each state is at least 16 bytes: a count the bytes left cannot hold fails.
    if (!s.ok() || !s.count_fits(std::uint64_t(count) * 16)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    node_states_.assign(count, NodeState{});
    for (NodeState& state : node_states_) {
        std::uint32_t state_version = 0;
        s >> state_version >> state.angle >> state.orientation_min >> state.orientation_max;
        if (state_version > 0) {
            std::int32_t index = 0;
            s >> index;
            state.index = index;
        }
        if (!s.ok()) return;
    }
}

}  // namespace kolta::verdane
