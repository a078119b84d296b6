#include "fw_game/lw_engine/objects/tasks/lantern_scene_objects.h"

#include <algorithm>
#include <cstring>

#include "framework/images/geometry.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

const char* const ray_image_name = "lantern/lantern_ray";
const char* const darkness_message = "Размер картинки темноты должен быть кратный степени двойки";
const char* const lamp_message = "Размер картинки фонаря должен быть кратный степени двойки";

bool is_power_of_two(int value) { return value > 0 && (value & (value - 1)) == 0; }

int next_power_of_two(int value) {
    int power = 1;
    while (power < value && power < (1 << 30)) power <<= 1;
    return power;
}

std::shared_ptr<Fw::MemoryImage> ray_image_of(const logic::BaseSceneObject& object) {
    const logic::BaseScene* owner = object.scene();
    GameResources* resources = owner ? game_resources_of_game(owner->game()) : nullptr;
    return resources ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->get_image(ray_image_name)) : nullptr;
}

std::weak_ptr<logic::BaseInputHandler> input_handler_of(const LWSceneObject& object) {
    const BrevinorScene* owner = object.brevinor_scene();
    return owner ? std::weak_ptr<logic::BaseInputHandler>(owner->input_handler()) : std::weak_ptr<logic::BaseInputHandler>();
}

}  // namespace

LampSceneObject::LampSceneObject(const char* on_kind, const char* off_kind) : on_kind_(on_kind), off_kind_(off_kind) {}
LampSceneObject::~LampSceneObject() = default;

void LampSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_byte(s, lit_);
}

void LampSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    io::read_byte(s, lit_);
}

void LampSceneObject::activate() {
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { handle_action(action); });
}

void LampSceneObject::deactivate() { subscriptions_.reset(); }

void LampSceneObject::on_detached() { subscriptions_.reset(); }

void LampSceneObject::handle_action(const logic::BaseAction& action) {
    const std::string& kind = static_cast<const CustomAction&>(action).block.name;
    if (kind == on_kind_) lit_ = true;
    if (kind == off_kind_) lit_ = false;
}

std::shared_ptr<Fw::MemoryImage> pad_to_power_of_two(const std::shared_ptr<Fw::MemoryImage>& image,
                                                     const std::string& message) {
    if (!image) return image;
    const int width = image->GetWidth(), height = image->GetHeight();
    if (width <= 0 || height <= 0) return image;
    if (is_power_of_two(width) && is_power_of_two(height)) return image;
    if (is_design_mode()) show_design_message("Error", message);
    auto padded = std::make_shared<Fw::MemoryImage>();
    const int padded_width = next_power_of_two(width), padded_height = next_power_of_two(height);
    padded->Create(padded_width, padded_height);
    uint32_t* to = padded->GetBits();
    const uint32_t* from = image->GetBits();
    if (!to) return image;
    std::fill(to, to + size_t(padded_width) * size_t(padded_height), 0u);
    if (from)
        for (int y = 0; y < height; ++y)
            std::memcpy(to + size_t(y) * size_t(padded_width), from + size_t(y) * size_t(width), size_t(width) * 4);
    padded->OnBitsChanged();
    return padded;
}

UltraVioletSceneObjectRenderable::UltraVioletSceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image,
                                                                   int32_t deep_level)
    : SceneObjectRenderable(std::move(image), deep_level) {}

UltraVioletSceneObjectRenderable::~UltraVioletSceneObjectRenderable() = default;

