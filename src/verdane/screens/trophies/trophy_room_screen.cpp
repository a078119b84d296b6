#include "verdane/screens/trophies/trophy_room_screen.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_effects.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/control_visibility_change_effect.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_text.h"
#include "properties/value_updater.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = kTrophyRoomLayout;
const std::string kPictures = "data/trophy_room_a3d/trophys/";
constexpr const char* kContours = "root/trophy_room_screen/contours/item_in_hand";
constexpr int kDefaultSize = 50;

bool has_manager(const std::string& id) { return fw::property_manager(id) != nullptr; }

std::wstring text_of(const std::string& path, const TextParams& params) {
    fw::Skin* skin = fw::skin();
    if (skin) return skin->get_text_replaced(path, params);
    std::wstring text(path.begin(), path.end());
    params.apply(text);
    return text;
}

}  // namespace

void place_tooltip(fw::Tooltip& tooltip, const math::Point2<int>& cursor, const TooltipOffsets& offsets, int width,
                   int height) {
    const auto size = tooltip.get_dimensions();
    const int w = size.width, h = size.height, b = offsets.baloon;
    const auto& t = offsets.tooltip;
    const auto& f = offsets.flipped;
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = tooltip.is_mirrored(), down = tooltip.is_mirrored_vertically();
        if (across && !down) {
            tooltip.set_position({cursor.x - f.x - b, cursor.y - t.y - h});
            return;
        }
        if (!across && down) {
            tooltip.set_position({cursor.x - t.x - w + b, cursor.y + f.y});
            return;
        }
        if (across && down) {
            tooltip.set_position({cursor.x - f.x - b, cursor.y + f.y});
            return;
        }
        tooltip.set_position({cursor.x - w + b - t.x, cursor.y - h - t.y});
        int x0 = cursor.x - w + b, y0 = cursor.y - h;
        bool clamped = false;
        if (x0 + w > width) {
            x0 = width - w;
            clamped = true;
        }
        if (y0 + h > height) {
            y0 = height - h;
            clamped = true;
        }
        // A clamped tooltip sits at the edge without its offset.
        if (clamped) {
            tooltip.set_position({x0, y0});
            return;
        }
        const bool left = x0 < 0, top = y0 < 0;
        if (left) tooltip.mirror();
        if (top) tooltip.mirror_vertically();
        if (!left && !top) return;
    }
}

std::wstring TrophyRoomScreen::tooltip_text(const TrophyRoomEntry& entry) {
    const std::string base = "root/trophies/" + entry.name;
    TextParams params;
    params.set(L"%name%", fw::skin_text_or_path(base + "/@name"));
    params.set(L"%desc%", fw::skin_text_or_path(base + "/@desc"));
    const bool at_max = entry.max_level > 0 && entry.level >= entry.max_level;
    params.set(L"%next%",
               at_max ? std::wstring() : fw::skin_text_or_path(base + (entry.level == 0 ? "/@this" : "/@next")));
    std::wstring text = entry.level > 0 ? text_of("root/trophies/trophy_room_pattern/@mask", params)
                                        : fw::skin_text_or_path(base + "/@this");
    TextParams level;
    level.set(L"%level%", entry.level);
    level.apply(text);
    entry.progress.apply(text);
    entry.bonus.apply(text);
    // A trophy at its last level has no next level to count towards: nothing is shown
    // where its progress would stand.
    if (text.find(L"%count%") != std::wstring::npos) {
        TextParams none;
        none.set(L"%count%", std::wstring());
        none.apply(text);
        // The skin writes its line breaks as backslash-n.
        for (bool trimmed = true; trimmed;) {
            trimmed = !text.empty() && (text.back() == L' ' || text.back() == L'\n');
            if (trimmed) text.pop_back();
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\\n") == 0) {
                text.resize(text.size() - 2);
                trimmed = true;
            }
        }
    }
    return text;
}

