#include "verdane/samples/test_screen/dialog_panel.h"

#include <cstdlib>

#include "framework/images/graphics.h"
#include "fw_game/named_properties.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/factory.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_markup_spot.h"
#include "kolta/fw/dialogs/dialog_page_button_spot.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "resources/fw_media.h"

namespace kolta::verdane {

namespace {

using fw_game::gui::DialogActions;

kolta::LogEntry log() {
    kolta::LogEntry entry = kolta::channels::information().stream();
    entry << "Dialog panel: ";
    return entry;
}

// Images and 3-D animations from the game's data by file name and system fonts by
// "face size" (an empty name is the default font).
class SampleDialogResources final : public fw_game::gui::DialogResources {
public:
    void save(io::OStream& s) const override { s << uint32_t{0}; }
    void load(io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    std::shared_ptr<Fw::Image> image(const std::string& name, bool) override {
        return name.empty() ? nullptr : Fw::load_shared_image(name);
    }
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name, bool) override {
        return name.empty() ? nullptr : fw::load_a3d_resource(name);
    }
    std::shared_ptr<Fw::Font> font(const std::string& name, bool) override {
        const size_t space = name.rfind(' ');
        if (name.empty() || space == std::string::npos) return fw::sys_fonts().get("Arial", 14);
        return fw::sys_fonts().get(name.substr(0, space), std::atoi(name.c_str() + space + 1));
    }
    void release_resource(const std::string&, bool) override {}
};

// Writes each page action to the log and hands it to the panel (not saved). A condition
// node holds unless its "enabled" is false.
class SampleDialogDispatcher final : public fw_game::gui::DialogPageActionDispatcher {
public:
    void save(io::OStream& s) const override { s << uint32_t{0}; }
    void load(io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    void dispatch(const DialogActions& actions) override {
        for (const auto& action : actions) {
            log() << "page action \"" << action->name << "\"\n";
            if (on_action) on_action(action->name);
        }
    }
    std::function<void(const std::string&)> on_action;
    bool check_conditions(const std::string& path) override {
        auto* manager = fw::PropertyManagerSelecter::instance()
                            ? fw::PropertyManagerSelecter::instance()->manager(DialogPanel::kManagerId)
                            : nullptr;
        auto* node = manager ? manager->properties(path) : nullptr;
        auto* enabled = node ? node->property("enabled") : nullptr;
        return !enabled || enabled->value() != "false";
    }
};

// A page's actions are its list's names, each a record of that name.
void read_action_names(const std::string& value, const std::string&, const std::string&, DialogActions& out) {
    out.clear();
    for (const std::string& name : split_semicolon_list(value))
        if (!name.empty()) out.push_back(std::make_shared<fw_game::NamedProperties>(name));
}

}  // namespace

DialogPanel::DialogPanel()
    : manager_(std::make_unique<fw_game::gui::DialogManager>(
          [this] { ++dialogs_started_; }, &read_action_names,
          [](const std::string& id, bool) { return fw::play_sound(id, false, false); },
          fw::settings::config_keys().debug_design_mode.get())) {}

DialogPanel::~DialogPanel() { manager_.reset(); }

void DialogPanel::Update() {
    TestPanel::Update();
    const auto* app = fw::studio_app();
    step(float(app ? app->frame_time() : 10) / 1000.0f);
    MarkDirty();
}

void DialogPanel::step(float seconds) {
    manager_->update(seconds);
    if (!manager_->control() && manager_->pushed_dialogs().empty()) {
        auto dispatcher = std::make_shared<SampleDialogDispatcher>();
        dispatcher->on_action = [this](const std::string& name) {
            if (name == "next_page" && manager_->control()) manager_->control()->next_page();
        };
        manager_->push_dialog(std::make_shared<SampleDialogResources>(), std::move(dispatcher), kPath, kManagerId,
                              nullptr);
        manager_->update(0);
    }
    host_control();
    log_page();
}

// The dialog's control stands in the panel for its screen position and the screen it is
// on, which the design overlay reads for the spots' rectangles, without being a child
// widget: the panel draws it and hands it the clicks.
void DialogPanel::host_control() {
    const auto& control = manager_->control();
    if (!control) return;
    control->get_widget()->mParent = this;
    if (control->is_visible() != mVisible) control->set_visible(mVisible);
}

void DialogPanel::SetVisible(bool visible) {
    TestPanel::SetVisible(visible);
    host_control();
}

fw::TextSpotProp* DialogPanel::text_editor() const {
    const auto& control = manager_->control();
    if (!control || control->pages().empty()) return nullptr;
    // The page on screen: its text, else any balloon or question, whose text edits the same way.
    const auto& page = *control->pages().front();
    if (auto* text = dynamic_cast<fw_game::gui::DialogPageMarkupSpot*>(page.spot("text").get()))
        if (text->text_editor()) return text->text_editor();
    for (const auto& [key, spot] : page.spots())
        if (auto* markup = dynamic_cast<fw_game::gui::DialogPageMarkupSpot*>(spot.get()))
            if (markup->text_editor()) return markup->text_editor();
    return nullptr;
}

void DialogPanel::log_page() {
    const auto& control = manager_->control();
    const int page = control && !control->pages().empty() ? control->current_page() : -1;
    if (page == logged_page_) return;
    logged_page_ = page;
    if (page < 0) {
        log() << "dialog " << kPath << " ended\n";
        return;
    }
    const auto& current = *control->pages().front();
    log() << "dialog " << kPath << " shows page " << page + 1 << " of " << page + int(control->pages().size())
          << " with " << current.spots().size() << " spots\n";
}

std::vector<std::shared_ptr<fw_game::gui::DialogPageButtonSpot>> DialogPanel::live_buttons() const {
    std::vector<std::shared_ptr<fw_game::gui::DialogPageButtonSpot>> found;
    const auto& control = manager_->control();
    if (!control || control->pages().empty()) return found;
    for (const auto& [key, spot] : control->pages().front()->spots()) {
        auto button = std::dynamic_pointer_cast<fw_game::gui::DialogPageButtonSpot>(spot);
        if (button && button->button().get_parent()) found.push_back(std::move(button));
    }
    return found;
}

void DialogPanel::MouseMove(int32_t x, int32_t y) {
    const auto& control = manager_->control();
    if (!control) return;
    fw::Input input;
    input.set_cursor_position({x, y});
    const fw::PositionEvent move(input, 0, 0);
    for (const auto& spot : live_buttons()) spot->button().process_event(move);
    control->process_event(move);
}

void DialogPanel::MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    const auto spot = pressed_.lock();
    pressed_.reset();
    if (!spot || button != 0) return;
    fw::Input input;
    input.set_cursor_position({x, y});
    // The spot is held: a click whose action moves the dialog on drops it.
    spot->button().process_event(fw::SelectReleaseEvent(input));
}

void DialogPanel::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    const auto& control = manager_->control();
    if (!control) return;
    fw::Input input;
    input.set_cursor_position({x, y});
    if (button == 0) {
        fw::SelectPressEvent press(input);
        for (const auto& spot : live_buttons()) {
            if (spot->button().process_event(press)) {
                pressed_ = spot;
                return;
            }
        }
        control->process_event(press);
    } else {
        fw::ContextPressEvent press(input);
        control->process_event(press);
    }
}

