#pragma once
// Design mode: the property window's chooser of scene objects picked with the mouse in the
// running game. While a pick runs a control covers the window: the object under the
// pointer is drawn a little larger on top with its name, a click takes it (with multi, a
// click toggles it and Enter accepts the picked ones), Escape gives up. The value is the
// picked names joined by "; ". Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/window_pick.h"
#include "properties/custom_value_selecter.h"

namespace Fw {
class Font;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class MaterialSceneObject;

class SelectMaterialObjectPropertyValueSelecter : public properties::CustomPropertyValueSelecter {
public:
    class ObjectSelecterControl : public fw::Control {
    public:
        // The scene's material objects that still exist, the highest deep level first; the
        // objects the value names start picked (unknown names are skipped).
        ObjectSelecterControl(BrevinorScene& scene, const std::string& value, bool multi);
        // Gives the hovered object its own look back.
        ~ObjectSelecterControl() override;

        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;
        void on_draw(Fw::Graphics* g) override;

        bool is_cancelled() const { return cancelled_; }
        bool is_accepted() const { return accepted_; }
        // The picked names in the set's order, joined by "; ".
        std::string value() const;
        std::shared_ptr<MaterialSceneObject> hovered() const { return hovered_.lock(); }
        const std::vector<std::shared_ptr<MaterialSceneObject>>& candidates() const { return candidates_; }

    private:
        using Picked = std::set<std::shared_ptr<MaterialSceneObject>, std::owner_less<std::shared_ptr<MaterialSceneObject>>>;
        void hover(const math::Point2<int>& at);
        void restore_hovered();

        bool cancelled_ = false;
        bool accepted_ = false;
        bool multi_;
        std::vector<std::shared_ptr<MaterialSceneObject>> candidates_;
        Picked selected_;
        std::weak_ptr<MaterialSceneObject> hovered_;
        std::shared_ptr<Fw::Font> font_;
    };

    explicit SelectMaterialObjectPropertyValueSelecter(bool multi) : multi_(multi) {}
    ~SelectMaterialObjectPropertyValueSelecter() override;

    // Nothing without a scene being played (or the one given for tests).
    void start_select(const std::string& value) override;
    void start_select(BrevinorScene& scene, const std::string& value);
    // Takes the control away and gives the custom cursors back as they were.
    void stop_select() override;
    bool is_selected() const override { return control_ && control_->is_accepted(); }
    std::string selected_value() const override { return control_ ? control_->value() : std::string(); }
    // True when no pick runs or the running one was given up.
    bool is_cancelled() override { return !control_ || control_->is_cancelled(); }

    bool multi() const { return multi_; }
    ObjectSelecterControl* control() const { return control_.get(); }

private:
    bool multi_;
    std::unique_ptr<ObjectSelecterControl> control_;
    fw::WindowPick pick_;
};

std::shared_ptr<SelectMaterialObjectPropertyValueSelecter> make_select_material_object_selecter(bool multi);
// Design mode: the names of (path, name) are picked with the mouse; nothing otherwise.
void register_object_picker(const std::string& path, const std::string& name, bool multi);

}  // namespace kolta::fw_game::lw_engine
