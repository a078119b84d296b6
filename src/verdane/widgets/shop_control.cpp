#include "verdane/widgets/shop_control.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/profiler.h"

#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "resources/app.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/hud/effect_controllers.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/quests/conditions.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/farm/vegetation_a3d_visual_object.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_state_renderable.h"
#include "verdane/widgets/shop_items_panel.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/whether_time_control.h"

namespace kolta::verdane {

namespace {

constexpr const char* kDialogBase = "root/buy_shop_item_screen/";
constexpr float kBubbleSeconds = 0.15f;

ShopRect skin_rect(const std::string& path) {
    ShopRect rect;
    if (fw::Skin* skin = fw::skin()) {
        const auto p = skin->position(path);
        const auto d = skin->dimensions(path);
        rect = {p.x, p.y, d.width, d.height};
    }
    return rect;
}

PointI skin_point(const std::string& path) {
    fw::Skin* skin = fw::skin();
    return skin ? skin->position(path) : PointI{};
}

int text_width(const std::shared_ptr<Fw::Font>& font, const std::wstring& text) {
    return font ? font->StringWidth(text) : 0;
}

CursorManager* app_cursors() {
    auto* app = dynamic_cast<App*>(fw::studio_app());
    return app ? &app->cursor_ctrl() : nullptr;
}

std::shared_ptr<Fw::Image> snapshot_of(fw::Control& control) {
    const auto size = control.get_dimensions();
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(std::max(size.width, 1), std::max(size.height, 1));
    image->ClearBits();
    {
        Fw::Graphics g(image.get());
        control.draw_at(g, 0, 0);
    }
    image->OnBitsChanged();
    return image;
}

void write_text(Fw::Graphics* g, const std::shared_ptr<Fw::Font>& font, const std::wstring& text, int x, int y,
                const Fw::Color& color) {
    const Fw::Color previous = g->GetColor();
    g->SetFont(font);
    g->SetColor(color);
    g->DrawString(text, x, y);
    g->SetColor(previous);
}

}  // namespace

SizeI fit_shop_picture(const SizeI& picture, const SizeI& rect) {
    int w = picture.width, h = picture.height;
    if (picture.height > picture.width && picture.width > rect.width && picture.width > 0) {
        w = rect.width;
        h = picture.height * rect.width / picture.width;
    }
    if (h > rect.height && picture.height > 0) {
        h = rect.height;
        w = picture.width * rect.height / picture.height;
    }
    return {w, h};
}

BuyShopItemControl::BuyShopItemControl(ShopItem* item, const std::wstring& title, const std::wstring& price_line,
                                       const std::wstring& description, std::shared_ptr<VDResourceManager> resources)
    : item_(item), name_text_(title), price_text_(price_line) {
    if (!resources) resources = VDResourceManager::instance();
    if (item_) picture_ = item_->icon();
    const std::string base = kDialogBase;
    image_rect_ = skin_rect(base + "image_rect");
    font_ = resources ? resources->get_font("default") : nullptr;
    name_point_ = skin_point(base + "item_name_text");
    price_point_ = skin_point(base + "item_price_text");
    desc_rect_ = skin_rect(base + "item_desc_text");

    buy_button_ = std::make_unique<FarmStrButton>(*this, "root/button/buy", "root/button/normal");
    cancel_button_ = std::make_unique<FarmStrButton>(*this, "root/button/cancel", "root/button/normal");
    buy_button_->set_text(fw::skin_text("root/button/buy/@label"));
    cancel_button_->set_text(fw::skin_text("root/button/cancel/@label"));

    const int widest = std::max({text_width(font_, name_text_), text_width(font_, price_text_), desc_rect_.width});
    desc_rect_.width = widest;
    name_point_.x = desc_rect_.x + widest / 2;
    price_point_.x = desc_rect_.x + widest / 2;

    desc_spot_ = std::make_unique<fw::TextSpot>();
    desc_spot_->set_position(desc_rect_.x, desc_rect_.y);
    desc_spot_->set_dimensions(desc_rect_.width, std::max(desc_rect_.height, 1));
    desc_spot_->set_font(font_);
    desc_spot_->set_wrap_words(true);
    desc_spot_->set_text(description);
    desc_spot_->set_color(Fw::Color(255, 255, 255));
    desc_rect_.height = desc_spot_->get_text_dimensions().second;
    desc_spot_->set_dimensions(desc_rect_.width, std::max(desc_rect_.height, 1));

    const int bottom = desc_rect_.y + desc_rect_.height;
    const int right = desc_rect_.x + desc_rect_.width;
    const auto buy_size = buy_button_->get_dimensions();
    const auto cancel_size = cancel_button_->get_dimensions();
    buy_button_->set_position({right / 4 - buy_size.width / 2, bottom + 10});
    cancel_button_->set_position({(right / 4) * 3 - cancel_size.width / 2, bottom + 10});
    set_dimensions({right, bottom + std::max(buy_size.height, cancel_size.height) + 20});

    buy_button_->set_enabled(false);
    buy_button_->set_visible(false);
}

BuyShopItemControl::~BuyShopItemControl() = default;

SizeI BuyShopItemControl::picture_size() const {
    if (!picture_) return {};
    return fit_shop_picture({picture_->GetWidth(), picture_->GetHeight()}, {image_rect_.width, image_rect_.height});
}

void BuyShopItemControl::set_on_buy(std::function<void()> on_buy) {
    buy_button_->set_visible(true);
    buy_button_->set_enabled(true);
    on_buy_ = on_buy;
    buy_button_->set_on_click(std::move(on_buy));
}

void BuyShopItemControl::set_on_cancel(std::function<void()> on_cancel) {
    on_cancel_ = on_cancel;
    cancel_button_->set_on_click(std::move(on_cancel));
}

fw::VotingResult BuyShopItemControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event) ||
           dynamic_cast<const fw::KeyPressEvent*>(&event);
}

