#pragma once
// The products growing on one plant. The kind's configuration declares nodes, places on
// the plant where a product can hang ("root/vegetations/<kind>/nodes", "node_1", ...),
// each with the product kinds that may appear there and their weights (or the plant's own
// list under "/products"). A product hung on a node pops in over 0.2 s, wobbles until a
// second has passed and hangs until it is gathered, attacked away or cleared at day start.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/vector2.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Graphics;
struct Color;
}  // namespace Fw

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Product;
class Vegetation;

class ProductOnVegetation {
public:
    struct AvailableProduct {
        float probability = 1.0f;
        std::string product;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    using Candidates = std::vector<std::shared_ptr<AvailableProduct>>;
    struct ProductNode {
        Candidates available;
        math::Vector2<int> offset;
        math::Vector2<int> offset_a3d;
        float base_angle = 0.0f;
        std::shared_ptr<fw::FwPropertyHolder> holder;
        std::string a3d_node_name;
    };
    struct NodeState {
        float angle = 0.0f;
        float orientation_min = -25.0f;
        float orientation_max = 25.0f;
        float spin = 0.0f;
        int index = 0;
    };
    struct Growth {
        float pop = 0.0f;
        float wobble = 0.0f;
    };

    explicit ProductOnVegetation(Vegetation* plant = nullptr) : plant_(plant) {}
    ~ProductOnVegetation();

    // Binds the kind's nodes and candidates.
    void init_properties();
    void reinit();
    // Empties candidates, nodes, products, slots and growth; node states stay.
    void clear();
    // Takes every product off; the slots stay, empty.
    void clear_products();
    void set_nodes_count(int count, const std::string& nodes_path);
    static void load_available_products(int count, Candidates& target, const std::string& path);

    int node_count() const { return static_cast<int>(nodes_.size()); }
    const std::vector<std::shared_ptr<ProductNode>>& nodes() const { return nodes_; }
    int first_free_node() const;
    bool has_free_node() const { return first_free_node() >= 0; }
    // False for an index outside the nodes.
    bool is_node_free(int index) const;
    const Candidates& available_products() const { return available_; }
    const std::list<std::shared_ptr<Product>>& products() const { return products_; }
    const std::vector<std::shared_ptr<Product>>& slots() const { return slots_; }
    const std::vector<NodeState>& node_states() const { return node_states_; }
    bool has_products() const { return !products_.empty(); }
    bool has_product() const { return has_products(); }
    bool has_product(const std::string& kind) const;
    bool has_plain_product() const;
    std::vector<std::string> product_names() const;
    // Whether the products stand in the way of a walking object: they hang on the plant.
    bool blocks(const void* object) const { return false; }

    // Hangs a product on node index (a free one inside the nodes; any other index does
    // nothing): the forced kind, or one drawn by weight from the node's candidates.
    void add_product(const std::string& forced, int index);
    void remove_product(const std::shared_ptr<Product>& product);
    // An attack takes the product of the lowest occupied node, list and growth with it.
    void remove_first_product();

    // 2 when a product is within reach of p, else 0; 0 while the farm locks gathering.
    int product_under(const PointI& p) const;
    bool gather(const std::shared_ptr<Product>& product, const PointI& p, bool by_helper);
    bool gather_at(const PointI& p);
    bool gather_all();

    void update(float dt);
    void update_animations(float dt);
    void draw(Fw::Graphics& g, const PointI& p, const Fw::Color& colour);
    void attach_animations();
    // The growth scale of a product: 0..1 over the pop, then a wobble between 0.9 and 1.1;
    // 1 without a growth entry.
    static float grow_scale(float pop, float wobble);
    float scale_of(const Product& product) const;
    PointF product_position(const Product& product) const;

    // u32 version 2, the products list, the slots, the node states (each u32 version 1,
    // angle, orientation_min, orientation_max, node index).
    void save(io::OStream& s) const;
    void load(io::IStream& s);

private:
    void attach(Product& product, int index);
    static void detach(Product& product);
    void detach_all();
    bool in_reach(const Product& product, const PointI& p) const;
    int slot_of(const Product& product) const;

    Vegetation* plant_;
    std::vector<std::shared_ptr<ProductNode>> nodes_;
    std::map<const Product*, Growth> growth_;
    Candidates available_;
    std::vector<std::shared_ptr<Product>> slots_;
    std::vector<NodeState> node_states_;
    std::list<std::shared_ptr<Product>> products_;
    std::shared_ptr<fw::FwPropertyHolder> nodes_holder_;
    std::shared_ptr<fw::FwPropertyHolder> products_holder_;
};

}  // namespace kolta::verdane