TrophyRoomScreen::TrophyRoomScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kLayout, kTrophyRoomScreenName), host_(std::move(host)) {
    fw::ScreenControl& root = control();
    back_button_ = std::make_unique<VDStringButton>(&root, kLayout + "/back", fw::common_property_manager_id,
                                                    std::string("root/button/back/@label"), false, -1, false,
                                                    host_->resources());
    if (has_manager(fw::common_property_manager_id))
        properties_ = std::make_unique<fw::FwPropertyHolder>(kLayout, fw::common_property_manager_id);
    root.set_dimensions({host_->width(), host_->height()});
    back_button_->set_on_click([this] { close(true); });
    if (properties_) {
        offsets_.baloon = properties_->int_value(
            "baloon_offset", offsets_.baloon,
            std::make_shared<properties::PropertyValueUpdater<int>>([this](int v) { offsets_.baloon = v; }));
        offsets_.tooltip = properties_->vector_value(
            "tooltip_offset", offsets_.tooltip,
            std::make_shared<properties::PropertyValueUpdater<math::Vector2<int>>>(
                [this](math::Vector2<int> v) { offsets_.tooltip = v; }));
        offsets_.flipped = properties_->vector_value(
            "flipped_offset", offsets_.flipped,
            std::make_shared<properties::PropertyValueUpdater<math::Vector2<int>>>(
                [this](math::Vector2<int> v) { offsets_.flipped = v; }));
        properties::register_choice_list(kContours, "contour_type", "inside; outside; both");
    }
    set_resource_group("trophy_room");
}

TrophyRoomScreen::~TrophyRoomScreen() { trophy_images_.clear(); }

void TrophyRoomScreen::build_trophies() {
    trophy_images_.clear();
    auto resources = host_->resources();
    if (!resources) return;
    fw::ScreenControl& root = control();
    for (const TrophyRoomEntry& entry : host_->trophy_room_entries()) {
        if (!entry.enabled) continue;
        const std::string level_name = entry.name + "_" + std::to_string(entry.level);
        auto picture = resources->image(kPictures + level_name);
        if (!picture) continue;
        auto trophy = std::make_shared<TrophyImage>();
        trophy->name = entry.name;
        trophy->spot = std::make_shared<fw::BasicSpot>();
        math::Point2<int> position{0, 0};
        math::Dimensions2<int> size{kDefaultSize, kDefaultSize};
        if (!room_positions_) {
            auto table = std::make_shared<fw_game::LayerPositions>();
            if (table->load(kPictures, false)) room_positions_ = table;
        }
        if (room_positions_) {
            fw_game::NamedProperties record;
            math::Point2<int> point;
            if (room_positions_->find(entry.name + "_0", record) && record.point("dimensions", point))
                size = {point.x, point.y};
            if (room_positions_->find(level_name, record) && record.point("position", point)) position = point;
        }
        trophy->spot->set_position(position.x, position.y);
        trophy->spot->set_dimensions(size.width, size.height);
        if (has_manager(fw::common_property_manager_id)) {
            // The designer moves the picture: its node's "position" places it; its size is
            // the table's and is never written back.
            trophy->holder = std::make_shared<fw::PropertySpotHolder>(
                *trophy->spot, &root, kLayout + "/trophys/" + level_name, fw::common_property_manager_id);
            if (properties::Properties* set = trophy->holder->properties())
                if (properties::Property* stored = set->own_property("dimensions")) {
                    stored->set_value(properties::property_value_text(size));
                    stored->set_transient(true);
                }
            position = {trophy->spot->get_rect().left, trophy->spot->get_rect().top};
        }
        trophy->image = picture;
        trophy->hit_control = std::make_shared<fw::Control>();
        root.add_child(*trophy->hit_control);
        trophy->hit_control->set_position(position);
        trophy->hit_control->set_dimensions({picture->GetWidth(), picture->GetHeight()});
        if (auto* pixels = dynamic_cast<Fw::MemoryImage*>(picture.get())) trophy->hit_control->set_input_mask(pixels);
        trophy->tooltip = has_manager(fw::common_property_manager_id)
                              ? std::make_shared<fw::Tooltip>("root/common/tooltip/trophy_room_tooltip",
                                                              fw::common_property_manager_id)
                              : std::make_shared<fw::Tooltip>();
        if (has_manager(fw::common_property_manager_id)) {
            fw::FwPropertyHolder frame("root/common/tooltip/trophy_room_tooltip", fw::common_property_manager_id);
            const std::string frame_name = frame.value("frame_image", std::string());
            if (!frame_name.empty()) trophy->tooltip->set_frame_image(resources->image(frame_name));
        }
        trophy->tooltip_text = std::make_shared<VDStaticTextMarkup>(kLayout + "/tooltip_text",
                                                                    fw::lang_property_manager_id, resources);
        trophy->tooltip_text->set_text(tooltip_text(entry));
        trophy->tooltip_text->fit_to_glyphs();
        trophy->tooltip->set_content(trophy->tooltip_text);
        std::weak_ptr<TrophyImage> weak = trophy;
        trophy->hit_control->set_catch_function([](const fw::events::Event& event, const fw::Control&) {
            return fw::VotingResult(dynamic_cast<const fw::SelectPressEvent*>(&event) != nullptr ||
                                    dynamic_cast<const fw::PositionEvent*>(&event) != nullptr);
        });
        trophy->hit_control->set_process_function([this, weak](const fw::events::Event& event, fw::Control&) {
            auto target = weak.lock();
            const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
            if (!target || !move) return fw::HandlingResult(false);
            // A move that the cup the pointer went to took still closes the tooltip of the
            // cup it left.
            if (event.processed_by()) {
                if (!target->hit_control->inside(move->get_position())) leave(*target);
                return fw::HandlingResult(false);
            }
            return fw::HandlingResult(hover(*target, move->get_position()));
        });
        trophy->tooltip->hide();
        trophy->tooltip->set_visibility_effect(
            std::make_shared<FaderControlVisibilityChangeEffect>(trophy->tooltip.get(), kTooltipFade));
        root.add_child(*trophy->tooltip);
        trophy_images_.push_back(std::move(trophy));
    }
}