fw::HandlingResult BuyShopItemControl::process_event(const fw::events::Event& event) {
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        // Copies: the callback may destroy this dialog.
        if (key->key() == 27 && on_cancel_) {
            auto call = on_cancel_;
            call();
        } else if (key->key() == 13 && buy_button_->is_enabled() && on_buy_) {
            auto call = on_buy_;
            call();
        }
    }
    return true;
}

void BuyShopItemControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("BuyShopItemControl::on_draw");
    if (picture_) {
        const SizeI size = picture_size();
        g->DrawImageStretched(picture_.get(), image_rect_.x + (image_rect_.width - size.width) / 2,
                              image_rect_.y + (image_rect_.height - size.height) / 2, size.width, size.height);
    }
    if (item_ && item_->has_preview()) item_->draw_preview(g, {image_rect_.x, image_rect_.y});
    if (font_) {
        const Fw::Color yellow(255, 255, 0, 255);
        write_text(g, font_, name_text_, name_point_.x - font_->StringWidth(name_text_) / 2, name_point_.y, yellow);
        write_text(g, font_, price_text_, price_point_.x - font_->StringWidth(price_text_) / 2, price_point_.y, yellow);
    }
    desc_spot_->draw(g);
}

ShopControl::ShopControl(fw::Control& parent, Farm* farm, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(parent, "", fw::lang_property_manager_id),
      farm_(farm),
      game_(farm ? farm->game() : nullptr),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()),
      list_(*this, *game_) {
    const std::string location = farm_->location();
    weather_time_ = std::make_unique<WhetherTimeControl>(this, "root/game_screen/whether_time_ctrl", location);
    up_button_ = std::make_unique<VDStringButton>(this, "root/shop/shop_items_control/up_button",
                                                  fw::common_property_manager_id,
                                                  std::string("root/shop/up_button/@label"), false, -1, false,
                                                  resources_);
    for (const auto& decoration : farm_->decorations())
        if (decoration) decoration->register_shop_item();
    if (resources_) {
        if (farm_->weather() == 1) weather_picture_ = resources_->image("data/game/farms/" + location + "_sun");
        else if (farm_->weather() == 2) weather_picture_ = resources_->image("data/game/farms/" + location + "_rain");
    }
    if (ItemStatControl* stats = game_->item_stat_control()) stats->set_mode(1);
    farm_animation_ = std::make_shared<fw::a3d::AnimationRender>();
    if (resources_)
        farm_animation_->set_animation(
            resources_->animation("data/game/farms/a3d/" + location + "/" + location + ".a3d"));
    if (farm_animation_->has_animation()) {
        farm_animation_->set_time(random_between(0.0f, farm_animation_->play_time()));
        farm_animation_->set_position(0.0f, 0.0f);
    } else if (resources_) {
        farm_picture_ = resources_->image("data/game/farms/" + location);
    }
    const SizeI screen = screen_size();
    set_dimensions(screen);
    const auto outer = parent.get_dimensions();
    set_position({(outer.width - screen.width) / 2, (outer.height - screen.height) / 2});
    fill_items();
    if (game_->day() > 0) game_->set_mark("first_vegetation");

    can_start_day_holder_ = std::make_shared<fw::FwPropertyHolder>("root/common/start_day/can_start_day_actions",
                                                                   fw::common_property_manager_id);
    can_start_day_holder_->value("actions", "",
                                 properties::make_property_value_updater<const std::string&>([this](const std::string&) {
                                     read_start_day_actions(can_start_day_actions_,
                                                            "root/common/start_day/can_start_day_actions");
                                 }));
    read_start_day_actions(can_start_day_actions_, "root/common/start_day/can_start_day_actions");
    cant_start_day_holder_ = std::make_shared<fw::FwPropertyHolder>("root/common/start_day/cant_start_day_actions",
                                                                    fw::common_property_manager_id);
    cant_start_day_holder_->value(
        "actions", "", properties::make_property_value_updater<const std::string&>([this](const std::string&) {
            read_start_day_actions(cant_start_day_actions_, "root/common/start_day/cant_start_day_actions");
        }));
    read_start_day_actions(cant_start_day_actions_, "root/common/start_day/cant_start_day_actions");
}

