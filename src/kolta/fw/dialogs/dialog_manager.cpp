#include "kolta/fw/dialogs/dialog_manager.h"

#include "kolta/fw/dialogs/default_dialog.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/statistics.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"
#include "resources/visual_holders_manager.h"

namespace kolta::fw_game::gui {

namespace {

// Version, two null references, two string counts and the start page at the least.
constexpr uint64_t kMinRequestBytes = 4 + 4 + 4 + 8 + 4;

void post_dialog_event(const std::string& path, const char* action) {
    fw::post_statistics("dialog&base=" + path + "&action=" + action);
}

void save_request(io::OStream& s, const DialogManager::PushedDialog& request, int32_t start_page) {
    s << uint32_t{1};
    s << request.resources;
    s << request.action_dispatcher;
    io::write_string(s, request.path);
    io::write_string(s, request.property_manager_id);
    request.changeable_spots.save(s);
    s << start_page;
}

bool load_request(io::IStream& s, DialogManager::PushedDialog& request) {
    uint32_t version = 0;
    s >> version;
    s >> request.resources;
    s >> request.action_dispatcher;
    io::read_string(s, request.path);
    io::read_string(s, request.property_manager_id);
    if (version == 0) {
        std::string dropped;
        io::read_string(s, dropped);
    } else {
        request.changeable_spots.load(s);
    }
    s >> request.start_page;
    return s.ok();
}

}  // namespace

DialogManager::DialogManager(std::function<void()> on_begin, ReadActionsFunction read_actions,
                             PlaySoundFunction play_sound, bool design_mode)
    : on_begin_(std::move(on_begin)),
      read_actions_(std::move(read_actions)),
      play_sound_(std::move(play_sound)),
      design_mode_(design_mode),
      holders_active_(fw::FwVisualHoldersManager::is_active()) {
    if (design_mode_)
        menu_handlers_id_ = fw::property_wnd().register_commands(
            [this](const std::string& path, std::vector<std::string>& commands) { on_property_menu(path, commands); },
            [this](const std::string& command, const std::string& path) { on_property_command(command, path); });
}

DialogManager::~DialogManager() {
    if (menu_handlers_id_) fw::property_wnd().unregister_commands(menu_handlers_id_);
    current_dialog_.reset();
    pushed_dialogs_.clear();
    control_.reset();
}

void DialogManager::push_dialog(std::shared_ptr<DialogResources> resources,
                                std::shared_ptr<DialogPageActionDispatcher> action_dispatcher,
                                const std::string& path, const std::string& property_manager_id,
                                const DialogPageChangeableSpots* changeable_spots) {
    PushedDialog request;
    request.resources = std::move(resources);
    request.action_dispatcher = std::move(action_dispatcher);
    request.path = path;
    request.property_manager_id = property_manager_id;
    if (changeable_spots) request.changeable_spots = *changeable_spots;
    const bool report = request.changeable_spots.is_empty();
    pushed_dialogs_.push_back(std::move(request));
    if (report) post_dialog_event(path, "begin");
}

void DialogManager::push_text_dialog(std::shared_ptr<DialogResources> resources, const std::string& path,
                                     const std::string& property_manager_id, const std::string& text) {
    DialogPageChangeableSpots spots;
    spots.baloons["baloon"] = text;
    spots.texts["text"] = text;
    push_dialog(std::move(resources), nullptr, path, property_manager_id, &spots);
}

void DialogManager::update(float dt) {
    if (end_requested_) {
        end_requested_ = false;
        if (current_dialog_ && current_dialog_->changeable_spots.is_empty())
            post_dialog_event(current_dialog_->path, "end");
        on_dialog_end();
        current_dialog_.reset();
        control_.reset();
    }
    if (!control_) start_next();
    // While the design overlay is shown the dialog stands still.
    if (control_ && !fw::FwVisualHoldersManager::is_active()) control_->update(dt);
    if (design_mode_) {
        const bool active = fw::FwVisualHoldersManager::is_active();
        // Texts edited in place on the overlay are written out when it closes.
        if (holders_active_ && !active)
            if (fw::Skin* texts = fw::skin()) texts->save();
        holders_active_ = active;
        apply_pending();
    }
}

void DialogManager::start_next() {
    while (!control_ && !pushed_dialogs_.empty()) {
        current_dialog_ = std::make_shared<PushedDialog>(pushed_dialogs_.front());
        pushed_dialogs_.pop_front();
        if (start(*current_dialog_)) return;
        current_dialog_.reset();
    }
}

bool DialogManager::start(const PushedDialog& request) {
    // A request naming no registered property database (a damaged or foreign save) is
    // dropped with a warning instead of failing every frame.
    if (!fw::property_manager(request.property_manager_id)) {
        channels::warning().stream() << "Dialog \"" << request.path << "\": no property database \""
                                     << request.property_manager_id << "\"\n";
        return false;
    }
    if (design_mode_ && !fw::property_manager(request.property_manager_id)->properties(request.path))
        make_from_default_dialog(request.path, request.property_manager_id);
    control_ = create_control(spot_factory_, request.resources, request.action_dispatcher, request.path,
                              request.property_manager_id, read_actions_, play_sound_, design_mode_,
                              request.start_page);
    if (!control_) return false;
    control_->set_finished_callback([this] { request_end(); });
    if (!request.changeable_spots.is_empty()) request.changeable_spots.apply(control_->pages());
    if (on_begin_) on_begin_();
    return true;
}

std::shared_ptr<DialogControl> DialogManager::create_control(std::shared_ptr<DialogSpotFactory> spot_factory,
                                                             std::shared_ptr<DialogResources> resources,
                                                             std::shared_ptr<DialogPageActionDispatcher> dispatcher,
                                                             const std::string& path, std::string manager_id,
                                                             const ReadActionsFunction& read_actions,
                                                             const PlaySoundFunction& play_sound, bool design_mode,
                                                             int32_t start_page) {
    return std::make_shared<DialogControl>(std::move(spot_factory), std::move(resources), std::move(dispatcher),
                                           path, std::move(manager_id), read_actions, play_sound, design_mode,
                                           start_page);
}

void DialogManager::clear() {
    control_.reset();
    current_dialog_.reset();
    pushed_dialogs_.clear();
    end_requested_ = false;
}

void DialogManager::save(io::OStream& s) const {
    s << uint32_t{0};
    s << uint32_t(pushed_dialogs_.size());
    for (const PushedDialog& request : pushed_dialogs_) save_request(s, request, request.start_page);
    io::write_byte(s, uint8_t(current_dialog_ ? 1 : 0));
    if (current_dialog_)
        save_request(s, *current_dialog_, control_ ? control_->current_page() : current_dialog_->start_page);
    on_save(s);
}

void DialogManager::load(io::IStream& s) {
    std::list<PushedDialog> loaded;
    uint32_t version = 0;
    uint32_t count = 0;
    s >> version;
    if (s.ok() && io::read_array_count(s, count, kMinRequestBytes)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            PushedDialog request;
            if (load_request(s, request)) loaded.push_back(std::move(request));
        }
    }
    uint8_t has_current = 0;
    io::read_byte(s, has_current);
    if (s.ok() && has_current) {
        PushedDialog request;
        if (load_request(s, request)) loaded.push_front(std::move(request));
    }
    if (!s.ok()) {
        // Nothing of a damaged save is shown, and nothing that ran before survives it.
        clear();
        return;
    }
    pushed_dialogs_ = std::move(loaded);
    end_requested_ = true;
    on_load(s);
}

io::OStream& operator<<(io::OStream& s, const DialogManager& manager) {
    manager.save(s);
    return s;
}

io::IStream& operator>>(io::IStream& s, DialogManager& manager) {
    manager.load(s);
    return s;
}

}  // namespace kolta::fw_game::gui