void DialogPanel::DrawContent(Fw::Graphics* g) {
    const auto& control = manager_->control();
    if (!control) return;
    control->on_draw(g);
    for (const auto& spot : live_buttons()) {
        const auto at = spot->button().get_position();
        spot->button().draw_at(*g, int(g->mTransX) + at.x, int(g->mTransY) + at.y);
    }
}

std::unique_ptr<DialogPanel> MakeDialogPanel() {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter) return nullptr;
    try {
        auto* manager = selecter->register_property_manager(DialogPanel::kManagerId, DialogPanel::kFile);
        manager->set_read_only();
        if (!manager->properties(DialogPanel::kPath)) {
            selecter->unregister_property_manager(DialogPanel::kManagerId);
            channels::warning().stream() << "Dialog panel: no " << DialogPanel::kPath << " in " << DialogPanel::kFile
                                         << '\n';
            return nullptr;
        }
    } catch (const std::exception& e) {
        channels::warning().stream() << "Dialog panel: " << DialogPanel::kFile << ": " << e.what() << '\n';
        return nullptr;
    }
    auto panel = std::make_unique<DialogPanel>();
    panel->step(0);
    return panel;
}

void register_sample_dialogs() {
    static Factory<SampleDialogResources, 2> resources("class kolta::verdane::SampleDialogResources");
    static Factory<SampleDialogDispatcher, 2> dispatcher("class kolta::verdane::SampleDialogDispatcher");
}

}  // namespace kolta::verdane
