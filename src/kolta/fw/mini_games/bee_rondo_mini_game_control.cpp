#include "kolta/fw/mini_games/bee_rondo_mini_game_control.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw::mini_games {

namespace {

// A bee reports every event as not processed, so that the same press also reaches the
// circle, the game and the host's first look.
class BeeButton : public ImagePushButton {
public:
    HandlingResult process_event(const events::Event& event) override {
        ImagePushButton::process_event(event);
        return false;
    }
};

void write_bits(io::OStream& s, const std::vector<bool>& bits) {
    s << uint32_t(bits.size());
    for (bool bit : bits) io::write_byte(s, bit);
}

bool read_bits(io::IStream& s, std::vector<bool>& bits) {
    bits.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 1)) return false;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        bool bit = false;
        io::read_byte(s, bit);
        bits.push_back(bit);
    }
    return s.ok();
}

// "X_item_5" gives 5 and "X_item"; no trailing digits give 0 and the whole name.
uint32_t split_trailing_number(const std::string& name, std::string& base) {
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    base = name.substr(0, digits);
    const std::string number = name.substr(digits);
    if (number.empty()) return 0;
    if (!base.empty() && base.back() == '_') base.pop_back();
    // More digits than a count of bees can hold are refused like any other number.
    return number.size() > 9 ? 0xFFFFFFFFu : uint32_t(std::stoul(number));
}

}  // namespace

void BeeRondoMiniGameControl::SaveableData::save(io::OStream& s) const {
    s << uint32_t(0);
    for (const auto* bits : {&circle_rolls, &bee_rolls, &item_placed, &button_placed}) write_bits(s, *bits);
}

void BeeRondoMiniGameControl::SaveableData::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    bool ok = s.ok();
    for (auto* bits : {&circle_rolls, &bee_rolls, &item_placed, &button_placed}) ok = ok && read_bits(s, *bits);
    if (!ok) *this = SaveableData{};
}

BeeRondoMiniGameControl::BeeRondoMiniGameControl() : leave_on_transparent_pixel_click_(std::make_shared<bool>(false)) {}

BeeRondoMiniGameControl::~BeeRondoMiniGameControl() = default;

void BeeRondoMiniGameControl::build() {
    if (!data_) data_ = std::make_shared<SaveableData>();
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    if (config)
        config->bool_value("leave_on_transparent_pixel_click", false,
                           properties::make_property_value_updater<bool>(
                               [flag = leave_on_transparent_pixel_click_](bool value) { *flag = value; }));
    set_dimensions(application_size());
    std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    background_ = resources ? resources->image("background") : nullptr;
    if (circle_) circle_->detach();
    if (foreground_) foreground_->detach();
    circle_ = std::make_shared<CircleControl>(*this);
    add_child(*circle_);
    foreground_.reset();
    if (auto image = resources ? resources->image("foreground") : nullptr) {
        foreground_ = std::make_shared<StaticImage>();
        foreground_->set_image(image);
        foreground_->set_dimensions({image->GetWidth(), image->GetHeight()});
        add_child(*foreground_);
    }
    if (callback()) callback()->set_ready(circle_->all_placed());
}

bool BeeRondoMiniGameControl::place(const std::string& item_name) { return circle_ && circle_->place(item_name); }

void BeeRondoMiniGameControl::on_draw(Fw::Graphics* g) {
    if (g && background_) g->DrawImage(background_, 0, 0);
}

HandlingResult BeeRondoMiniGameControl::process_event(const events::Event& event) {
    const bool processed_before = event.processed_by() != nullptr;
    const HandlingResult result = BaseMiniGameControl::process_event(event);
    const auto* press = dynamic_cast<const SelectPressEvent*>(&event);
    if (!processed_before && press && *leave_on_transparent_pixel_click_ && background_ && callback()) {
        const math::Point2<int> at = press->get_position();
        const math::Point2<int> origin = get_absolute_position();
        if (fw_game::image_pixel_not_opaque(*background_, {at.x - origin.x, at.y - origin.y}))
            callback()->set_leave(true);
    }
    return result;
}

using Circle = BeeRondoMiniGameControl::CircleControl;

