#pragma once
// Optional reactions of a bug kind to its life, named in the kind's "behaviours" list:
// "change_animation_by_life" (the bug runs once its life falls to a share of its maximum)
// and "pour_on_die" (a killed bug waters the plants around it). Saved with the bug.
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "properties/value_selecters.h"

namespace Fw {
class Graphics;
}
namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Bug;

// The back reference of a behaviour to its bug, under the bug's own saved class name.
void write_bug_reference(io::OStream& s, const Bug* bug);
Bug* read_bug_reference(io::IStream& s);

class BugBehaviour : public io::Object {
public:
    BugBehaviour() = default;
    explicit BugBehaviour(Bug* bug) : bug_(bug) {}

    // u32 version 0 and the bug reference.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    virtual void start() {}
    virtual void update(float dt) {}
    virtual void on_die() {}
    virtual void debug_draw(Fw::Graphics& g) {}

    Bug* bug() const { return bug_; }

protected:
    std::shared_ptr<fw::FwPropertyHolder> holder(const std::string& behaviour) const;

private:
    Bug* bug_ = nullptr;
};

class ChangeAnimationByLifeBehaviour : public BugBehaviour {
public:
    ChangeAnimationByLifeBehaviour() = default;
    explicit ChangeAnimationByLifeBehaviour(Bug* bug);

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void start() override;
    void update(float dt) override;

    float bug_life_k() const { return bug_life_k_; }
    float bug_speed_k() const { return bug_speed_k_; }
    const std::string& animation_name() const { return animation_name_; }
    bool changed() const { return changed_; }

private:
    void read_config();

    std::shared_ptr<fw::FwPropertyHolder> properties_;
    float bug_life_k_ = 0.5f;
    float bug_speed_k_ = 2.0f;
    std::string animation_name_ = "run";
    bool changed_ = false;
};

class PourOnDieBehaviour : public BugBehaviour {
public:
    PourOnDieBehaviour() = default;
    explicit PourOnDieBehaviour(Bug* bug);

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_die() override;
    void debug_draw(Fw::Graphics& g) override;

    float radius_pour() const { return radius_pour_; }

private:
    void read_config();

    std::shared_ptr<fw::FwPropertyHolder> properties_;
    float radius_pour_ = 0.0f;
};

// What the design-mode property window offers for a bug kind's "behaviours": the two
// behaviour names, filled on first use.
class BugsBehavioursListPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override;
    // Null past the end, as every list selecter answers.
    const char* item(int index) const override;

private:
    const std::vector<std::string>& names() const;
    mutable std::vector<std::string> names_;
};

// Registers the behaviour classes for loading.
void register_bug_behaviour_classes();

}  // namespace kolta::verdane
