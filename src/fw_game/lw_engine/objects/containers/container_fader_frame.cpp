#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

ContainerFaderSceneObject::ContainerFaderSceneObject() : ClickNotifyMaterialSceneObject(container_fader_name(), 0) {}
ContainerFaderSceneObject::ContainerFaderSceneObject(std::string name, int32_t deep_level)
    : ClickNotifyMaterialSceneObject(std::move(name), deep_level) {}
ContainerFaderSceneObject::~ContainerFaderSceneObject() = default;

void ContainerFaderSceneObject::save(io::OStream& s) const {
    s << version;
    ClickNotifyMaterialSceneObject::save(s);
    io::write_string(s, owner_name_);
}

void ContainerFaderSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    ClickNotifyMaterialSceneObject::load(s);
    if (v >= 1 && s.ok()) io::read_string(s, owner_name_);
}

std::shared_ptr<SceneObjectRenderableInterface> ContainerFaderSceneObject::create_renderable(
    SceneResourcesObject* resources) {
    if (resources && resources->resource_kind(resource_id()) != ResourceKind::none)
        return ClickNotifyMaterialSceneObject::create_renderable(resources);
    const int width = std::max(1, application_width()), height = std::max(1, application_height());
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(width, height);
    std::fill_n(picture->GetBits(), size_t(width) * size_t(height), uint32_t(fader_alpha) << 24);
    if (is_design_mode())
        if (const auto& holder = property_holder()) holder->set_dimensions({width, height});
    return std::make_shared<SceneObjectRenderable>(picture, deep_level());
}

std::string container_frame_name(const std::string& container_name) { return "container/frame/" + container_name; }

ContainerFrameSceneObject::ContainerFrameSceneObject() = default;

ContainerFrameSceneObject::ContainerFrameSceneObject(const std::string& container_name, std::string frame_style,
                                                     math::Point2<int> content_position,
                                                     math::Dimensions2<int> content_size)
    : MaterialSceneObject(container_frame_name(container_name), 0),
      container_name_(container_name),
      frame_style_(std::move(frame_style)),
      content_position_(content_position),
      content_size_(content_size) {}

ContainerFrameSceneObject::~ContainerFrameSceneObject() = default;

void ContainerFrameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    MaterialSceneObject::save(s);
    io::write_string(s, container_name_);
    io::write_string(s, frame_style_);
    s << int32_t(content_position_.x) << int32_t(content_position_.y);
    s << int32_t(content_size_.width) << int32_t(content_size_.height);
}

void ContainerFrameSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    MaterialSceneObject::load(s);
    io::read_string(s, container_name_);
    io::read_string(s, frame_style_);
    int32_t x = 0, y = 0, w = 0, h = 0;
    s >> x >> y >> w >> h;
    if (!s.ok()) return;
    content_position_ = {x, y};
    content_size_ = {w, h};
}

std::shared_ptr<SceneObjectRenderableInterface> ContainerFrameSceneObject::create_renderable(SceneResourcesObject*) {
    rebuild_ = true;
    return std::make_shared<SceneObjectRenderable>(nullptr, deep_level());
}

void ContainerFrameSceneObject::update(float dt) {
    MaterialSceneObject::update(dt);
    if (rebuild_ && renderable()) {
        rebuild_ = false;
        rebuild_picture();
    }
}

void ContainerFrameSceneObject::rebuild_picture() {
    auto* picture_renderable = dynamic_cast<SceneObjectRenderable*>(renderable().get());
    if (!picture_renderable) return;
    const std::string path = "root/common/tooltips/" + frame_style_;
    auto content = std::make_shared<fw::Control>();
    content->set_dimensions(content_size_);
    fw::Tooltip tooltip(path, fw::common_property_manager_id);
    std::string image_name;
    if (fw::PropertyManagerSelecter::instance())
        image_name = fw::FwPropertyHolder(path, fw::common_property_manager_id).value("frame_image", "");
    std::shared_ptr<Fw::Image> frame_image;
    if (!image_name.empty())
        if (fw::Skin* skin = fw::common_skin()) frame_image = skin->find_image(image_name);
    tooltip.set_frame_image(frame_image);
    tooltip.set_content(content);
    const auto size = tooltip.get_dimensions();
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(std::max(1, size.width), std::max(1, size.height));
    {
        Fw::Graphics graphics(picture.get());
        graphics.begin_draw();
        tooltip.draw_at(graphics, 0, 0);
        graphics.end_draw();
    }
    picture_renderable->set_image(picture);
    // A frame made at run time has no "position" key of its own: it sits around the box.
    const math::Point2<int> at{content_position_.x - tooltip.padding_left(), content_position_.y - tooltip.padding_top()};
    set_position(at);
    set_dimensions({picture->GetWidth(), picture->GetHeight()});
    if (is_design_mode())
        if (const auto& holder = property_holder()) {
            holder->set_position(at);
            holder->set_dimensions({picture->GetWidth(), picture->GetHeight()});
        }
}

bool ContainerFrameSceneObject::inside(math::Point2<int> point) const {
    if (!MaterialSceneObject::inside(point)) return false;
    return point.x < content_position_.x || point.x >= content_position_.x + content_size_.width ||
           point.y < content_position_.y || point.y >= content_position_.y + content_size_.height;
}

}  // namespace kolta::fw_game::lw_engine
