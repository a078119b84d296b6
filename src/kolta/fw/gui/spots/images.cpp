#include "kolta/fw/gui/spots/images.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

namespace {

const Fw::Color kOpaqueWhite(255, 255, 255, 255);

int rounded(float value) { return int(value + 0.5f); }

}  // namespace

struct ImageSpot::Record {
    std::shared_ptr<Fw::Image> image;
    bool centered = false;
    Fw::Color color = kOpaqueWhite;
    float scale = 1;
    bool mirrored = false;
};

ImageSpot::ImageSpot() : record_(std::make_unique<Record>()) {}
ImageSpot::~ImageSpot() = default;

void ImageSpot::set_image(std::shared_ptr<Fw::Image> image) { record_->image = std::move(image); }
const std::shared_ptr<Fw::Image>& ImageSpot::get_image() const { return record_->image; }

std::pair<int, int> ImageSpot::get_image_size() const {
    if (!record_->image) return {0, 0};
    return {record_->image->GetWidth(), record_->image->GetHeight()};
}

void ImageSpot::set_centered(bool centered) { record_->centered = centered; }
void ImageSpot::set_color(const Fw::Color& color) { record_->color = color; }
const Fw::Color& ImageSpot::get_color() const { return record_->color; }
void ImageSpot::set_scale(float scale) { record_->scale = scale; }
float ImageSpot::get_scale() const { return record_->scale; }
void ImageSpot::set_mirrored(bool mirrored) { record_->mirrored = mirrored; }
bool ImageSpot::is_mirrored() const { return record_->mirrored; }

void ImageSpot::on_draw(Fw::Graphics* g) {
    const Record& r = *record_;
    if (!r.image) return;
    const SpotRect& rect = get_rect();
    const auto [width, height] = rect.get_dimensions();
    const int w = r.image->GetWidth();
    const int h = r.image->GetHeight();
    int x = rect.left;
    int y = rect.top;
    if (r.centered) {
        x += (width - w) / 2;
        y += (height - h) / 2;
    }
    const bool tinted = !(r.color == kOpaqueWhite);
    const Fw::Color old_color = g->GetColor();
    const bool old_colorize = g->GetColorizeImages();
    if (tinted) {
        g->SetColor(r.color);
        g->SetColorizeImages(true);
    }
    if (r.scale != 1) {
        const float s = r.scale;
        const Fw::Rect dest{rounded(float(x) + (1 - s) * float(w) / 2), rounded(float(y) + (1 - s) * float(h) / 2),
                            rounded(float(w) * s), rounded(float(h) * s)};
        g->DrawImageMirrored(r.image.get(), dest, Fw::Rect{0, 0, w, h}, r.mirrored);
    } else {
        g->DrawImageMirrored(r.image.get(), x, y, Fw::Rect{0, 0, std::min(w, width), std::min(h, height)},
                             r.mirrored);
    }
    if (tinted) {
        g->SetColor(old_color);
        g->SetColorizeImages(old_colorize);
    }
}

struct StaticImage::Record {
    std::string image_path;
    ImageSpot spot;
};

StaticImage::StaticImage() : BasicStatic(std::string(), lang_property_manager_id), record_(std::make_unique<Record>()) {}

StaticImage::StaticImage(Control& parent)
    : BasicStatic(parent, std::string(), lang_property_manager_id), record_(std::make_unique<Record>()) {}

StaticImage::StaticImage(const std::string& path, const std::string& manager_id)
    : BasicStatic(path, manager_id), record_(std::make_unique<Record>()) {
    record_->image_path = path;
    reload();
}

StaticImage::StaticImage(Control& parent, const std::string& path, const std::string& manager_id)
    : BasicStatic(parent, path, manager_id), record_(std::make_unique<Record>()) {
    record_->image_path = path;
    reload();
}

StaticImage::~StaticImage() = default;

void StaticImage::set_image(std::shared_ptr<Fw::Image> image) {
    if (image) set_dimensions({image->GetWidth(), image->GetHeight()});
    record_->spot.set_image(std::move(image));
}

void StaticImage::set_image_path(const std::string& path) {
    if (path == record_->image_path) return;
    record_->image_path = path;
    reload();
}

const std::string& StaticImage::get_image_path() const { return record_->image_path; }

void StaticImage::reload() {
    const std::string& path = record_->image_path;
    if (!path.empty()) {
        std::shared_ptr<Fw::Image> image;
        if (Skin* s = skin()) {
            image = s->image_from_path(path);
            if (!image) image = s->find_image(path);
        }
        record_->spot.set_image(std::move(image));
    }
    fit_spot();
}

const std::shared_ptr<Fw::Image>& StaticImage::get_image() const { return record_->spot.get_image(); }
std::pair<int, int> StaticImage::get_image_size() const { return record_->spot.get_image_size(); }
void StaticImage::set_scale(float scale) { record_->spot.set_scale(scale); }
float StaticImage::get_scale() const { return record_->spot.get_scale(); }
void StaticImage::set_mirrored(bool mirrored) { record_->spot.set_mirrored(mirrored); }
bool StaticImage::is_mirrored() const { return record_->spot.is_mirrored(); }
ImageSpot& StaticImage::spot() { return record_->spot; }

void StaticImage::on_draw(Fw::Graphics* g) {
    BasicStatic::on_draw(g);
    record_->spot.draw(g);
}

void StaticImage::on_dimensions_changed() {
    BasicStatic::on_dimensions_changed();
    fit_spot();
}

void StaticImage::fit_spot() {
    const math::Dimensions2<int> size = get_dimensions();
    record_->spot.set_dimensions(size.width, size.height);
}

}  // namespace kolta::fw
