#pragma once
// A picture of the scene's resources with a localised text centred in a rectangle over
// it, sized to the picture: the close-up content "static_text" and the password pad's
// done and wrong-entry panels. The picture is chosen once; the text key, font and colour
// follow their properties live. It takes no input. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/text/text_spot.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class SceneResourcesObject;

class ImageWithTextControl : public fw::Control {
public:
    // Layout at path in the property manager of the scene that owns the resources; the
    // text's rectangle, key, font and colour at path + "/text".
    ImageWithTextControl(const std::string& path, const std::weak_ptr<SceneResourcesObject>& resources);
    ~ImageWithTextControl() override;

    // The skin's text of the key (the key itself when missing).
    void set_text_key(const std::string& key);
    // The game resources' font of the name; an empty font when there is none.
    void set_font(const std::string& name);

    void on_draw(Fw::Graphics* g) override;

    const std::shared_ptr<Fw::Image>& image() const { return image_; }
    fw::TextSpot& text_spot() { return text_spot_; }

private:
    std::weak_ptr<SceneResourcesObject> resources_;
    std::shared_ptr<Fw::Image> image_;
    fw::TextSpot text_spot_;
    std::unique_ptr<fw::PropertySpotHolder> spot_holder_;
    std::unique_ptr<fw::FwPropertyHolder> text_holder_;
};

// The property manager id of the scene that owns the resources; empty without one.
std::string scene_manager_of(const std::shared_ptr<SceneResourcesObject>& resources);
// The game resources' font of the name for the scene that owns the resources.
std::shared_ptr<Fw::Font> scene_game_font(const std::shared_ptr<SceneResourcesObject>& resources,
                                          const std::string& name);

}  // namespace kolta::fw_game::lw_engine
