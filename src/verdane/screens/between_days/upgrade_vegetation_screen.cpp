#include "verdane/screens/between_days/upgrade_vegetation_screen.h"

#include "framework/images/graphics.h"
#include "kolta/upward_hooks.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/screens/screen_system.h"
#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = kUpgradeVegetationLayout;
constexpr int kFrameWidth = 3;

// The kind's picture in a frame, red while selected.
class StandInSlot : public UpgradeSlot, public fw::Control {
public:
    StandInSlot(fw::Control& parent, const std::string& path, const std::string& kind, int index)
        : fw::Control(parent, path, fw::lang_property_manager_id), index_(index) {
        picture_ = VDResourceManager::instance()->image("data/vegetations/" + kind);
    }
    fw::Control& control() override { return *this; }
    int index() const override { return index_; }
    bool is_selected() const override { return selected_; }
    void set_selected(bool selected) override { selected_ = selected; }
    bool contains(const math::Point2<int>& point) const override {
        const auto at = get_absolute_position();
        const auto size = get_dimensions();
        return point.x >= at.x && point.y >= at.y && point.x < at.x + size.width && point.y < at.y + size.height;
    }
    void on_draw(Fw::Graphics* g) override {
        if (!g) return;
        if (picture_) g->DrawImage(picture_.get(), 0, 0);
        if (!selected_) return;
        const auto size = get_dimensions();
        const Fw::Color kept = g->GetColor();
        g->SetColor(Fw::Color(255, 0, 0));
        g->FillRect(0, 0, size.width, kFrameWidth);
        g->FillRect(0, size.height - kFrameWidth, size.width, kFrameWidth);
        g->FillRect(0, 0, kFrameWidth, size.height);
        g->FillRect(size.width - kFrameWidth, 0, kFrameWidth, size.height);
        g->SetColor(kept);
    }

private:
    std::shared_ptr<Fw::Image> picture_;
    int index_;
    bool selected_ = false;
};

UpgradeSlotFactory& slot_factory() {
    static UpgradeSlotFactory factory;
    return factory;
}

[[maybe_unused]] const bool upgrade_slot_noted = note_upward_hook("plant upgrade cells", [] { return bool(slot_factory()); });

std::unique_ptr<UpgradeSlot> make_slot(fw::Control& parent, Game* game, const std::string& path,
                                       const std::string& kind, int index) {
    if (const UpgradeSlotFactory& factory = slot_factory()) return factory(parent, game, path, kind, index);
    return std::make_unique<StandInSlot>(parent, path, kind, index);
}

}  // namespace

void set_upgrade_slot_factory(UpgradeSlotFactory factory) { slot_factory() = std::move(factory); }

UpgradeVegetationScreen::InputHandler::InputHandler(fw::Control& parent, UpgradeVegetationScreen& screen)
    : fw::Control(parent, std::string(), fw::lang_property_manager_id), screen_(screen) {}

fw::VotingResult UpgradeVegetationScreen::InputHandler::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::KeyPressEvent*>(&event) || dynamic_cast<const fw::SelectPressEvent*>(&event) ||
           dynamic_cast<const fw::SelectReleaseEvent*>(&event);
}

fw::HandlingResult UpgradeVegetationScreen::InputHandler::process_event(const fw::events::Event& event) {
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) screen_.select_at(press->get_position());
    return false;
}

UpgradeVegetationScreen::UpgradeVegetationScreen(std::shared_ptr<ScreenHost> host, std::shared_ptr<Vegetation> plant)
    : VDBasicScreen(host->screen_system(), kLayout, kUpgradeVegetationScreenName), host_(std::move(host)),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    // The window's frame is drawn by the screen under the header, so it takes no part in
    // the children's drawing.
    frame_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    frame_->set_visible(false);
    header_ = construct_text_spot_prop_farm(&root, kLayout + "/header_text", fw::lang_property_manager_id,
                                            fw::lang_property_manager_id, host_->resources());
    ok_button_ = std::make_unique<FarmStrButton>(root, kLayout + "/ok", "root/button_styles/normal");
    plant_ = std::move(plant);
    input_handler_ = std::make_unique<InputHandler>(root, *this);
    input_handler_->set_dimensions({host_->width(), host_->height()});
    if (plant_) kinds_ = split_semicolon_list(plant_->upgrade_to_vegetation());
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        slots_.push_back(make_slot(root, host_->game(), kLayout + "/slot_" + std::to_string(k + 1), kinds_[k],
                                   static_cast<int>(k)));
    if (!slots_.empty()) select(0);
    if (header_) header_->set_text_path(kLayout + "/header/@text");
    if (fw::Skin* texts = fw::skin()) ok_button_->set_text(texts->get_text("root/button/ok/@label"));
    ok_button_->set_on_click([this] { apply_choice(); });
}

UpgradeVegetationScreen::~UpgradeVegetationScreen() = default;

void UpgradeVegetationScreen::select(int slot) {
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->set_selected(static_cast<int>(i) == slot);
}

void UpgradeVegetationScreen::select_at(const math::Point2<int>& point) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]->contains(point)) {
            select(static_cast<int>(i));
            return;
        }
}

void UpgradeVegetationScreen::apply_choice() {
    if (applied_) return;
    for (const auto& slot : slots_)
        if (slot->is_selected()) {
            if (plant_) plant_->choose_upgrade(slot->index());
            break;
        }
    applied_ = true;
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

void UpgradeVegetationScreen::draw(Fw::Graphics* g) {
    if (!g) return;
    if (frame_) {
        const auto at = frame_->get_position();
        g->Translate(at.x, at.y);
        frame_->on_draw(g);
        g->Translate(-at.x, -at.y);
    }
    if (header_ && header_->spot()) header_->spot()->draw(g);
}

}  // namespace kolta::verdane