Circle::CircleControl(BeeRondoMiniGameControl& owner) : owner_(owner), settings_(std::make_shared<Settings>()) {
    set_dimensions(owner.get_dimensions());
    std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    if (resources) {
        circle_image_ = resources->image("circle");
        roll_image_ = resources->image("roll");
        decor_image_ = resources->image("circle_decor");
    }
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    if (config) {
        // The updaters keep the settings alive: the configuration may outlive the circle.
        const auto bind = [settings = settings_](auto member) {
            using Value = std::remove_reference_t<decltype((*settings).*member)>;
            return properties::make_property_value_updater<const Value&>(
                [settings, member](const Value& value) { (*settings).*member = value; });
        };
        config->point_value("circle_pos", {0, 0}, bind(&Settings::circle_pos));
        config->point_value("decor_pos", {0, 0}, bind(&Settings::decor_pos));
        config->float_value("rotate_speed", 1.0f, bind(&Settings::rotate_speed));
        config->float_value("roll_speed", 1.0f, bind(&Settings::roll_speed));
        config->float_value("roll_angle_offset", 0.0f, bind(&Settings::roll_angle_offset));
        config->int_value("closed_roll_from_center_distance", 100, bind(&Settings::closed_roll_from_center_distance));
        config->int_value("opened_roll_from_center_distance", 120, bind(&Settings::opened_roll_from_center_distance));
    }
    SaveableData& d = data();
    const bool set_up = d.item_placed.size() != bee_count;
    if (set_up) {
        d.item_placed.resize(bee_count, true);
        d.button_placed.resize(bee_count, true);
    }
    // A damaged save may hold fewer bees than the circle.
    d.button_placed.resize(std::max<size_t>(d.button_placed.size(), bee_count), true);
    for (uint32_t n = 1; n <= bee_count; ++n) {
        const uint32_t i = n - 1;
        auto record = std::make_shared<BeeButtonData>();
        record->button = std::make_shared<BeeButton>();
        if (config) {
            record->holder = std::make_shared<PropertyControlHolder>(
                *record->button, config->path() + "/bee_buttons/button_" + std::to_string(n), config->manager_id());
            if (set_up) {
                d.item_placed[i] = record->holder->bool_value("item_placed", true);
                d.button_placed[i] = record->holder->bool_value("button_placed", true);
            }
        }
        if (!d.button_placed[i]) record->button->hide();
        const std::string prefix = "bee_" + std::to_string(n);
        std::shared_ptr<Fw::Image> normal = resources ? resources->image(prefix + "_normal") : nullptr;
        std::shared_ptr<Fw::Image> active = resources ? resources->image(prefix + "_active") : nullptr;
        if (!active) active = normal;
        std::shared_ptr<Fw::Image> selected = resources ? resources->image(prefix + "_selected") : nullptr;
        if (!selected) selected = active;
        record->button->set_normal_image(normal);
        record->button->set_active_image(active);
        record->button->set_selected_image(selected);
        record->button->set_disabled_image(normal);
        if (callback() && callback()->is_design_mode() && normal && record->holder)
            record->holder->set_dimensions({normal->GetWidth(), normal->GetHeight()});
        record->button->set_on_click([this, i] { on_bee_click(i); });
        add_child(*record->button);
        buttons_.push_back(std::move(record));
    }
    d.circle_rolls.resize(bee_count, true);
    d.bee_rolls.resize(bee_count, false);
}

Circle::~CircleControl() = default;

BaseMiniGameCallback* Circle::callback() const { return owner_.callback().get(); }

BeeRondoMiniGameControl::SaveableData& Circle::data() const { return *owner_.saveable_data(); }

bool Circle::all_placed() const {
    const SaveableData& d = data();
    return std::all_of(d.item_placed.begin(), d.item_placed.end(), [](bool b) { return b; }) &&
           std::all_of(d.button_placed.begin(), d.button_placed.end(), [](bool b) { return b; });
}

bool Circle::is_solved() const {
    const SaveableData& d = data();
    return std::all_of(d.bee_rolls.begin(), d.bee_rolls.end(), [](bool b) { return b; }) &&
           std::none_of(d.circle_rolls.begin(), d.circle_rolls.end(), [](bool b) { return b; });
}

