#include "kolta/fw/gui/controls/tooltip.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/sys_font.h"
#include "framework/fw_app_base.h"
#include "framework/images/image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw {

namespace {

enum Piece { kLeft, kTop, kRight, kBottom, kCenter, kLeftTop, kRightTop, kLeftBottom, kRightBottom, kPieces };
constexpr const char* kPieceNames[kPieces] = {"left",     "top",       "right",       "bottom",      "center",
                                              "left_top", "right_top", "left_bottom", "right_bottom"};

int rounded(float value) { return int(std::lround(value)); }

struct Edges {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A quad of two triangles centred on the origin, y down as on screen (the object's
// scale of -1 turns it into the animation's y-up space).
std::shared_ptr<a3d::Object> make_piece(const std::string& name, const Tooltip::PieceRect& rect,
                                        const std::shared_ptr<Fw::Image>& image) {
    auto object = std::make_shared<a3d::Object>();
    object->set_name(name);
    object->set_kind(a3d::Object::static_mesh);
    const float w = float(image->GetWidth());
    const float h = float(image->GetHeight());
    const float u0 = rect.x / w;
    const float u1 = (rect.x + rect.width) / w;
    const float v0 = rect.y / h;
    const float v1 = (rect.y + rect.height) / h;
    const float hw = rect.width / 2;
    const float hh = rect.height / 2;
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    object->mesh.set_vertices({a3d::MeshVertex{-hw, -hh, 0, u0, v0, kWhite}, a3d::MeshVertex{hw, -hh, 0, u1, v0, kWhite},
                               a3d::MeshVertex{-hw, hh, 0, u0, v1, kWhite}, a3d::MeshVertex{hw, hh, 0, u1, v1, kWhite}});
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->material.set_alpha(1);
    object->material.diffuse_color = Fw::Color(255, 255, 255, 255);
    // The negative y scale turns the winding around.
    object->material.set_two_sided(true);
    object->material.diffuse_map.name = name;
    object->material.diffuse_map.image = image;
    object->transformation.set_scale({1, -1, 1});
    return object;
}

}  // namespace

struct Tooltip::Impl {
    Edges border;
    int padding_left = 0;
    int padding_top = 0;
    int padding_right = 0;
    int padding_bottom = 0;
    std::shared_ptr<Fw::Image> border_image;
    std::shared_ptr<Control> content;
    std::string path;
    bool mirrored = false;
    bool mirrored_vertically = false;
    math::Matrix4<float> frame_transform;
    PieceRect piece_rects[kPieces];
    bool pieces_dirty = true;
    bool placement_dirty = true;
    bool layout_dirty = true;
    std::shared_ptr<a3d::Animation> frame;
    std::unique_ptr<FwPropertyHolder> border_holder;
    std::unique_ptr<FwPropertyHolder> padding_holder;

