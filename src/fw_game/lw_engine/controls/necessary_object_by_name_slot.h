#pragma once
// One name of the find-by-name list: the display text of an object still to be found,
// rendered once into a transparent picture in the slot's font and colour and drawn
// scaled into the slot's box. The list control places, sizes, recolours and slides it;
// the task asks it to play its taken effect before the name leaves. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Font;
class Graphics;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw_game::lw_engine {

class LWSceneObject;

// The text a player reads for a listed item: an item by name's title, else the skin text
// at its name key (the key itself when the skin lacks it).
std::wstring item_display_text(const LWSceneObject& item);
// The item's name key: "root/object_names/" scene ["/" sub-scene] "/@" name.
std::string item_name_key(const LWSceneObject& item);

class NecessaryObjectByNameSlot {
public:
    explicit NecessaryObjectByNameSlot(const std::shared_ptr<LWSceneObject>& item);
    NecessaryObjectByNameSlot(std::string context, std::string name, std::wstring text);
    virtual ~NecessaryObjectByNameSlot();
    NecessaryObjectByNameSlot(const NecessaryObjectByNameSlot&) = delete;
    NecessaryObjectByNameSlot& operator=(const NecessaryObjectByNameSlot&) = delete;

    // The picture scaled to the box width, centred in the box height, with the alpha.
    virtual void draw(Fw::Graphics* g);
    virtual void update(float dt) {}
    // Calls done at once (when it is set).
    virtual void play_taken(std::function<void()> done);
    // The text in the font and colour on a transparent picture; empty without a font or
    // text.
    virtual std::shared_ptr<Fw::MemoryImage> on_create_image();

    void set_position(math::Point2<int> position) { position_ = position; }
    math::Point2<int> position() const { return position_; }
    void set_size(math::Dimensions2<int> size) { size_ = size; }
    math::Dimensions2<int> size() const { return size_; }
    // Kept as given; drawing clamps it.
    void set_alpha(float alpha) { alpha_ = alpha; }
    float alpha() const { return alpha_; }
    // Both drop the cached picture, even when the value is unchanged.
    void set_font(std::shared_ptr<Fw::Font> font);
    void set_color(const Fw::Color& color);
    const std::shared_ptr<Fw::Font>& font() const { return font_; }
    const Fw::Color& color() const { return color_; }
    void reset_image();
    // Drops the picture, takes the live object's current display text and renders again.
    void refresh_image();
    // Renders first when there is no picture; 0, 0 without one.
    math::Dimensions2<int> image_size();
    const std::shared_ptr<Fw::MemoryImage>& image() const { return image_; }

    std::weak_ptr<LWSceneObject> object() const { return object_; }
    const std::string& context() const { return context_; }
    const std::string& name() const { return name_; }
    const std::wstring& text() const { return text_; }

private:
    std::weak_ptr<LWSceneObject> object_;
    std::string context_;
    std::string name_;
    std::wstring text_;
    math::Point2<int> position_{0, 0};
    math::Dimensions2<int> size_{0, 0};
    float alpha_ = 1.0f;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_{0, 0, 0, 255};
    std::shared_ptr<Fw::MemoryImage> image_;
};

}  // namespace kolta::fw_game::lw_engine