bool Circle::place(const std::string& name) {
    std::string base;
    const uint32_t i = split_trailing_number(name, base) - 1;
    const std::string game = callback() ? callback()->name() : std::string();
    SaveableData& d = data();
    std::vector<bool>* placed = nullptr;
    if (base == game + "_item")
        placed = &d.item_placed;
    else if (base == game + "_button")
        placed = &d.button_placed;
    if (!placed || i >= placed->size() || (*placed)[i]) return false;
    (*placed)[i] = true;
    if (placed == &d.button_placed && i < buttons_.size()) buttons_[i]->button->set_visible(true);
    if (all_placed() && callback()) callback()->set_ready(true);
    return true;
}

void Circle::on_bee_click(uint32_t index) {
    if (!all_placed() || (callback() && callback()->is_complete()) || angle_ != target_angle_ || rolling_index_ != -1)
        return;
    SaveableData& d = data();
    if (index >= d.circle_rolls.size() || index >= d.bee_rolls.size()) return;
    if (d.circle_rolls[index] == d.bee_rolls[index]) return;
    d.circle_rolls[index] = !d.circle_rolls[index];
    d.bee_rolls[index] = !d.bee_rolls[index];
    rolling_index_ = int(index);
    roll_progress_ = 0;
    target_angle_ += two_pi / float(buttons_.size());
}

void Circle::on_update(float seconds) {
    if (rolling_index_ != -1) {
        roll_progress_ += seconds * settings_->roll_speed;
        if (roll_progress_ >= 1.0f) rolling_index_ = -1;
        return;
    }
    if (angle_ != target_angle_) {
        angle_ += seconds * settings_->rotate_speed;
        if (!(angle_ < target_angle_)) {
            angle_ = target_angle_;
            auto& rolls = data().circle_rolls;
            if (!rolls.empty()) std::rotate(rolls.rbegin(), rolls.rbegin() + 1, rolls.rend());
            if (is_solved() && callback()) callback()->set_complete(true);
        }
    }
}

int Circle::roll_distance(uint32_t index) const {
    const SaveableData& d = data();
    if (index >= d.circle_rolls.size() || index >= d.item_placed.size() || !d.item_placed[index]) return -1;
    const int closed = settings_->closed_roll_from_center_distance, opened = settings_->opened_roll_from_center_distance;
    if (int(index) == rolling_index_) {
        const float u = d.circle_rolls[index] ? 1.0f - roll_progress_ : roll_progress_;
        return int(float(closed) + u * float(opened - closed) + 0.5f);
    }
    return d.circle_rolls[index] ? closed : -1;
}

void Circle::draw_roll(Fw::Graphics* g, int distance, float angle) const {
    const Settings& s = *settings_;
    const float x = float(s.circle_pos.x + circle_image_->GetWidth() / 2 + distance);
    const float y = float(s.circle_pos.y + circle_image_->GetHeight() / 2 - roll_image_->GetHeight() / 2);
    draw_image_rotated_alpha(roll_image_.get(), g, x, y, 1.0f, angle, float(-distance),
                             float(roll_image_->GetHeight() / 2), 0);
}

void Circle::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const SaveableData& d = data();
    const Settings& s = *settings_;
    if (circle_image_ && roll_image_) {
        const uint32_t n = uint32_t(d.circle_rolls.size());
        const float step = two_pi / float(std::max<uint32_t>(n, 1));
        const float turn = two_pi / float(std::max<size_t>(buttons_.size(), 1));
        for (uint32_t i = 0; i < n && i < d.item_placed.size() && i < d.bee_rolls.size(); ++i) {
            if (!d.item_placed[i]) continue;
            const float a = s.roll_angle_offset + float(i) * step;
            if (int(i) == rolling_index_) {
                draw_roll(g, roll_distance(i), a);
                continue;
            }
            if (d.circle_rolls[i]) {
                float turning = a;
                if (angle_ != target_angle_) turning += turn * (1.0f - (target_angle_ - angle_) / turn);
                draw_roll(g, s.closed_roll_from_center_distance, turning);
            }
            if (d.bee_rolls[i]) draw_roll(g, s.opened_roll_from_center_distance, a);
        }
        draw_image_rotated_centered_alpha(circle_image_.get(), g, float(s.circle_pos.x), float(s.circle_pos.y), 1.0f,
                                          angle_, 0);
    }
    if (decor_image_) g->DrawImage(decor_image_, s.decor_pos.x, s.decor_pos.y);
}

}  // namespace kolta::fw::mini_games