    void build_pieces();
    void place_pieces(int width, int height);
    // The borders that cut the image: none wider than what is left of it.
    Edges cut_edges() const;
};

Edges Tooltip::Impl::cut_edges() const {
    Edges cut;
    const float w = border_image ? float(border_image->GetWidth()) : 0;
    const float h = border_image ? float(border_image->GetHeight()) : 0;
    cut.left = std::clamp(border.left, 0.0f, w);
    cut.right = std::clamp(border.right, 0.0f, w - cut.left);
    cut.top = std::clamp(border.top, 0.0f, h);
    cut.bottom = std::clamp(border.bottom, 0.0f, h - cut.top);
    return cut;
}

void Tooltip::Impl::build_pieces() {
    if (!border_image) {
        frame.reset();
        return;
    }
    frame = std::make_shared<a3d::Animation>();
    // Borders larger than the image are clamped to it, so no piece has a negative size.
    const Edges e = cut_edges();
    const float w = float(border_image->GetWidth());
    const float h = float(border_image->GetHeight());
    const float mid_w = w - e.left - e.right;
    const float mid_h = h - e.top - e.bottom;
    piece_rects[kLeftTop] = {0, 0, e.left, e.top};
    piece_rects[kTop] = {e.left, 0, mid_w, e.top};
    piece_rects[kRightTop] = {w - e.right, 0, e.right, e.top};
    piece_rects[kLeft] = {0, e.top, e.left, mid_h};
    piece_rects[kCenter] = {e.left, e.top, mid_w, mid_h};
    piece_rects[kRight] = {w - e.right, e.top, e.right, mid_h};
    piece_rects[kLeftBottom] = {0, h - e.bottom, e.left, e.bottom};
    piece_rects[kBottom] = {e.left, h - e.bottom, mid_w, e.bottom};
    piece_rects[kRightBottom] = {w - e.right, h - e.bottom, e.right, e.bottom};
    for (int i = 0; i < kPieces; ++i) {
        // An empty piece would be scaled by a division by zero: it is left out.
        if (piece_rects[i].width <= 0 || piece_rects[i].height <= 0) continue;
        frame->objects.push_back(make_piece(kPieceNames[i], piece_rects[i], border_image));
    }
    placement_dirty = true;
    pieces_dirty = false;
}

void Tooltip::Impl::place_pieces(int width, int height) {
    const Edges e = cut_edges();
    const float wt = float(width);
    const float ht = float(height);
    const auto place = [&](Piece piece, float sx, float sy, float cx, float cy) {
        for (const auto& object : frame->find_objects(kPieceNames[piece])) {
            object->transformation.set_position({cx, -cy, 0});
            object->transformation.set_scale({sx, -sy, 1});
        }
    };
    const PieceRect* r = piece_rects;
    const auto ratio = [](float length, float size) { return size > 0 ? length / size : 0.0f; };
    place(kLeftTop, 1, 1, e.left / 2, e.top / 2);
    place(kRightTop, 1, 1, wt - e.right + e.right / 2, e.top / 2);
    place(kLeftBottom, 1, 1, e.left / 2, ht - e.bottom + e.bottom / 2);
    place(kRightBottom, 1, 1, wt - e.right + e.right / 2, ht - e.bottom + e.bottom / 2);
    const float side_sy = ratio(ht - e.bottom - e.top, r[kLeft].height);
    const float left_sx = ratio(e.left, r[kLeft].width);
    place(kLeft, left_sx, side_sy, r[kLeft].width * left_sx / 2, e.top + r[kLeft].height * side_sy / 2);
    const float right_sx = ratio(e.right, r[kRight].width);
    place(kRight, right_sx, side_sy, wt - e.right + r[kRight].width * right_sx / 2,
          e.top + r[kRight].height * side_sy / 2);
    const float mid_sx = ratio(wt - e.right - e.left, r[kTop].width);
    const float top_sy = ratio(e.top, r[kTop].height);
    place(kTop, mid_sx, top_sy, e.left + r[kTop].width * mid_sx / 2, r[kTop].height * top_sy / 2);
    const float bottom_sy = ratio(e.bottom, r[kBottom].height);
    place(kBottom, mid_sx, bottom_sy, e.left + r[kBottom].width * mid_sx / 2,
          ht - e.bottom + r[kBottom].height * bottom_sy / 2);
    const float center_sx = ratio(wt - e.right - e.left, r[kCenter].width);
    const float center_sy = ratio(ht - e.bottom - e.top, r[kCenter].height);
    place(kCenter, center_sx, center_sy, e.left + r[kCenter].width * center_sx / 2,
          e.top + r[kCenter].height * center_sy / 2);
    placement_dirty = false;
    frame->reset_caches();
}

Tooltip::Tooltip() : Tooltip(std::string(), std::string(common_property_manager_id)) {}

Tooltip::Tooltip(const std::string& path, const std::string& manager_id) : impl_(std::make_unique<Impl>()) {
    get_widget()->mHasAlpha = true;
    Impl& d = *impl_;
    d.path = path;
    if (path.empty()) return;
    using properties::make_property_value_updater;
    d.border_holder = std::make_unique<FwPropertyHolder>(path + "/border", manager_id);
    d.border_holder->float_value("left", 0, make_property_value_updater<float>([this](float v) { set_border_left(v); }));
    d.border_holder->float_value("top", 0, make_property_value_updater<float>([this](float v) { set_border_top(v); }));
    d.border_holder->float_value("right", 0,
                                 make_property_value_updater<float>([this](float v) { set_border_right(v); }));
    d.border_holder->float_value("bottom", 0,
                                 make_property_value_updater<float>([this](float v) { set_border_bottom(v); }));
    d.padding_holder = std::make_unique<FwPropertyHolder>(path + "/padding", manager_id);
    d.padding_holder->int_value("left", rounded(d.border.left),
                                make_property_value_updater<int>([this](int v) { set_padding_left(v); }));
    d.padding_holder->int_value("top", rounded(d.border.top),
                                make_property_value_updater<int>([this](int v) { set_padding_top(v); }));
    d.padding_holder->int_value("right", rounded(d.border.right),
                                make_property_value_updater<int>([this](int v) { set_padding_right(v); }));
    d.padding_holder->int_value("bottom", rounded(d.border.bottom),
                                make_property_value_updater<int>([this](int v) { set_padding_bottom(v); }));
    if (Skin* common = common_skin()) {
        if (std::shared_ptr<Fw::Image> image = common->find_image(path)) set_border_image(std::move(image));
    }
}

Tooltip::Tooltip(const std::string& path, std::shared_ptr<Control> content, const std::string& manager_id)
    : Tooltip(path, manager_id) {
    set_content(std::move(content));
}

Tooltip::~Tooltip() {
    Control_Impl_* widget = get_widget();
    if (Fw::WidgetManager* manager = widget ? widget->GetManager() : nullptr) {
        if (manager->HasWidget(widget)) manager->RemoveWidget(widget);
    }
    impl_.reset();
}

math::Point2<int> Tooltip::offset() const { return offset_; }
void Tooltip::set_offset(const math::Point2<int>& offset) { offset_ = offset; }

void Tooltip::set_content(std::shared_ptr<Control> content) {
    if (content) add_child(*content);
    impl_->content = std::move(content);
    layout();
}

const std::shared_ptr<Control>& Tooltip::get_content() const { return impl_->content; }

void Tooltip::set_border_image(std::shared_ptr<Fw::Image> image) {
    impl_->border_image = std::move(image);
    impl_->build_pieces();
}

void Tooltip::mirror() {
    Impl& d = *impl_;
    std::swap(d.padding_left, d.padding_right);
    d.mirrored = !d.mirrored;
    d.placement_dirty = true;
    if (d.content) layout();
}

void Tooltip::mirror_vertically() {
    Impl& d = *impl_;
    std::swap(d.padding_top, d.padding_bottom);
    d.mirrored_vertically = !d.mirrored_vertically;
    d.placement_dirty = true;
    if (d.content) layout();
}

bool Tooltip::is_mirrored() const { return impl_->mirrored; }
bool Tooltip::is_mirrored_vertically() const { return impl_->mirrored_vertically; }
int Tooltip::get_padding_left() const { return impl_->padding_left; }
int Tooltip::get_padding_top() const { return impl_->padding_top; }
int Tooltip::get_padding_right() const { return impl_->padding_right; }
int Tooltip::get_padding_bottom() const { return impl_->padding_bottom; }
float Tooltip::get_border_left() const { return impl_->border.left; }
float Tooltip::get_border_top() const { return impl_->border.top; }
float Tooltip::get_border_right() const { return impl_->border.right; }
float Tooltip::get_border_bottom() const { return impl_->border.bottom; }

void Tooltip::set_border_left(float value) {
    impl_->border.left = value;
    impl_->pieces_dirty = true;
}

void Tooltip::set_border_top(float value) {
    impl_->border.top = value;
    impl_->pieces_dirty = true;
}

void Tooltip::set_border_right(float value) {
    impl_->border.right = value;
    impl_->pieces_dirty = true;
}

void Tooltip::set_border_bottom(float value) {
    impl_->border.bottom = value;
    impl_->pieces_dirty = true;
}

void Tooltip::set_padding_left(int value) {
    (impl_->mirrored ? impl_->padding_right : impl_->padding_left) = value;
    impl_->layout_dirty = true;
}

void Tooltip::set_padding_right(int value) {
    (impl_->mirrored ? impl_->padding_left : impl_->padding_right) = value;
    impl_->layout_dirty = true;
}

void Tooltip::set_padding_top(int value) {
    (impl_->mirrored_vertically ? impl_->padding_bottom : impl_->padding_top) = value;
    impl_->layout_dirty = true;
}

void Tooltip::set_padding_bottom(int value) {
    (impl_->mirrored_vertically ? impl_->padding_top : impl_->padding_bottom) = value;
    impl_->layout_dirty = true;
}

void Tooltip::layout() {
    Impl& d = *impl_;
    math::Dimensions2<int> content_size;
    if (d.content) {
        d.content->set_position({d.padding_left, d.padding_top});
        content_size = d.content->get_dimensions();
    }
    const int width = std::max(content_size.width + d.padding_left + d.padding_right,
                               rounded(d.border.left + d.border.right));
    const int height = std::max(content_size.height + d.padding_top + d.padding_bottom,
                                rounded(d.border.top + d.border.bottom));
    set_dimensions({width, height});
    d.placement_dirty = true;
    d.layout_dirty = true;
}

void Tooltip::update_frame() {
    Impl& d = *impl_;
    if (d.pieces_dirty) d.build_pieces();
    if (!d.frame) return;
    if (d.content) {
        const math::Point2<int> position = d.content->get_position();
        const math::Dimensions2<int> size = d.content->get_dimensions();
        const math::Point2<int> size_point{size.width, size.height};
        if (!(position == content_position_) || !(size_point == content_size_)) {
            content_position_ = position;
            content_size_ = size_point;
            d.placement_dirty = true;
            d.layout_dirty = true;
        }
    }
    if (d.layout_dirty && d.content) {
        layout();
        d.layout_dirty = false;
    }
    const math::Dimensions2<int> size = get_dimensions();
    d.frame_transform = math::Matrix4<float>();
    if (d.mirrored || d.mirrored_vertically) {
        const math::Vector3<float> centre{float(size.width) / 2, float(size.height) / 2, 0};
        d.frame_transform = math::Matrix4<float>::translation({-centre.x, -centre.y, 0});
        d.frame_transform =
            d.frame_transform * math::Matrix4<float>::diagonal(d.mirrored ? -1.0f : 1.0f,
                                                               d.mirrored_vertically ? -1.0f : 1.0f, 1, 1);
        d.frame_transform = d.frame_transform * math::Matrix4<float>::translation(centre);
    }
    if (d.placement_dirty) d.place_pieces(size.width, size.height);
}

const std::shared_ptr<a3d::Animation>& Tooltip::get_frame() const { return impl_->frame; }

Tooltip::PieceRect Tooltip::get_piece_rect(const std::string& piece) const {
    for (int i = 0; i < kPieces; ++i) {
        if (piece == kPieceNames[i]) return impl_->piece_rects[i];
    }
    return {};
}

void Tooltip::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("Tooltip::on_draw");
    if (!impl_->frame) return;
    update_frame();
    if (g != nullptr && impl_->frame) impl_->frame->render(*g, impl_->frame_transform, 0, 255, 255, 255, 255);
}

TextTooltip::TextTooltip(const std::string& path, const std::wstring& text)
    : Tooltip(path, common_property_manager_id), text_(std::make_shared<StaticText>()) {
    text_->set_position({get_padding_left(), get_padding_top()});
    Skin* s = skin();
    std::wstring shown = text;
    if (s) {
        if (text.empty()) {
            shown = s->get_text(path + "/text");
        } else if (const std::string key = to_ansi_string(text); s->exists(key)) {
            shown = s->get_text(key);
        }
    }
    text_->set_text(shown);
    // A missing font resource is expected here (the fallback serves): no error is raised.
    std::shared_ptr<Fw::Font> font = s ? s->find_font(path + "/font") : nullptr;
    if (!font) {
        fallback_font_ = std::make_shared<Fw::SysFont>("SansSerif", 14, false, false, false);
        font = fallback_font_;
    }
    text_->set_font(font);
    if (s) text_->set_color(s->color(path + "/text"));
    update_layout();
}

TextTooltip::~TextTooltip() = default;

std::shared_ptr<TextTooltip> create_text_tooltip(const std::string& path, const std::wstring& text) {
    return std::make_shared<TextTooltip>(path, text);
}

void TextTooltip::set_text(const std::wstring& text) {
    text_->set_text(text);
    update_layout();
}

const std::wstring& TextTooltip::get_text() const { return text_->get_text(); }

void TextTooltip::set_max_width(int width) {
    max_width_ = width;
    update_layout();
}

void TextTooltip::set_margins(int left, int top, int right, int bottom) {
    margin_left_ = left;
    margin_top_ = top;
    margin_right_ = right;
    margin_bottom_ = bottom;
    update_layout();
}

void TextTooltip::set_on_click(std::function<void()> on_click) { on_click_ = std::move(on_click); }
StaticText& TextTooltip::get_text_control() const { return *text_; }

void TextTooltip::update_layout() {
    int wrap = max_width_;
    if (wrap == 0) {
        Fw::FwAppBase* app = Fw::GetApp();
        wrap = (app ? app->GetWidth() : screen_dimensions().width) / 3;
    }
    text_->set_dimensions({wrap, 0});
    text_->update_layout();
    set_content(text_);
    text_->set_position({get_padding_left() + margin_left_, get_padding_top() + margin_top_});
    const math::Dimensions2<int> size = text_->get_dimensions();
    set_dimensions({size.width + get_padding_left() + margin_left_ + get_padding_right() + margin_right_,
                    size.height + get_padding_top() + margin_top_ + get_padding_bottom() + margin_bottom_});
}

VotingResult TextTooltip::catch_event(const events::Event& event) {
    return dynamic_cast<const SelectPressEvent*>(&event) != nullptr;
}

HandlingResult TextTooltip::process_event(const events::Event& event) {
    const auto* press = dynamic_cast<const SelectPressEvent*>(&event);
    if (!press || event.processed_by() || !on_click_ || !inside(press->get_position())) return false;
    on_click_();
    return true;
}

}  // namespace kolta::fw
