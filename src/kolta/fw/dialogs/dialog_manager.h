#pragma once
// Runs the page-based dialogs of the game (namespace kolta::fw_game::gui, see
// dialog_interfaces.h): a queue of requests shown one after the other through one
// dialog control at a time, the begin and end of each reported to the usage statistics,
// and the queue saved and restored with the game, the current dialog resuming at its
// page. The owner calls update once per frame and draws control() in its control tree.
// Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/dialogs/changeable_spots.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::gui {

class DialogControl;

class DialogManager {
public:
    struct PushedDialog {
        std::shared_ptr<DialogResources> resources;
        std::shared_ptr<DialogPageActionDispatcher> action_dispatcher;
        std::string path;
        std::string property_manager_id;
        DialogPageChangeableSpots changeable_spots;
        int32_t start_page = 0;
    };
    // A page to insert before (index from 0) or to delete, in the dialog at path.
    struct InsertDeletePageData {
        std::string path;
        std::string property_manager_id;
        int32_t page_index = 0;
    };

    DialogManager(std::function<void()> on_begin, ReadActionsFunction read_actions, PlaySoundFunction play_sound,
                  bool design_mode);
    virtual ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    void set_spot_factory(std::shared_ptr<DialogSpotFactory> factory) { spot_factory_ = std::move(factory); }
    // Appends a request; without changeable spots its begin is posted to the statistics.
    void push_dialog(std::shared_ptr<DialogResources> resources,
                     std::shared_ptr<DialogPageActionDispatcher> action_dispatcher, const std::string& path,
                     const std::string& property_manager_id, const DialogPageChangeableSpots* changeable_spots);
    // The text becomes the text key of the balloon named "baloon" and the text spot named
    // "text" on every page.
    void push_text_dialog(std::shared_ptr<DialogResources> resources, const std::string& path,
                          const std::string& property_manager_id, const std::string& text);
    // Once per frame, and once with 0 right after a push so that the dialog starts at once.
    void update(float dt);
    std::shared_ptr<DialogControl>& control() { return control_; }
    // The running control's finished callback.
    void request_end() { end_requested_ = true; }
    // Forgets everything without statistics or on_dialog_end.
    void clear();

    // Design mode: renumber the page nodes of a dialog in its database and in the language
    // database, making room for a new page at the index or taking that page out, and move
    // the per-page action nodes and "die_on_page" along. Nothing happens while a holder
    // uses the dialog's properties, or when the databases or "pages_count" are missing;
    // the only page is never deleted. True when the nodes were rewritten.
    bool insert_page(const InsertDeletePageData& data);
    bool delete_page(const InsertDeletePageData& data);
    // The property window's menu of a running dialog's page node, and its commands, which
    // ask before they record a request that the next update applies.
    void on_property_menu(const std::string& path, std::vector<std::string>& commands) const;
    void on_property_command(const std::string& command, const std::string& path);
    // Asks the designer; the default shows a question box (false without a display).
    void set_confirm(std::function<bool(const std::string& text, const std::string& title)> confirm) {
        confirm_ = std::move(confirm);
    }
    const std::shared_ptr<InsertDeletePageData>& pending_insert() const { return pending_insert_; }
    const std::shared_ptr<InsertDeletePageData>& pending_delete() const { return pending_delete_; }

    const std::list<PushedDialog>& pushed_dialogs() const { return pushed_dialogs_; }
    const std::shared_ptr<PushedDialog>& current_dialog() const { return current_dialog_; }
    bool is_end_requested() const { return end_requested_; }

    // u32 0, the queue (a u32 count and each request), a byte saying whether a current
    // request follows, that request at the control's page, then on_save's part.
    void save(io::OStream& s) const;
    // Replaces the queue; a stored current request goes first and resumes at its page. A
    // stream that fails leaves the manager empty.
    void load(io::IStream& s);

protected:
    virtual std::shared_ptr<DialogControl> create_control(std::shared_ptr<DialogSpotFactory> spot_factory,
                                                          std::shared_ptr<DialogResources> resources,
                                                          std::shared_ptr<DialogPageActionDispatcher> dispatcher,
                                                          const std::string& path, std::string manager_id,
                                                          const ReadActionsFunction& read_actions,
                                                          const PlaySoundFunction& play_sound, bool design_mode,
                                                          int32_t start_page);
    virtual void on_save(io::OStream& s) const {}
    virtual void on_load(io::IStream& s) {}
    virtual void on_dialog_end() {}
    // After insert_page or delete_page rewrote the nodes.
    virtual void on_page_inserted(const std::string& base_path, const std::string& manager_id, int index) {}
    virtual void on_page_deleted(const std::string& base_path, const std::string& manager_id, int index) {}

private:
    void start_next();
    bool start(const PushedDialog& request);
    // The page number n of a page node of the running dialog (path + "/page_" + n, n >= 1,
    // nothing after it), else 0.
    int running_page_node(const std::string& path) const;
    void apply_pending();

    std::function<void()> on_begin_;
    ReadActionsFunction read_actions_;
    PlaySoundFunction play_sound_;
    bool design_mode_;
    // The design overlay's state when last seen.
    bool holders_active_ = false;
    bool end_requested_ = false;
    std::shared_ptr<DialogSpotFactory> spot_factory_;
    std::shared_ptr<DialogControl> control_;
    std::list<PushedDialog> pushed_dialogs_;
    std::shared_ptr<PushedDialog> current_dialog_;
    std::shared_ptr<InsertDeletePageData> pending_insert_;
    std::shared_ptr<InsertDeletePageData> pending_delete_;
    std::function<bool(const std::string&, const std::string&)> confirm_;
    int menu_handlers_id_ = 0;
};

io::OStream& operator<<(io::OStream& s, const DialogManager& manager);
io::IStream& operator>>(io::IStream& s, DialogManager& manager);

}  // namespace kolta::fw_game::gui