void UltraVioletSceneObjectRenderable::update(float) {
    if (!lit_ || !is_visible()) {
        shown_ = false;
        return;
    }
    if (!source_image_) {
        source_image_ = image();
        work_image_.reset();
        if (!source_image_) return;
    }
    auto handler = input_handler_.lock();
    const int source_width = source_image_->GetWidth(), source_height = source_image_->GetHeight();
    const uint32_t* source = source_image_->GetBits();
    const uint32_t* ray = ray_image_ ? ray_image_->GetBits() : nullptr;
    // Nothing to mask with, or nothing to mask: the lamp shows nothing of the picture.
    if (!handler || !ray || !source || source_width <= 0 || source_height <= 0) {
        shown_ = false;
        return;
    }
    shown_ = true;
    const int cx = handler->cursor_x(), cy = handler->cursor_y();
    if (cx == last_x_ && cy == last_y_) return;
    last_x_ = cx;
    last_y_ = cy;
    if (!work_image_) {
        work_image_ = std::make_shared<Fw::MemoryImage>();
        work_image_->Create(source_width, source_height);
        if (uint32_t* bits = work_image_->GetBits())
            std::fill(bits, bits + size_t(source_width) * size_t(source_height), 0u);
        set_image(work_image_);
    }
    uint32_t* work = work_image_->GetBits();
    if (!work) return;
    bool cleared = false;
    if (dirty_.right - dirty_.left >= 1 && dirty_.bottom - dirty_.top >= 1) {
        for (int y = dirty_.top; y < dirty_.bottom; ++y)
            std::fill(work + size_t(y) * size_t(source_width) + dirty_.left,
                      work + size_t(y) * size_t(source_width) + dirty_.right, 0u);
        dirty_ = Rect{};
        cleared = true;
    }
    const int ray_width = ray_image_->GetWidth(), ray_height = ray_image_->GetHeight();
    const int left = cx - ray_width / 2, top = cy - ray_height / 2;
    const int right = left + ray_width, bottom = top + ray_height;
    const math::Point2<int> at = position();
    const int overlap_left = std::max(left, at.x), overlap_top = std::max(top, at.y);
    const int overlap_right = std::max(overlap_left, std::min(right, at.x + source_width));
    const int overlap_bottom = std::max(overlap_top, std::min(bottom, at.y + source_height));
    if (overlap_right == overlap_left || overlap_bottom == overlap_top) {
        shown_ = false;
        if (cleared) work_image_->OnBitsChanged();
        return;
    }
    dirty_ = Rect{overlap_left - at.x, overlap_top - at.y, overlap_right - at.x, overlap_bottom - at.y};
    for (int y = dirty_.top; y < dirty_.bottom; ++y) {
        const uint32_t* source_row = source + size_t(y) * size_t(source_width);
        const uint32_t* ray_row = ray + size_t(at.y + y - top) * size_t(ray_width);
        uint32_t* work_row = work + size_t(y) * size_t(source_width);
        for (int x = dirty_.left; x < dirty_.right; ++x) {
            const uint32_t pixel = source_row[x];
            const uint32_t beam = ray_row[at.x + x - left] >> 24;
            // trunc(aS x aR / 255 + 0.5) in integers: the product is never halfway between two
            // multiples of 255, so this rounds like the floating form.
            const uint32_t alpha = ((pixel >> 24) * beam * 2 + 255) / 510;
            work_row[x] = (pixel & 0x00FFFFFFu) | alpha << 24;
        }
    }
    work_image_->OnBitsChanged();
}

void UltraVioletSceneObjectRenderable::draw(Fw::Graphics& graphics) {
    if (shown_) SceneObjectRenderable::draw(graphics);
}

DarknessSceneObjectRenderable::DarknessSceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, int32_t deep_level)
    : SceneObjectRenderable(nullptr, deep_level) {
    set_image(pad_to_power_of_two(image, darkness_message));
}

DarknessSceneObjectRenderable::~DarknessSceneObjectRenderable() = default;

void DarknessSceneObjectRenderable::set_ray_image(const std::shared_ptr<Fw::MemoryImage>& image, float scale) {
    ray_image_ = pad_to_power_of_two(image, lamp_message);
    lantern_scale_ = scale;
}

void DarknessSceneObjectRenderable::draw(Fw::Graphics& graphics) {
    if (!lit_) {
        SceneObjectRenderable::draw(graphics);
        return;
    }
    const auto& dark = image();
    auto handler = input_handler_.lock();
    // A lit layer without its beam, or without a cursor to centre it on, is not drawn.
    if (!dark || !ray_image_ || !handler) return;
    const float cx = float(handler->cursor_x()), cy = float(handler->cursor_y());
    Fw::Image* saved_mask = graphics.mMaskImage;
    const bool saved_wrap_u = graphics.mMaskWrapU, saved_wrap_v = graphics.mMaskWrapV;
    graphics.SetMaskWrapU(false);
    graphics.SetMaskWrapV(false);
    graphics.SetMaskImage(ray_image_.get());
    const float sw = float(ray_image_->GetWidth()) * lantern_scale_;
    const float sh = float(ray_image_->GetHeight()) * lantern_scale_;
    const float dw = float(dark->GetWidth()), dh = float(dark->GetHeight());
    const float beam_left = cx - sw / 2, beam_top = cy - sh / 2;
    const auto alpha_byte = uint32_t(std::clamp(alpha(), 0.0f, 1.0f) * 255.0f);
    const uint32_t color = alpha_byte << 24 | 0x00FFFFFFu;
    const auto vertex = [&](float x, float y) {
        Fw::TriVertex v;
        v.x = x;
        v.y = y;
        v.z = 0;
        v.rhw = 1;
        v.u = x > 0 ? 1.0f : 0.0f;
        v.v = y > 0 ? 1.0f : 0.0f;
        v.u2 = sw > 0 ? (x - beam_left) / sw : 0.0f;
        v.v2 = sh > 0 ? (y - beam_top) / sh : 0.0f;
        v.color = color;
        return v;
    };
    const Fw::TriVertex triangles[2][3] = {
        {vertex(0, 0), vertex(0, dh), vertex(dw, dh)},
        {vertex(dw, dh), vertex(dw, 0), vertex(0, 0)},
    };
    graphics.DrawTrianglesTex(dark.get(), triangles, 2);
    graphics.SetMaskImage(saved_mask);
    graphics.SetMaskWrapU(saved_wrap_u);
    graphics.SetMaskWrapV(saved_wrap_v);
}

