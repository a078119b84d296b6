#pragma once
// A bug-eating plant with one or more heads. It lures bugs within its radius towards its
// first free head; a head catches a bug that attacks the plant, takes it off the field,
// eats it over its eating time and kills it, then returns. A plant that eats for its
// upgrade wants one bug kind at a time, shown in its want indicator, and eating that kind
// shortens its upgrade time. Held bugs return to the field when the plant dies and are
// dropped at the day's start.
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/vector2.h"
#include "verdane/vegetation/vegetation_function.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Bug;
class FlyCatcherVegetationStateRenderable;

class FlyCatcherVegetationFunction : public VegetationFunction {
public:
    struct BugHolderNode {
        int index = 0;
        float time_to_eat_bug = 0.0f;
        float timer = 0.0f;
        std::shared_ptr<Bug> bug;
        std::shared_ptr<fw::FwPropertyHolder> holder;
        math::Vector2<int> enticing_offset{0, 0};
    };

    FlyCatcherVegetationFunction();
    explicit FlyCatcherVegetationFunction(Vegetation* plant);
    ~FlyCatcherVegetationFunction() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void set_farm(Farm* farm) override;
    void restart() override;
    void on_change_dead() override;
    void debug_draw(Fw::Graphics& g) override;

    const std::vector<std::shared_ptr<BugHolderNode>>& heads() const { return heads_; }
    const std::shared_ptr<FlyCatcherVegetationStateRenderable>& renderer() const { return renderer_; }
    int free_head() const { return free_head_; }
    const std::string& wanted_bug() const { return wanted_bug_; }
    float enticing_radius() const { return enticing_radius_; }
    int enticing_value() const { return enticing_value_; }
    bool can_eat_bug_for_upgrade() const { return can_eat_bug_for_upgrade_; }
    // Not holding a bug and not returning.
    bool head_free(const BugHolderNode& head) const;

private:
    void init_properties();
    void on_can_eat(bool v);
    void on_heads(int n);
    void lure();
    void release_lured();
    int first_free_head() const;
    std::string head_state(int index) const;
    void request(int index, const std::string& state);
    void brake(int index);
    void catch_bug();
    void return_bugs();
    void update_want();

    float enticing_radius_ = 0.0f;
    int enticing_value_ = 0;
    bool can_eat_bug_for_upgrade_ = false;
    std::string wanted_bug_;
    std::string want_bugs_names_;
    float count_time_for_upgrade_ = 0.0f;
    std::shared_ptr<fw::FwPropertyHolder> heads_holder_;
    std::shared_ptr<fw::FwPropertyHolder> main_holder_;
    std::shared_ptr<fw::FwPropertyHolder> want_holder_;
    std::shared_ptr<FlyCatcherVegetationStateRenderable> renderer_;
    int free_head_ = -1;
    std::vector<std::shared_ptr<BugHolderNode>> heads_;
};

}  // namespace kolta::verdane