ShopControl::~ShopControl() {
    // The game's item statistics, when shown here, leave with the other children as the
    // control goes; the game is not asked again, as it may be gone first at shut-down.
    if (bubble_) bubble_->detach();
    controllers_.clear();
}

void ShopControl::read_start_day_actions(fw::ActionList& list, const std::string& path) {
    fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
    utils::read_actions(holder.value("actions", ""), path, fw::common_property_manager_id, list);
}

void ShopControl::fill_items() {
    list_.fill(shop_item_names(farm_->location()), [](const std::string& name) { return find_shop_item(name); });
    weather_time_->set_weather(farm_->weather());
    if (ItemStatControl* stats = game_->item_stat_control()) add_child(*stats);
    up_button_->set_visibility_effect(nullptr);
    if (!items_panel_) items_panel_ = std::make_shared<InterfaceShopItemsControl>(*this, resources_);
    items_panel_->refill();
    items_panel_->on_update(0.0f);
    up_button_->set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(up_button_.get(), 0.2f));
}

RidgesShopItem* ShopControl::ridges_item() const { return dynamic_cast<RidgesShopItem*>(list_.ridges_item()); }

const RidgesShopItemScript* ShopControl::ridges_shop_item() const { return ridges_item(); }

bool ShopControl::can_start_day() {
    if (game_->name() != "adventure") return true;
    fw::FwPropertyHolder holder("root/common/start_day/conditions", fw::common_property_manager_id);
    fw_game::NamedProperties record("start_day");
    utils::put_string(record, "conditions", holder.value("conditions", ""));
    utils::put_string(record, "conditions_prop_base", "root/common/start_day/conditions");
    utils::put_string(record, "prop_base", "root/common/start_day");
    utils::put_string(record, "property_manager_id", fw::common_property_manager_id);
    return utils::try_condition(record, *game_);
}

void ShopControl::run_start_day_actions() {
    // A copy: an action may change the configuration and so the list.
    const fw::ActionList actions = can_start_day() ? can_start_day_actions_ : cant_start_day_actions_;
    for (const auto& action : actions)
        if (action && utils::try_condition(*action, *game_)) game_->action_dispatcher().dispatch(NamedAction(*action));
}

bool ShopControl::menu_requested() const {
    ItemStatControl* stats = game_->item_stat_control();
    return stats && stats->menu_requested();
}

void ShopControl::clear_menu_request() {
    if (ItemStatControl* stats = game_->item_stat_control()) stats->clear_menu_request();
}

void ShopControl::close_item_popup() { item_popup_.reset(); }

void ShopControl::set_item_popup(std::unique_ptr<fw::Control> popup) {
    item_popup_ = std::move(popup);
    if (item_popup_) add_child(*item_popup_);
}

void ShopControl::set_cursor(int kind) {
    if (CursorManager* cursors = app_cursors()) cursors->set_cursor(kind);
}

void ShopControl::on_item_clicked(ShopItem& item, const PointI& p) { list_.click(item, p); }

void ShopControl::drop_popup() {
    if (bubble_) bubble_->detach();
    bubble_.reset();
    dialog_.reset();
}

