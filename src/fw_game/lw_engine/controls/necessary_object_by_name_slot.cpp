#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw_game::lw_engine {

std::string item_name_key(const LWSceneObject& item) {
    const logic::BaseScene* scene = item.scene();
    const auto* renderable = dynamic_cast<const RenderableSceneObject*>(&item);
    return object_names_key(scene ? scene->name() : std::string(), renderable ? renderable->sub_scene() : std::string(),
                            item.name());
}

std::wstring item_display_text(const LWSceneObject& item) {
    if (const auto* by_name = dynamic_cast<const ItemByNameSceneObject*>(&item)) return by_name->title();
    return fw::skin_text_or_path(item_name_key(item));
}

NecessaryObjectByNameSlot::NecessaryObjectByNameSlot(const std::shared_ptr<LWSceneObject>& item)
    : object_(item), name_(item ? item->name() : std::string()), text_(item ? item_display_text(*item) : std::wstring()) {
    if (const auto* takeable = dynamic_cast<const TakeableSceneObject*>(item.get())) context_ = takeable->task_context();
}

NecessaryObjectByNameSlot::NecessaryObjectByNameSlot(std::string context, std::string name, std::wstring text)
    : context_(std::move(context)), name_(std::move(name)), text_(std::move(text)) {}

NecessaryObjectByNameSlot::~NecessaryObjectByNameSlot() = default;

void NecessaryObjectByNameSlot::play_taken(std::function<void()> done) {
    if (done) done();
}

void NecessaryObjectByNameSlot::set_font(std::shared_ptr<Fw::Font> font) {
    font_ = std::move(font);
    reset_image();
}

void NecessaryObjectByNameSlot::set_color(const Fw::Color& color) {
    color_ = color;
    reset_image();
}

void NecessaryObjectByNameSlot::reset_image() { image_.reset(); }

void NecessaryObjectByNameSlot::refresh_image() {
    image_.reset();
    if (auto object = object_.lock(); object && object->scene()) text_ = item_display_text(*object);
    image_ = on_create_image();
}

math::Dimensions2<int> NecessaryObjectByNameSlot::image_size() {
    if (!image_) refresh_image();
    if (!image_) return {0, 0};
    return {image_->GetWidth(), image_->GetHeight()};
}

std::shared_ptr<Fw::MemoryImage> NecessaryObjectByNameSlot::on_create_image() {
    if (!font_ || text_.empty()) return nullptr;
    const int width = font_->StringWidth(text_);
    const int height = font_->GetHeight();
    if (width <= 0 || height <= 0) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    image->ClearBits();
    Fw::Graphics graphics(image.get());
    font_->DrawString(&graphics, 0, font_->GetAscent(), text_, color_, Fw::Rect{0, 0, width, height});
    return image;
}

void NecessaryObjectByNameSlot::draw(Fw::Graphics* g) {
    if (!image_) refresh_image();
    if (!image_ || image_->GetWidth() <= 0) return;
    const float scale = float(size_.width) / float(image_->GetWidth());
    const int offset = int(float(size_.height) - float(image_->GetHeight()) * scale + 0.5f);
    fw::draw_image_alpha_scaled(image_.get(), g, position_.x, position_.y + offset / 2, alpha_, scale, 0);
}

}  // namespace kolta::fw_game::lw_engine
