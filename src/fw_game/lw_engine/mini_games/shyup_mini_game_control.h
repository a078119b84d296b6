#pragma once
// The shyup board: a full-screen control drawing the fader and the game area's
// background, and its child, the game area, drawing the items and the meter text. Items
// are dragged with the left button; on release an item snaps into a free slot whose
// centre lies at most 30 px from its own centre, else onto the free probe when its centre
// lies less than 30 px from the probe's, else stays where it was dropped inside the box,
// else goes back. A slot or the probe is taken while an item's stored place is on it, and
// the dragged item keeps its old place until it is put down. The meter shows the value of
// the item on the probe. A press outside the game area asks the host to leave. Positions
// of items, slots, probe and box are in game-area coordinates. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/render_layers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class DelayLoadSimpleImageRenderable;
class SceneResourcesObject;
class ShyupItem;
class ShyupMiniGameSceneObject;

class ShyupMiniGameControl : public fw::Control {
public:
    static constexpr double snap_distance = 30.0;

    struct Rect {
        math::Point2<int> position{0, 0};
        math::Dimensions2<int> dimensions{0, 0};
        // Left and top inclusive.
        bool contains(const math::Point2<int>& point) const;
        // ((2 x + width) / 2, (2 y + height) / 2), truncated.
        math::Point2<int> centre() const;
    };

    struct ItemData {
        size_t index = 0;
        std::shared_ptr<DelayLoadSimpleImageRenderable> image;
        Rect target;
        std::shared_ptr<fw::FwPropertyHolder> target_holder;
        std::shared_ptr<fw::FwPropertyHolder> item_holder;
        bool image_loaded() const;
    };

    class GameControl : public fw::Control {
    public:
        explicit GameControl(ShyupMiniGameControl& parent);
        void update(float dt);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event&) override { return false; }
        void on_draw(Fw::Graphics* g) override;
        RenderLayers& layers() { return layers_; }
        const std::string& meter_text() const { return meter_text_; }

    private:
        ShyupMiniGameControl& parent_;
        RenderLayers layers_;
        std::shared_ptr<fw::PropertyControlHolder> holder_;
        std::shared_ptr<fw::FwPropertyHolder> meter_holder_;
        Rect meter_;
        std::string meter_text_;
    };

    explicit ShyupMiniGameControl(ShyupMiniGameSceneObject& host);
    ~ShyupMiniGameControl() override;

    // Makes the item views anew; read: each item's keys are read from the configuration
    // (its place, size, picture and value), else the items keep what they hold.
    void rebuild(bool read);
    void update(float dt);
    bool wants_leave() const { return wants_leave_; }
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    // Never reports the event as handled.
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;
    void release_host() { host_ = nullptr; }

    // The press, drag and release in screen coordinates, as the events carry them.
    void press(const math::Point2<int>& point);
    void move(const math::Point2<int>& point);
    void release();

    bool slot_free(const ItemData& view) const;
    bool probe_free() const;
    const std::vector<std::shared_ptr<ItemData>>& views() const { return views_; }
    std::shared_ptr<ItemData> dragged() const { return dragged_.lock(); }
    const Rect& probe() const { return probe_; }
    const Rect& box() const { return box_; }
    const std::shared_ptr<GameControl>& game_control() const { return game_control_; }
    ShyupMiniGameSceneObject* host() const { return host_; }
    ShyupItem* item_of(const ItemData& view) const;
    SceneResourcesObject* resources() const;
    const std::string& path() const { return path_; }
    const std::string& manager() const { return manager_; }

private:
    void bind_rect(std::shared_ptr<fw::FwPropertyHolder>& holder, const std::string& path, Rect& rect);
    void put(ItemData& view, const math::Point2<int>& position);

    ShyupMiniGameSceneObject* host_;
    std::string path_;
    std::string manager_;
    bool wants_leave_ = false;
    std::vector<std::shared_ptr<ItemData>> views_;
    std::weak_ptr<ItemData> dragged_;
    math::Point2<int> grab_offset_{0, 0};
    math::Point2<int> drag_origin_{0, 0};
    Rect probe_;
    Rect box_;
    std::shared_ptr<fw::FwPropertyHolder> probe_holder_;
    std::shared_ptr<fw::FwPropertyHolder> box_holder_;
    std::shared_ptr<GameControl> game_control_;
    RenderLayers layers_;
    std::shared_ptr<fw::PropertyControlHolder> holder_;
    std::shared_ptr<DelayLoadSimpleImageRenderable> background_;
};

}  // namespace kolta::fw_game::lw_engine
