#include "verdane/screens/help/how_to_play_screen.h"

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/how_to_play_control.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

namespace {

const std::string kLayout = kHowToPlayLayout;
constexpr const char* kHelpManager = "how_to_play";

// The farm widgets' paged help.
class HelpPages : public HowToPlayPages {
public:
    HelpPages(const std::string& path, const std::string& manager_id, std::shared_ptr<VDResourceManager> resources)
        : control_(path, manager_id, std::move(resources)) {}
    fw::Control& control() override { return control_; }
    void set_page(int page) override { control_.set_page(page); }
    int page_count() const override { return control_.pages_count(); }

private:
    HowToPlayControl control_;
};

// Without the help's layout: one blank page.
class BlankPages : public HowToPlayPages {
public:
    BlankPages(const std::string& path, const std::string& manager_id) : control_(path, manager_id) {}
    fw::Control& control() override { return control_; }
    void set_page(int) override {}
    int page_count() const override { return 1; }

private:
    fw::Control control_;
};

HowToPlayPagesFactory& pages_factory() {
    static HowToPlayPagesFactory factory;
    return factory;
}

}  // namespace

void set_how_to_play_pages_factory(HowToPlayPagesFactory factory) { pages_factory() = std::move(factory); }

HowToPlayScreen::HowToPlayScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kLayout, kHowToPlayScreenName), host_(std::move(host)) {
    fw::ScreenControl& root = control();
    auto resources = host_->resources();
    background_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, resources);
    title_image_ = std::make_unique<fw::StaticImage>(root, kLayout + "/back_title", fw::lang_property_manager_id);
    back_button_ = std::make_unique<VDStringButton>(&root, kLayout + "/back", fw::common_property_manager_id,
                                                    std::string("root/button/back/@label"), false, -1, false,
                                                    resources);
    pages_desc_ = std::make_unique<VDStaticTextMarkup>(kLayout + "/pages_desc", fw::lang_property_manager_id, resources);
    background_->add_child(*pages_desc_);
    set_resource_group("how_to_play");
    root.set_dimensions({host_->width(), host_->height()});
    if (resources)
        if (auto picture = resources->image("data/game/window_title")) title_image_->set_image(picture);
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(*title_image_, kLayout + "/title_text",
                                                           "root/how_to_play/@title", resources);
    next_button_ = std::make_shared<VDUniversalSpotButton>(*background_, kLayout + "/next_button",
                                                           fw::common_property_manager_id, false, resources);
    prev_button_ = std::make_shared<VDUniversalSpotButton>(*background_, kLayout + "/prev_button",
                                                           fw::common_property_manager_id, false, resources);
    next_button_->set_use_rect_for_input(true);
    prev_button_->set_use_rect_for_input(true);
    next_button_->set_on_click([this] { next_page(); });
    prev_button_->set_on_click([this] { previous_page(); });
    back_button_->set_on_click([this] { on_escape(); });
    root.set_catch_function([](const fw::events::Event&, const fw::Control&) { return fw::VotingResult(true); });
    root.set_process_function([this](const fw::events::Event& event, fw::Control& self) {
        const bool processed = static_cast<bool>(self.process_event(event));
        return fw::HandlingResult(process_root_event(event, processed));
    });
}

HowToPlayScreen::~HowToPlayScreen() {
    control().set_process_function(nullptr);
    control().set_catch_function(nullptr);
}

bool HowToPlayScreen::process_root_event(const fw::events::Event& event, bool processed) {
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press) return processed;
    const auto at = press->get_position();
    // The buttons take their own clicks: a click is never counted twice.
    if (prev_button_->inside(at) || next_button_->inside(at) || back_button_->inside(at)) return processed;
    if (!control().inside(at)) return processed;
    if (next_button_->is_visible())
        next_page();
    else
        on_escape();
    return true;
}

void HowToPlayScreen::on_resources_ready() {
    resources_ready_ = true;
    make_pages();
    VDBasicScreen::on_resources_ready();
}

void HowToPlayScreen::on_activate() {
    VDBasicScreen::on_activate();
    // Back on the stack after another screen covered it: the help comes back at its page.
    if (resources_ready_ && !pages_) make_pages();
}

void HowToPlayScreen::make_pages() {
    const std::string path = kLayout + "/how_to_play_control";
    if (pages_factory())
        pages_ = pages_factory()(path, kHelpManager);
    else if (fw::property_manager(kHelpManager))
        pages_ = std::make_unique<HelpPages>(path, kHelpManager, host_->resources());
    else
        pages_ = std::make_unique<BlankPages>(path, fw::lang_property_manager_id);
    background_->add_child(pages_->control());
    show_page();
}

void HowToPlayScreen::on_deactivate() {
    pages_.reset();
    VDBasicScreen::on_deactivate();
}

void HowToPlayScreen::turn(int step) {
    page_ += step;
    show_page();
}

void HowToPlayScreen::show_page() {
    if (!pages_) return;
    pages_->set_page(page_);
    background_->add_child(*prev_button_);
    background_->add_child(*next_button_);
    pages_desc_->set_text(std::to_wstring(page_ + 1) + L" / " + std::to_wstring(pages_->page_count()));
    update_buttons();
}

void HowToPlayScreen::update_buttons() {
    const int count = pages_ ? pages_->page_count() : 0;
    if (count < 2) {
        prev_button_->hide();
        next_button_->hide();
        return;
    }
    if (page_ == 0)
        prev_button_->hide();
    else if (!prev_button_->is_visible())
        prev_button_->set_visible(true);
    if (page_ + 1 == count)
        next_button_->hide();
    else if (!next_button_->is_visible())
        next_button_->set_visible(true);
}

void HowToPlayScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    update_buttons();
}

}  // namespace kolta::verdane
