#include "fw_game/lw_engine/controls/quillmere3_necessary_objects_by_name_control.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<GameResources> resources_of(const logic::BaseScene* scene) {
    if (!scene || !scene->game() || !scene->game()->session()) return nullptr;
    return scene->game()->session()->game_resources;
}

std::shared_ptr<fw::a3d::AnimationRender> strike_animation(const std::shared_ptr<LWSceneObject>& item) {
    const auto resources = resources_of(item ? item->scene() : nullptr);
    auto animation = resources ? resources->get_animation("game/name_strike_out") : nullptr;
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

}  // namespace

Quillmere3NecessaryObjectByNameSlot::Quillmere3NecessaryObjectByNameSlot(const std::shared_ptr<LWSceneObject>& item,
                                                                         GridNameStyle style,
                                                                         const ByNameGridOwner* owner)
    : NecessaryObjectByNameSlot(item), style_(std::move(style)), owner_(owner), strike_(strike_animation(item)) {}

Quillmere3NecessaryObjectByNameSlot::Quillmere3NecessaryObjectByNameSlot(std::string context, std::string name,
                                                                         std::wstring text, GridNameStyle style)
    : NecessaryObjectByNameSlot(std::move(context), std::move(name), std::move(text)), style_(std::move(style)) {}

Quillmere3NecessaryObjectByNameSlot::~Quillmere3NecessaryObjectByNameSlot() = default;

void Quillmere3NecessaryObjectByNameSlot::play_taken(std::function<void()> done) {
    done_ = std::move(done);
    if (strike_) {
        strike_->set_time(0.0f);
        const math::Dimensions2<int> size = image_size();
        strike_->set_position(float(position().x + size.width / 2), float(position().y + size.height / 2));
    }
}

void Quillmere3NecessaryObjectByNameSlot::update(float dt) {
    if (!done_) return;
    if (strike_) {
        strike_->update(dt);
        const float length = strike_->play_time();
        progress_ = strike_->get_time() >= length || length <= 0.0f ? 1.0f : strike_->get_time() / length;
    } else {
        progress_ = std::min(1.0f, progress_ + 2.0f * dt);
        set_alpha((1.0f - progress_) * 0.5f + 0.5f);
    }
    if (progress_ == 1.0f) {
        set_color(style_.taken_color);
        const auto done = std::move(done_);
        done_ = nullptr;
        done();
    }
}

void Quillmere3NecessaryObjectByNameSlot::draw(Fw::Graphics* g) {
    NecessaryObjectByNameSlot::draw(g);
    if (progress_ <= 0.0f) return;
    if (strike_) {
        strike_->render(*g);
        return;
    }
    const auto& picture = image();
    if (!picture) return;
    const Fw::Color saved = g->GetColor();
    g->SetColor(Fw::Color(255, 0, 0, 255));
    const int y = position().y + picture->GetHeight() / 2;
    g->DrawLine(position().x, y, position().x + int(float(picture->GetWidth()) * progress_ + 0.5f), y);
    g->SetColor(saved);
}

std::shared_ptr<Fw::MemoryImage> Quillmere3NecessaryObjectByNameSlot::on_create_image() {
    ProfileBlock scope("Quillmere3NecessaryObjectByNameSlot::on_create_image");
    if (!font() || text().empty()) return nullptr;
    std::shared_ptr<Fw::Font> chosen = font();
    Fw::Color colour = color();
    {
        ProfileBlock hidden("Quillmere3NecessaryObjectByNameSlot::on_create_image::hidden_object");
        const auto object = this->object().lock();
        const auto* shown = dynamic_cast<const RenderableSceneObject*>(object.get());
        if (shown && !shown->is_visible() && !(owner_ && owner_->is_being_taken(*object))) {
            colour = style_.hidden_color;
            chosen = style_.hidden_font;
        }
    }
    fw::TextMarkup markup;
    markup.set_text(text());
    markup.set_font(chosen);
    markup.set_color(colour);
    markup.set_h_align(1);
    auto [w, h] = markup.get_text_dimensions();
    if (w > style_.column_width) {
        if (style_.small_font && style_.small_font != chosen) {
            markup.set_font(style_.small_font);
            std::tie(w, h) = markup.get_text_dimensions();
        }
        if (style_.multiline && w > style_.column_width) {
            markup.set_max_width(style_.column_width);
            markup.set_line_offset(style_.line_offset);
            std::tie(w, h) = markup.get_text_dimensions();
        }
    }
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(w > 0 ? w : 1, h >= 1 ? h : 1);
    picture->ClearBits();
    Fw::Graphics graphics(picture.get());
    markup.draw(&graphics);
    return picture;
}

