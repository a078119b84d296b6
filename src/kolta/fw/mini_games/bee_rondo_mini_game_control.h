#pragma once
// The bee rondo: a circle turns about its centre with eight rolls on it at equal angles;
// eight bees stand for the same eight places. Missing rolls and bees are first placed
// from the inventory; then a click on a bee passes the roll between the bee and the
// circle place in front of it, and the circle turns one step. Solved when every bee
// holds a roll and the circle none. The state is shared with the host, which saves it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"
#include "kolta/math/point2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class PropertyControlHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::fw::mini_games {

class BeeRondoMiniGameControl : public BaseMiniGameControl {
public:
    static constexpr uint32_t bee_count = 8;
    static constexpr float two_pi = 6.2831855f;

    struct SaveableData {
        std::vector<bool> circle_rolls;
        std::vector<bool> bee_rolls;
        std::vector<bool> item_placed;
        std::vector<bool> button_placed;

        // u32 0, then the four lists, each a u32 count and one byte per entry.
        void save(io::OStream& s) const;
        // Replaces the lists; counts are bounded by the bytes left. A damaged record
        // leaves four empty lists, so that the configuration fills them anew.
        void load(io::IStream& s);
    };

    class CircleControl;

    BeeRondoMiniGameControl();
    ~BeeRondoMiniGameControl() override;

    HandlingResult process_event(const events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;
    void build() override;

    void set_saveable_data(std::shared_ptr<SaveableData> data) { data_ = std::move(data); }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    bool place(const std::string& item_name);

    const std::shared_ptr<CircleControl>& circle() const { return circle_; }
    bool leave_on_transparent_pixel_click() const { return *leave_on_transparent_pixel_click_; }

private:
    std::shared_ptr<Fw::Image> background_;
    std::shared_ptr<SaveableData> data_;
    std::shared_ptr<CircleControl> circle_;
    std::shared_ptr<StaticImage> foreground_;
    // Shared with the configuration's updater, which may outlive the control.
    std::shared_ptr<bool> leave_on_transparent_pixel_click_;
};

class BeeRondoMiniGameControl::CircleControl : public Control {
public:
    // A bee: the button, and the holder that places it from the layout path.
    struct BeeButtonData {
        std::shared_ptr<ImagePushButton> button;
        std::shared_ptr<PropertyControlHolder> holder;
    };
    // The numbers the configuration gives, shared with its updaters.
    struct Settings {
        math::Point2<int> circle_pos{0, 0};
        math::Point2<int> decor_pos{0, 0};
        int closed_roll_from_center_distance = 100;
        int opened_roll_from_center_distance = 120;
        float roll_angle_offset = 0;
        float rotate_speed = 1.0f;
        float roll_speed = 1.0f;
    };

    explicit CircleControl(BeeRondoMiniGameControl& owner);
    ~CircleControl() override;

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    void on_bee_click(uint32_t index);
    bool place(const std::string& name);
    bool all_placed() const;
    bool is_solved() const;

    float angle() const { return angle_; }
    float target_angle() const { return target_angle_; }
    int rolling_index() const { return rolling_index_; }
    float roll_progress() const { return roll_progress_; }
    const Settings& settings() const { return *settings_; }
    const std::vector<std::shared_ptr<BeeButtonData>>& buttons() const { return buttons_; }
    // The distance from the centre of the roll of place i as drawn now; -1 when that
    // place shows no roll on the circle.
    int roll_distance(uint32_t index) const;

private:
    BaseMiniGameCallback* callback() const;
    SaveableData& data() const;
    void draw_roll(Fw::Graphics* g, int distance, float angle) const;

    BeeRondoMiniGameControl& owner_;
    std::shared_ptr<Fw::Image> circle_image_;
    std::shared_ptr<Fw::Image> roll_image_;
    std::shared_ptr<Fw::Image> decor_image_;
    std::shared_ptr<Settings> settings_;
    float angle_ = 0;
    float target_angle_ = 0;
    int rolling_index_ = -1;
    float roll_progress_ = 0;
    std::vector<std::shared_ptr<BeeButtonData>> buttons_;
};

}  // namespace kolta::fw::mini_games
