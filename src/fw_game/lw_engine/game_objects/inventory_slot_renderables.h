#pragma once
// How an inventory entry looks in its slot: the item's state picture fitted into the
// slot (a red placeholder with the item's name when the picture is missing) and, for
// items that stack in one slot, a counter of stacked and expected items in the slot's
// bottom-right corner. The panel sets the rectangle before every draw. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "fw_game/base_renderable.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
class TextSpot;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class InventoryGameObject;
class InventoryItemGameObject;
class InventoryItemsByTypeGameObject;

class InventorySlotRenderable : public BaseRenderable {
public:
    void set_position(float x, float y) { x_ = x, y_ = y; }
    void set_dimensions(float width, float height) { width_ = width, height_ = height; }
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }

protected:
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

class InventorySlotItemRenderable : public InventorySlotRenderable {
public:
    InventorySlotItemRenderable(std::weak_ptr<InventoryItemGameObject> item, bool multi_slot);
    ~InventorySlotItemRenderable() override;

    void draw(Fw::Graphics& graphics) override;
    // The picture of the item's current state.
    virtual std::shared_ptr<Fw::Image> state_image();

    int total_count() const { return total_count_; }
    bool has_counter_font() const { return counter_font_ != nullptr; }
    // Tests and tools: the counter font without the game's resources.
    void set_counter_font(std::shared_ptr<Fw::Font> font) { counter_font_ = std::move(font); }
    // The counter text of the last draw; empty when none was drawn.
    const std::string& counter_text() const { return counter_text_; }

protected:
    std::weak_ptr<InventoryItemGameObject> item_;

private:
    bool multi_slot_;
    void draw_counter(Fw::Graphics& graphics, InventoryItemGameObject& item);

    std::shared_ptr<Fw::Image> image_;
    std::string image_state_;
    std::shared_ptr<Fw::Font> counter_font_;
    Fw::Color counter_color_{0, 0, 0};
    std::weak_ptr<InventoryGameObject> inventory_;
    std::shared_ptr<fw::FwPropertyHolder> count_holder_;
    std::shared_ptr<fw::FwPropertyHolder> style_holder_;
    int total_count_ = 1;
    std::string counter_text_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class GlobalInventorySlotItemRenderable : public InventorySlotItemRenderable {
public:
    GlobalInventorySlotItemRenderable(std::weak_ptr<InventoryItemGameObject> item, bool multi_slot);
    ~GlobalInventorySlotItemRenderable() override;

    std::shared_ptr<Fw::Image> state_image() override { return global_image_; }
    // Ends the picture's binding.
    void on_finished() override;

private:
    std::shared_ptr<Fw::Image> global_image_;
    std::shared_ptr<fw::FwPropertyHolder> image_holder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The slot of a find-by-type type: the type's picture "inventory/" + type name from the
// current scene (a red rectangle with that name while missing), and along the slot's
// bottom edge a strip with the skin text "root/tasks/by_type/@counter" ("%current%" found
// of "%total%" needed) in the style of "root/gui/necessary_objects_by_type", read at the
// first draw. The text is made anew only when the remaining count changes.
class InventorySlotItemsByTypeRenderable : public InventorySlotRenderable {
public:
    explicit InventorySlotItemsByTypeRenderable(std::shared_ptr<InventoryItemsByTypeGameObject> slot);
    ~InventorySlotItemsByTypeRenderable() override;

    void draw(Fw::Graphics& graphics) override;

    const std::shared_ptr<InventoryItemsByTypeGameObject>& slot() const { return slot_; }
    // Null before the first draw.
    const std::shared_ptr<fw::TextSpot>& counter_spot() const { return counter_spot_; }
    int shown_remaining() const { return shown_remaining_; }
    // Tests and tools: the strip's font without the game's resources.
    void set_counter_font(std::shared_ptr<Fw::Font> font);

private:
    void make_counter_spot();

    std::shared_ptr<InventoryItemsByTypeGameObject> slot_;
    std::shared_ptr<Fw::Image> image_;
    std::shared_ptr<fw::TextSpot> counter_spot_;
    int shown_remaining_ = -1;
    Fw::Color back_color_{255, 255, 255};
};

// The picture fitted into (x, y, width, height): uniformly scaled and centred. Returns
// the top-left corner and the drawn size through the out parameters.
void fit_into_slot(float image_width, float image_height, float x, float y, float width, float height, float& out_x,
                   float& out_y, float& out_width, float& out_height);
// Draws the image fitted into the rectangle in opaque white.
void draw_fitted_image(Fw::Graphics& graphics, Fw::Image& image, float x, float y, float width, float height);
// The red rectangle with the text centred in black "Courier New" 12; the colour is restored.
void draw_missing_picture(Fw::Graphics& graphics, const std::string& text, float x, float y, float width, float height);

}  // namespace kolta::fw_game::lw_engine