Quillmere3NecessaryObjectsByNameControl::Quillmere3NecessaryObjectsByNameControl(ByNameGridOwner& owner)
    : NecessaryObjectsByNameControl(owner), grid_owner_(&owner) {
    const std::string path = layout_path();
    {
        fw::FwPropertyHolder layout(path, fw::common_property_manager_id);
        first_pos_offset_ = layout.vector_value("first_pos_offset", {0, 0});
        slot_offset_ = layout.vector_value("slot_offset", {0, 0});
        max_in_row_ = layout.int_value("max_in_row", 4);
        col_width_ = layout.int_value("col_width", 200);
        row_height_ = layout.int_value("row_height", 25);
        name_multiline_ = layout.bool_value("name_multiline", false);
        name_lines_y_offset_ = layout.int_value("name_lines_y_offset", 0);
    }
    // A row of fewer than one cell would divide by zero: one cell a row.
    max_in_row_ = std::max(max_in_row_, 1);
    grid_style_holder_ = std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);
    grid_style_holder_->color_value("taked_color", Fw::Color(255, 255, 255, 255),
                                    properties::make_value_updater(&taked_color_));
    grid_style_holder_->color_value("hidden_color", Fw::Color(255, 255, 255, 255),
                                    properties::make_value_updater(&hidden_color_));
    grid_style_holder_->value("hidden_font", "",
                              properties::make_property_value_updater<const std::string&>([this](const std::string& name) {
                                  hidden_font_ = grid_owner_->resource_font(name);
                                  invalidate_layout();
                              }));
    title_ = std::make_shared<gui::StaticSpotsPanel>();
    add_child(*title_);
    if (fw::property_manager(fw::common_property_manager_id)) {
        const std::string title_path = path + "/title";
        title_->set_property_holder(
            std::make_shared<fw::PropertyControlHolder>(*title_, title_path, fw::common_property_manager_id));
        auto fonts = std::make_shared<gui::GameResourcesFontLoader>(resources_of(grid_owner_->owner_scene()));
        title_->spots_panel().add_spot(
            gui::SpotsPanelTextSpot::create(title_path + "/text", fw::common_property_manager_id, fonts));
    }
}

Quillmere3NecessaryObjectsByNameControl::~Quillmere3NecessaryObjectsByNameControl() { grid_style_holder_.reset(); }

GridNameStyle Quillmere3NecessaryObjectsByNameControl::style() const {
    GridNameStyle style;
    style.small_font = small_font();
    style.hidden_font = hidden_font_;
    style.hidden_color = hidden_color_;
    style.taken_color = taked_color_;
    style.column_width = col_width_;
    style.multiline = name_multiline_;
    style.line_offset = name_lines_y_offset_;
    return style;
}

NecessaryObjectsByNameControl::SlotPtr Quillmere3NecessaryObjectsByNameControl::create_slot(
    const std::shared_ptr<LWSceneObject>& item) {
    auto slot = std::make_shared<Quillmere3NecessaryObjectByNameSlot>(item, style(), grid_owner_);
    slot->set_font(font());
    return slot;
}

void Quillmere3NecessaryObjectsByNameControl::adjust_slot_size(NecessaryObjectByNameSlot&,
                                                               math::Dimensions2<int>& size) {
    size.height = row_height_;
    if (size.width > col_width_) size.width = col_width_;
}

math::Point2<int> Quillmere3NecessaryObjectsByNameControl::cell_point(size_t index, int width) const {
    const int column = int(index % size_t(max_in_row_));
    const int row = int(index / size_t(max_in_row_));
    return {(col_width_ + slot_offset_.x) * column + (col_width_ - width) / 2 + first_pos_offset_.x,
            first_pos_offset_.y + row * (row_height_ + slot_offset_.y)};
}

void Quillmere3NecessaryObjectsByNameControl::place_new_slot(NecessaryObjectByNameSlot& slot, math::Point2<int>& point) {
    point = cell_point(grid_owner_->cell_for(slot.context(), slot.name(), slot.text()), slot.size().width);
}

void Quillmere3NecessaryObjectsByNameControl::place_slot_target(NecessaryObjectByNameSlot& slot, SlotTarget& target) {
    const math::Point2<int> point =
        cell_point(grid_owner_->cell_for(slot.context(), slot.name(), slot.text()), slot.size().width);
    target = SlotTarget{point.x, point.y, 0.0f, 0.0f};
}

bool Quillmere3NecessaryObjectsByNameControl::on_name_clicked(const std::shared_ptr<LWSceneObject>&) { return false; }

void Quillmere3NecessaryObjectsByNameControl::on_draw(Fw::Graphics* g) {
    NecessaryObjectsByNameControl::on_draw(g);
    if (!font()) return;
    for (size_t i = 0; i < grid_owner_->cell_count(); ++i) {
        const ByNameGridCell cell = grid_owner_->cell_at(i);
        if (cell.in_use) continue;
        auto& slot = found_names_[cell.name];
        if (!slot) {
            slot = std::make_shared<Quillmere3NecessaryObjectByNameSlot>(cell.context, cell.name, cell.title, style());
            slot->set_font(font());
            math::Dimensions2<int> size = slot->image_size();
            size.height = row_height_;
            size.width = std::min(size.width, col_width_);
            slot->set_size(size);
            slot->set_position(cell_point(i, size.width));
            slot->mark_taken();
        }
        Fw::Graphics copy(*g);
        slot->draw(&copy);
    }
}

}  // namespace kolta::fw_game::lw_engine