template <class Lamp, class Renderable>
LitSceneObject<Lamp, Renderable>::~LitSceneObject() = default;

template <class Lamp, class Renderable>
void LitSceneObject<Lamp, Renderable>::update(float dt) {
    RenderableSceneObject::update(dt);
    // A change waits for the renderable, which the deferred initialisation makes.
    if (!lantern_changed_ || !lit_renderable_ || !scene()) return;
    lantern_changed_ = false;
    bool lit = false;
    for (const auto& object : scene()->objects()) {
        if (const auto* lamp = dynamic_cast<const Lamp*>(object.get())) {
            lit = lamp->lit();
            break;
        }
    }
    lit_renderable_->set_lit(lit);
}

template <class Lamp, class Renderable>
void LitSceneObject<Lamp, Renderable>::on_attached() {
    RenderableSceneObject::on_attached();
    lantern_changed_ = true;
}

template <class Lamp, class Renderable>
void LitSceneObject<Lamp, Renderable>::on_detached() {
    RenderableSceneObject::on_detached();
    subscriptions_.reset();
    lit_renderable_.reset();
}

template <class Lamp, class Renderable>
void LitSceneObject<Lamp, Renderable>::activate() {
    RenderableSceneObject::activate();
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) { handle_action(action); });
}

template <class Lamp, class Renderable>
void LitSceneObject<Lamp, Renderable>::deactivate() {
    subscriptions_.reset();
    RenderableSceneObject::deactivate();
}

template <class Lamp, class Renderable>
void LitSceneObject<Lamp, Renderable>::handle_action(const logic::BaseAction& action) {
    const std::string& kind = static_cast<const CustomAction&>(action).block.name;
    if (kind == on_kind() || kind == off_kind()) lantern_changed_ = true;
}

template class LitSceneObject<UltraVioletLanternSceneObject, UltraVioletSceneObjectRenderable>;
template class LitSceneObject<LanternSceneObject, DarknessSceneObjectRenderable>;

void UltraVioletSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    RenderableSceneObject::save(s);
}

void UltraVioletSceneObject::load(io::IStream& s) {
    if (read_block_version(s, 0)) RenderableSceneObject::load(s);
}

std::shared_ptr<SceneObjectRenderableInterface> UltraVioletSceneObject::create_renderable(SceneResourcesObject* resources) {
    auto image = resources ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(resource_id())) : nullptr;
    lit_renderable_ = std::make_shared<UltraVioletSceneObjectRenderable>(std::move(image), deep_level());
    lit_renderable_->set_input_handler(input_handler_of(*this));
    lit_renderable_->set_ray_image(ray_image_of(*this));
    return lit_renderable_;
}

void DarknessSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    RenderableSceneObject::save(s);
}

void DarknessSceneObject::load(io::IStream& s) {
    if (read_block_version(s, 0)) RenderableSceneObject::load(s);
}

void DarknessSceneObject::on_attached() {
    LitSceneObject::on_attached();
    const std::string common = fw::common_property_manager_id;
    if (is_design_mode() && has_property_manager(common)) {
        // Creates the shared entry in the common file when it is missing.
        auto shared = make_scene_holder("root/common/darkness", common);
        if (shared) shared->float_value("lantern_scale", 1.0f);
    }
    if (const auto& holder = property_holder()) {
        if (has_property_manager(common)) holder->set_base_holder("root/common/darkness", common);
        holder->float_value("lantern_scale", 1.0f, properties::make_value_updater(&lantern_scale_));
    }
}

std::shared_ptr<SceneObjectRenderableInterface> DarknessSceneObject::create_renderable(SceneResourcesObject* resources) {
    auto image = resources ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(resource_id())) : nullptr;
    lit_renderable_ = std::make_shared<DarknessSceneObjectRenderable>(std::move(image), deep_level());
    lit_renderable_->set_input_handler(input_handler_of(*this));
    lit_renderable_->set_ray_image(ray_image_of(*this), lantern_scale_);
    return lit_renderable_;
}

}  // namespace kolta::fw_game::lw_engine
