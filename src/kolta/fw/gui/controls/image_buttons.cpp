#include "kolta/fw/gui/controls/image_buttons.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/skins/skin.h"

namespace kolta::fw {

namespace {

using ImagePtr = std::shared_ptr<Fw::Image>;

ImagePtr skin_image(const std::string& path, const char* suffix) {
    Skin* s = skin();
    return s && !path.empty() ? s->find_image(path + suffix) : nullptr;
}

}  // namespace

struct ImagePushButton::Images {
    ImagePtr normal;
    ImagePtr active;
    ImagePtr selected;
    ImagePtr disabled;
    ImagePtr current;
};

ImagePushButton::ImagePushButton() : images_(std::make_unique<Images>()) {}

ImagePushButton::ImagePushButton(Control& parent, const std::string& path)
    : BasicButton(parent, path), images_(std::make_unique<Images>()) {
    if (path.empty()) return;
    images_->normal = skin_image(path, "/normal");
    images_->active = skin_image(path, "/active");
    images_->selected = skin_image(path, "/selected");
    images_->disabled = skin_image(path, "/disabled");
    images_->current = images_->normal;
}

ImagePushButton::~ImagePushButton() = default;

void ImagePushButton::set_normal_image(ImagePtr image) {
    images_->normal = std::move(image);
    images_->current = images_->normal;
}
void ImagePushButton::set_active_image(ImagePtr image) { images_->active = std::move(image); }
void ImagePushButton::set_selected_image(ImagePtr image) { images_->selected = std::move(image); }
void ImagePushButton::set_disabled_image(ImagePtr image) { images_->disabled = std::move(image); }
const ImagePtr& ImagePushButton::get_normal_image() const { return images_->normal; }
const ImagePtr& ImagePushButton::get_active_image() const { return images_->active; }
const ImagePtr& ImagePushButton::get_selected_image() const { return images_->selected; }
const ImagePtr& ImagePushButton::get_disabled_image() const { return images_->disabled; }
const ImagePtr& ImagePushButton::get_current_image() const { return images_->current; }

void ImagePushButton::on_draw(Fw::Graphics* g) {
    Fw::Image* image = !is_enabled() && images_->disabled ? images_->disabled.get() : images_->current.get();
    if (!image) return;
    const math::Dimensions2<int> size = get_dimensions();
    g->DrawImageStretched(image, 0, 0, size.width, size.height);
}

void ImagePushButton::on_selected() {
    BasicButton::on_selected();
    images_->current = images_->selected;
    mark_dirty();
}

void ImagePushButton::on_deselected() {
    BasicButton::on_deselected();
    images_->current = is_active() ? images_->active : images_->normal;
    mark_dirty();
}

void ImagePushButton::on_activated() {
    BasicButton::on_activated();
    images_->current = is_selected() ? images_->selected : images_->active;
    mark_dirty();
}

void ImagePushButton::on_deactivated() {
    BasicButton::on_deactivated();
    images_->current = images_->normal;
    mark_dirty();
}

struct ImageCheckButton::Record {
    ImagePtr normal;
    ImagePtr active;
    ImagePtr selected;
    ImagePtr disabled;
    ImagePtr checked_normal;
    ImagePtr checked_active;
    ImagePtr checked_selected;
    ImagePtr checked_disabled;
    ImagePtr current;
    bool checked = false;
    std::function<void(bool)> on_check_changed;
};

ImageCheckButton::ImageCheckButton() : record_(std::make_unique<Record>()) {}

ImageCheckButton::ImageCheckButton(Control& parent, const std::string& path)
    : BasicButton(parent, path), record_(std::make_unique<Record>()) {
    Record& r = *record_;
    r.normal = skin_image(path, "/normal");
    r.active = skin_image(path, "/active");
    r.selected = skin_image(path, "/selected");
    r.disabled = skin_image(path, "/disabled");
    r.checked_normal = skin_image(path, "/checked-normal");
    r.checked_active = skin_image(path, "/checked-active");
    r.checked_selected = skin_image(path, "/checked-selected");
    r.checked_disabled = skin_image(path, "/checked-disabled");
    r.current = r.normal;
}

ImageCheckButton::~ImageCheckButton() = default;

bool ImageCheckButton::is_checked() const { return record_->checked; }

void ImageCheckButton::set_checked(bool checked) {
    if (checked != record_->checked) change_checked(checked);
}

void ImageCheckButton::change_checked(bool checked) {
    record_->checked = checked;
    if (checked) {
        show_checked_images();
    } else {
        show_unchecked_images();
    }
    if (record_->on_check_changed) record_->on_check_changed(checked);
}

void ImageCheckButton::set_on_check_changed(std::function<void(bool)> callback) {
    record_->on_check_changed = std::move(callback);
}

void ImageCheckButton::set_normal_image(ImagePtr image) {
    record_->normal = std::move(image);
    if (!record_->current) record_->current = record_->normal;
}
void ImageCheckButton::set_active_image(ImagePtr image) { record_->active = std::move(image); }
void ImageCheckButton::set_selected_image(ImagePtr image) { record_->selected = std::move(image); }
void ImageCheckButton::set_disabled_image(ImagePtr image) { record_->disabled = std::move(image); }
void ImageCheckButton::set_checked_normal_image(ImagePtr image) { record_->checked_normal = std::move(image); }
void ImageCheckButton::set_checked_active_image(ImagePtr image) { record_->checked_active = std::move(image); }
void ImageCheckButton::set_checked_selected_image(ImagePtr image) { record_->checked_selected = std::move(image); }
void ImageCheckButton::set_checked_disabled_image(ImagePtr image) { record_->checked_disabled = std::move(image); }
const ImagePtr& ImageCheckButton::get_current_image() const { return record_->current; }

void ImageCheckButton::show_checked_images() {
    record_->current = is_active() ? record_->checked_active : record_->checked_normal;
}

void ImageCheckButton::show_unchecked_images() {
    record_->current = is_active() ? record_->active : record_->normal;
}

void ImageCheckButton::on_draw(Fw::Graphics* g) {
    Record& r = *record_;
    Fw::Image* image = r.current.get();
    if (!is_enabled()) {
        if (r.checked && r.checked_disabled) {
            image = r.checked_disabled.get();
        } else if (r.disabled) {
            image = r.disabled.get();
        }
    }
    if (image) g->DrawImage(image, 0, 0);
}

void ImageCheckButton::on_selected() {
    BasicButton::on_selected();
    record_->current = record_->checked ? record_->checked_selected : record_->selected;
    mark_dirty();
}

void ImageCheckButton::on_deselected() {
    BasicButton::on_deselected();
    Record& r = *record_;
    if (!is_active()) {
        r.current = r.checked ? r.checked_normal : r.normal;
    } else {
        // The press ends over the button: the check turns before the click is reported.
        change_checked(!r.checked);
    }
    mark_dirty();
}

void ImageCheckButton::on_activated() {
    BasicButton::on_activated();
    Record& r = *record_;
    if (r.checked) {
        r.current = is_selected() ? r.checked_selected : r.checked_active;
    } else {
        r.current = is_selected() ? r.selected : r.active;
    }
    mark_dirty();
}

void ImageCheckButton::on_deactivated() {
    BasicButton::on_deactivated();
    record_->current = record_->checked ? record_->checked_normal : record_->normal;
    mark_dirty();
}

}  // namespace kolta::fw
