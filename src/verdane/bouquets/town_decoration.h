#pragma once
// A piece of scenery of a town screen: a 3-D animation standing at a fixed position of the
// town, or hanging on a named point of the town's own animation, which quests show and
// hide with a fade. Its configuration is the node "root/locations/<location>/town/
// decorations/<name>" of the database "town_decoration_<location>": "draw_priority",
// "link_point_name", "position" ("x; y") and "visible" (read once). Its animation is
// "data/game/towns/a3d/<location>/decoration/<name>/<name>.a3d". The town saves its
// decorations; a fade running when the game was saved goes on after loading. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "kolta/math/point2.h"
#include "verdane/farm/visual_object.h"

namespace kolta::fw {
class Control;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class SimpleTown;
class VDVisiblePropertyHolder;

class TownDecoration : public io::Object, public VisualObject {
public:
    // One fade: from the start alpha to the end alpha over the duration.
    struct Transition {
        float start = 0.0f;
        float end = 1.0f;
        float duration = 0.0f;
        float remaining = 0.0f;
        // 1 show, 0 hide.
        std::int32_t kind = 1;
    };

    // Empty, before a saved decoration is read into it.
    TownDecoration();
    // Reads the configuration; an empty name or a town without a location is a logic
    // error ("Town decoration name can't by empty!", "Location name can't by empty!").
    TownDecoration(std::string name, SimpleTown* town);
    ~TownDecoration() override;

    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    bool visible() const { return visible_; }
    float alpha() const { return alpha_; }
    int draw_priority() const { return draw_priority_; }
    const std::string& link_point_name() const { return link_point_name_; }
    const math::Point2<int>& position() const { return position_; }
    const std::vector<Transition>& fades() const { return fades_; }
    const std::shared_ptr<fw::Control>& control() const { return control_; }
    void set_town(SimpleTown* town) { town_ = town; }

    // Queue a fade in (out) over the seconds, unless the decoration already is (or is
    // becoming) visible (hidden). A fade of 0 seconds or less ends at its next update.
    void show(float seconds);
    void hide(float seconds);

    int depth_key() const override { return draw_priority_; }
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;

    // u32 version 1, name, location, the visible byte, alpha and the queued fades. A
    // version 0 record ends after the visible byte. A name or location that is empty or
    // not plain, or more fades than bytes left, fails the stream.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    std::string animation_path() const;

private:
    void init_properties();
    void load_animation();

    std::vector<Transition> fades_;
    SimpleTown* town_ = nullptr;
    std::string name_;
    std::string location_;
    int draw_priority_ = 0;
    bool visible_ = false;
    std::shared_ptr<fw::Control> control_;
    std::shared_ptr<VDVisiblePropertyHolder> holder_;
    std::string link_point_name_;
    math::Point2<int> position_{0, 0};
    float alpha_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
};

}  // namespace kolta::verdane