void TrophyRoomScreen::leave(TrophyImage& trophy) {
    trophy.hovered = false;
    trophy.tooltip->hide();
}

bool TrophyRoomScreen::hover(TrophyImage& trophy, const math::Point2<int>& cursor) {
    fw::Tooltip& tooltip = *trophy.tooltip;
    if (!trophy.hit_control->inside(cursor)) {
        leave(trophy);
        return false;
    }
    trophy.hovered = true;
    auto effect = tooltip.get_visibility_effect();
    const bool fading = effect && effect->is_running();
    if (!tooltip.is_visible() && !fading) {
        place_tooltip(tooltip, cursor, offsets_, host_->width(), host_->height());
        tooltip.set_visible(true);
        control().add_child(tooltip);
        return true;
    }
    if (tooltip.is_visible()) place_tooltip(tooltip, cursor, offsets_, host_->width(), host_->height());
    return false;
}

void TrophyRoomScreen::on_resources_ready() {
    build_trophies();
    if (auto resources = host_->resources())
        if (auto animation = resources->animation("data/trophy_room_a3d/trophyroom.a3d")) {
            room_ = std::make_shared<fw::a3d::AnimationRender>();
            room_->set_animation(animation);
        }
    VDBasicScreen::on_resources_ready();
}

void TrophyRoomScreen::on_deactivate() {
    trophy_images_.clear();
    room_.reset();
    VDBasicScreen::on_deactivate();
}

void TrophyRoomScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    // A picture the designer moved takes its hit area along.
    for (const auto& trophy : trophy_images_) {
        const auto& rect = trophy->spot->get_rect();
        if (trophy->hit_control->get_position() != math::Point2<int>{rect.left, rect.top})
            trophy->hit_control->set_position({rect.left, rect.top});
    }
    if (room_) room_->update(fw::app_frame_seconds());
}

const std::shared_ptr<Fw::MemoryImage>& TrophyRoomScreen::contour(const std::shared_ptr<Fw::Image>& picture) {
    if (picture == contour_source_ && contour_image_) return contour_image_;
    contour_source_ = picture;
    Fw::Color color(255, 200, 100, 255);
    int min_alpha = 150, depth = 10;
    bool colorize = true;
    std::string type = "outside";
    if (has_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder settings(kContours, fw::common_property_manager_id);
        color = settings.color_value<Fw::Color>("color", color);
        min_alpha = settings.int_value("min_alpha", min_alpha);
        depth = settings.int_value("depth", depth);
        colorize = settings.bool_value("colorize_min_alpha", colorize);
        type = settings.value("contour_type", type);
    }
    contour_alpha_ = color.mAlpha;
    const int kind = type == "inside" ? fw_game::contour_inside : type == "outside" ? fw_game::contour_outside
                                                                                     : fw_game::contour_both;
    math::Point2<std::int32_t> offset{0, 0};
    contour_image_ = fw_game::make_contour(*picture, color, kind, static_cast<std::uint8_t>(min_alpha),
                                           static_cast<std::uint32_t>(depth), colorize, &offset);
    contour_offset_ = {offset.x, offset.y};
    ++contour_builds_;
    return contour_image_;
}

void TrophyRoomScreen::draw(Fw::Graphics* g) {
    if (room_) room_->render(*g);
    for (const auto& trophy : trophy_images_) {
        if (!trophy->image) continue;
        const auto& rect = trophy->spot->get_rect();
        if (trophy->hovered)
            if (const auto& outline = contour(trophy->image))
                fw::draw_image_alpha(outline.get(), g, rect.left + contour_offset_.x, rect.top + contour_offset_.y,
                                     static_cast<float>(contour_alpha_) / 255.0f);
        g->DrawImage(trophy->image, rect.left, rect.top);
    }
}

}  // namespace kolta::verdane
