#include "verdane/samples/test_screen/control_dialog_panel.h"

#include <vector>

#include "framework/images/graphics.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/dialogs/base_dialog_control.h"
#include "kolta/fw/dialogs/dialog_object_controllers.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/log_channels.h"
#include "kolta/vitality.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "resources/fw_media.h"

namespace kolta::verdane {

namespace {

namespace dialogs = fw::dialogs;

kolta::LogEntry log() {
    kolta::LogEntry entry = kolta::channels::information().stream();
    entry << "Control dialog panel: ";
    return entry;
}

// Pictures from the game's data by file name, whatever the group.
class SampleResources final : public dialogs::BaseDialogResources {
public:
    std::shared_ptr<Fw::Image> image(const std::string&, const std::string& name) override {
        return name.empty() ? nullptr : Fw::load_shared_image(name);
    }
    std::shared_ptr<fw::a3d::Animation> animation(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string&, const std::string&) override { return nullptr; }
};

// Every action of the dialog goes onto the panel's bus.
class BusDispatcher final : public dialogs::BaseDialogEventDispatcher {
public:
    explicit BusDispatcher(fw_game::logic::ActionDispatcher& bus) : bus_(bus) {}
    void dispatch(const dialogs::ActionPtr& action) override {
        if (action) bus_.dispatch(*action);
    }

private:
    fw_game::logic::ActionDispatcher& bus_;
};

// The game's reader: the engine gives pages and their objects no reader of its own, so
// this one reads their "change_page" actions (the control's own come through the engine's).
void read_page_actions(const std::string& text, const std::string& path, const std::string& manager_id,
                       dialogs::ActionRecords& out) {
    if (path.find("/pages/") != std::string::npos) dialogs::read_change_page_actions(text, path, manager_id, out);
}

class SamplePage final : public dialogs::BaseDialogPage {
public:
    using BaseDialogPage::BaseDialogPage;
    std::vector<std::string> event_kinds() const override { return {}; }
};

class SampleControl final : public dialogs::BaseDialogControl {
public:
    SampleControl(const std::string& path, const std::string& manager_id, const dialogs::ActionsReader& reader,
                  const std::shared_ptr<dialogs::BaseDialogEventDispatcher>& dispatcher,
                  const std::shared_ptr<dialogs::BaseDialogObjectsFactory>& objects_factory,
                  const std::shared_ptr<dialogs::BaseDialogResources>& resources, bool design_mode)
        : BaseDialogControl(path, manager_id, reader, dispatcher, objects_factory, resources, design_mode,
                            std::make_shared<dialogs::BaseDialogObjectControllerFactory>()) {
        init_events();
    }
    std::vector<std::string> event_kinds() const override { return {}; }
    std::shared_ptr<dialogs::BaseDialogPage> create_page(const std::string& name, const std::string& pages_path,
                                                         const dialogs::ActionsReader& reader,
                                                         const std::shared_ptr<dialogs::BaseDialogEventDispatcher>& d,
                                                         const std::string& manager_id) override {
        ++pages_made;
        return std::make_shared<SamplePage>(*this, name, pages_path, manager_id, reader, d);
    }
    int pages_made = 0;
};

class SampleManager final : public dialogs::BaseDialogsManager {
public:
    using BaseDialogsManager::BaseDialogsManager;
    std::shared_ptr<dialogs::BaseDialogControl> create_control(
        const std::string& path, const std::string& manager_id, const dialogs::ActionsReader& reader,
        const std::shared_ptr<dialogs::BaseDialogEventDispatcher>& dispatcher,
        const std::shared_ptr<dialogs::BaseDialogObjectsFactory>& objects_factory,
        const std::shared_ptr<dialogs::BaseDialogResources>& resources, bool design_mode) override {
        return std::make_shared<SampleControl>(path, manager_id, reader, dispatcher, objects_factory, resources,
                                               design_mode);
    }
};

// The controls under a cursor event's voters, topmost first, as the screen system asks them.
void collect_voters(fw::Control& control, const fw::events::Event& event,
                    std::vector<std::pair<VitalityWatcher, fw::Control*>>& voters) {
    if (!control.is_enabled() || !control.is_visible()) return;
    const auto& children = control.get_widget()->GetWidgets();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (fw::Control* owner = fw::Control::from_widget(*child)) collect_voters(*owner, event, voters);
    if (control.vote(event)) voters.emplace_back(VitalityWatcher(&control), &control);
}

void update_tree(fw::Control& control, float seconds) {
    if (!control.is_enabled()) return;
    control.run_own_update(seconds);
    // An update may change the page: the children are taken first.
    std::vector<std::pair<VitalityWatcher, fw::Control*>> children;
    for (Fw::Widget* widget : control.get_widget()->GetWidgets())
        if (fw::Control* child = fw::Control::from_widget(widget)) children.emplace_back(VitalityWatcher(child), child);
    for (auto& [watcher, child] : children)
        if (watcher.is_alive()) update_tree(*child, seconds);
}

}  // namespace

ControlDialogPanel::ControlDialogPanel()
    : bus_(std::make_unique<fw_game::logic::ActionDispatcher>()), root_(std::make_unique<fw::Control>()) {
    const bool design_mode = fw::settings::config_keys().debug_design_mode.get();
    dialogs::BaseDialogsManager::Settings settings;
    settings.actions_reader = &read_page_actions;
    settings.property_manager_id = kManagerId;
    settings.event_dispatcher = std::make_shared<BusDispatcher>(*bus_);
    settings.resources = std::make_shared<SampleResources>();
    settings.design_mode = design_mode;
    manager_ = std::make_unique<SampleManager>(*bus_, settings);
    dialog_ = manager_->create_control(kPath, kManagerId, settings.actions_reader, settings.event_dispatcher, nullptr,
                                       settings.resources, design_mode);
    root_->set_dimensions({TestScreen::kCellWidth, TestScreen::kCellHeight});
    root_->add_child(*dialog_);
    log_page();
}

ControlDialogPanel::~ControlDialogPanel() {
    // The dialog's events hold the bus's dispatcher: the dialog goes first.
    dialog_.reset();
    root_.reset();
    manager_.reset();
}

void ControlDialogPanel::Update() {
    TestPanel::Update();
    const auto* app = fw::studio_app();
    step(float(app ? app->frame_time() : 10) / 1000.0f);
    MarkDirty();
}

void ControlDialogPanel::step(float seconds) {
    update_tree(*root_, seconds);
    log_page();
}

void ControlDialogPanel::log_page() {
    const auto& page = dialog_->current_page();
    const int made = static_cast<SampleControl&>(*dialog_).pages_made;
    if (made == page_changes_ || !page) return;
    page_changes_ = made;
    log() << "page " << page->name() << " shows " << page->get_widget()->GetWidgets().size() << " objects\n";
}

void ControlDialogPanel::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (button != 0) return;
    fw::Input input;
    input.set_cursor_position({x, y});
    const fw::SelectPressEvent press(input);
    std::vector<std::pair<VitalityWatcher, fw::Control*>> voters;
    collect_voters(*root_, press, voters);
    press.set_processed_by(nullptr);
    for (auto& [watcher, control] : voters) {
        if (!watcher.is_alive()) continue;
        if (control->handle(press) && !press.processed_by()) press.set_processed_by(control);
    }
    log_page();
}

void ControlDialogPanel::DrawContent(Fw::Graphics* g) {
    root_->draw_at(*g, int(g->mTransX), int(g->mTransY));
}

std::unique_ptr<ControlDialogPanel> MakeControlDialogPanel() {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter) return nullptr;
    try {
        auto* manager = selecter->register_property_manager(ControlDialogPanel::kManagerId, ControlDialogPanel::kFile);
        manager->set_read_only();
        if (!manager->properties(ControlDialogPanel::kPath)) {
            selecter->unregister_property_manager(ControlDialogPanel::kManagerId);
            channels::warning().stream() << "Control dialog panel: no " << ControlDialogPanel::kPath << " in "
                                         << ControlDialogPanel::kFile << '\n';
            return nullptr;
        }
    } catch (const std::exception& e) {
        channels::warning().stream() << "Control dialog panel: " << ControlDialogPanel::kFile << ": " << e.what()
                                     << '\n';
        return nullptr;
    }
    return std::make_unique<ControlDialogPanel>();
}

}  // namespace kolta::verdane