void ShopControl::open_buy_popup(ShopItem& item, const BuyPopup& popup) {
    drop_popup();
    bubble_ = std::make_shared<fw::Tooltip>("root/buy_shop_item_screen/rubber_back", fw::common_property_manager_id);
    dialog_ = std::make_shared<BuyShopItemControl>(&item, popup.title, popup.price_text, popup.description,
                                                   resources_);
    std::weak_ptr<ShopItem> held;
    for (const auto& listed : list_.items())
        if (listed.get() == &item) held = listed;
    if (popup.buy_enabled)
        dialog_->set_on_buy([this, held] {
            if (auto alive = held.lock()) buy_item(*alive);
            else close_bubble();
        });
    dialog_->set_on_cancel([this] { close_bubble(); });
    bubble_->set_content(dialog_);
    const auto size = bubble_->get_dimensions();
    const auto own = get_dimensions();
    bubble_->set_position({(own.width - size.width) / 2, (own.height - size.height) / 2});
    add_child(*bubble_);
    click_point_ = popup.from;
    auto image = snapshot_of(*bubble_);
    bubble_->set_visible(false);
    std::weak_ptr<fw::Tooltip> weak = bubble_;
    controllers_.add(std::make_shared<ComeUpControlFromPointController>(
        image, click_point_, bubble_->get_position(), size, kBubbleSeconds,
        [weak] {
            if (auto shown = weak.lock()) shown->set_visible(true);
        },
        this, false));
}

void ShopControl::open_click_control(ShopItem&, fw::Control& control, const PointI& from) {
    drop_popup();
    click_point_ = from;
    add_child(control);
}

void ShopControl::buy_item(ShopItem& item) {
    // The money may have changed since the bubble opened.
    if (game_->money() >= item.price()) item.buy();
    close_bubble();
}

void ShopControl::close_bubble() {
    if (!bubble_ || !bubble_->get_parent()) return;
    auto image = snapshot_of(*bubble_);
    controllers_.add(std::make_shared<ComeUpControlFromPointController>(
        image, click_point_, bubble_->get_position(), bubble_->get_dimensions(), kBubbleSeconds, nullptr, this, true));
    bubble_->detach();
}

fw::VotingResult ShopControl::catch_event(const fw::events::Event& event) {
    // Keys are left to the buy dialog and to the screen (Escape leaves the shop).
    return dynamic_cast<const fw::PositionEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event);
}

fw::HandlingResult ShopControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        list_.mouse_move(move->get_position());
        return true;
    }
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        list_.left_press(press->get_position());
        return true;
    }
    return false;
}

void ShopControl::on_update(float dt) {
    draw_list_.clear();
    for (const auto& ridge : farm_->ridges()) {
        draw_list_.push_back({ridge->depth_key(), ridge.get(), nullptr});
        const auto& plant = ridge->vegetation();
        if (!plant) continue;
        draw_list_.push_back({plant->visual_object().depth_key(), &plant->visual_object(), nullptr});
        if (const auto renderer = plant->state_renderer())
            for (const auto& part : renderer->linked_parts())
                if (part) draw_list_.push_back({part->depth_key(), part.get(), nullptr});
    }
    {
        ProfileBlock scope("ShopControl::update");
        if (farm_animation_->has_animation()) farm_animation_->update(dt);
    }
    {
        ProfileBlock scope("ShopControl::update::ShopItemsUpdate");
        // A copy: an item's update may refill the list.
        const auto items = list_.items();
        for (const auto& item : items) {
            item->update(dt);
            draw_list_.push_back({item->cached_depth(), nullptr, item.get()});
        }
    }
    {
        ProfileBlock scope("ShopControl::update::controller_manager");
        controllers_.update(dt);
    }
    farm_->install_ridges();
    ProfileBlock scope("m_vo.sort(SortVisualObject())");
    std::stable_sort(draw_list_.begin(), draw_list_.end(),
                     [](const DrawEntry& a, const DrawEntry& b) { return a.depth < b.depth; });
}

void ShopControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("ShopControl::on_draw()");
    if (farm_animation_->has_animation()) farm_animation_->render(*g);
    else if (farm_picture_) g->DrawImage(farm_picture_.get(), 0, 0);
    // Items may have left the list since the last update.
    const auto& items = list_.items();
    for (const DrawEntry& entry : draw_list_) {
        if (entry.object) entry.object->draw(*g);
        else if (entry.item && std::any_of(items.begin(), items.end(),
                                           [&](const auto& listed) { return listed.get() == entry.item; }))
            entry.item->draw(*g);
    }
    controllers_.draw(*g);
}

}  // namespace kolta::verdane
