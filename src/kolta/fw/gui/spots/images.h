#pragma once
// Pictures: a spot that draws one image in its rectangle (centred, scaled, mirrored or
// tinted), and the static control that shows a skin image through such a spot covering
// the whole control. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "framework/images/color.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/basic_static.h"

namespace Fw {
class Image;
}

namespace kolta::fw {

class ImageSpot : public BasicSpot {
public:
    ImageSpot();
    ~ImageSpot() override;

    void set_image(std::shared_ptr<Fw::Image> image);
    const std::shared_ptr<Fw::Image>& get_image() const;
    // (0, 0) without an image.
    std::pair<int, int> get_image_size() const;
    void set_centered(bool centered);
    void set_color(const Fw::Color& color);
    const Fw::Color& get_color() const;
    // The scaled image stays centred where the unscaled one would be.
    void set_scale(float scale);
    float get_scale() const;
    void set_mirrored(bool mirrored);
    bool is_mirrored() const;

protected:
    void on_draw(Fw::Graphics* g) override;

private:
    struct Record;
    std::unique_ptr<Record> record_;
};

class StaticImage : public BasicStatic {
public:
    StaticImage();
    explicit StaticImage(Control& parent);
    // The layout path is also the image path.
    StaticImage(const std::string& path, const std::string& manager_id);
    StaticImage(Control& parent, const std::string& path, const std::string& manager_id);
    ~StaticImage() override;

    // A non-empty image also sizes the control.
    void set_image(std::shared_ptr<Fw::Image> image);
    // Reloads only when the path changes.
    void set_image_path(const std::string& path);
    const std::string& get_image_path() const;
    // The image of the skin node at the path, else the image resource of that id.
    void reload();

    const std::shared_ptr<Fw::Image>& get_image() const;
    std::pair<int, int> get_image_size() const;
    void set_scale(float scale);
    float get_scale() const;
    void set_mirrored(bool mirrored);
    bool is_mirrored() const;
    ImageSpot& spot();

    bool is_editable() const override { return true; }
    void on_draw(Fw::Graphics* g) override;
    void on_dimensions_changed() override;

private:
    struct Record;
    void fit_spot();

    std::unique_ptr<Record> record_;
};

}  // namespace kolta::fw
