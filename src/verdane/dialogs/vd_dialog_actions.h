#pragma once
// The two saved objects that tie the dialog pages to the farm game.
//
// VDDialogPageActionDispatcher hands a page's actions to the game: every record whose
// conditions hold goes to the game's bus as a "custom_action", one after the other, and
// then one "dialog_page_complete_action" follows. Without a game (as loaded from a save)
// it sends nothing; the farm dialog manager gives every dialog it starts a fresh one.
//
// VDDialogResources finds the images, 3-D animations and fonts of the farm's dialogs in
// the farm's resource manager; it never unloads anything.
//
// Both save a u32 version 0 and nothing else. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_interfaces.h"

namespace kolta::verdane {

class DialogGame;
class VDResourceManager;

class VDDialogPageActionDispatcher : public fw_game::gui::DialogPageActionDispatcher {
public:
    VDDialogPageActionDispatcher() = default;
    explicit VDDialogPageActionDispatcher(DialogGame* game) : game_(game) {}

    void save(io::OStream& s) const override;
    // Any version: no data follows it.
    void load(io::IStream& s) override;
    // A handler that throws stops the list: the rest and the completion are not sent.
    void dispatch(const fw_game::gui::DialogActions& actions) override;

    DialogGame* game() const { return game_; }

private:
    DialogGame* game_ = nullptr;
};

class VDDialogResources : public fw_game::gui::DialogResources {
public:
    // The farm's one resource manager.
    VDDialogResources();
    // Another manager (tests).
    explicit VDDialogResources(std::shared_ptr<VDResourceManager> manager) : manager_(std::move(manager)) {}

    void set_game(DialogGame* game) { game_ = game; }
    DialogGame* game() const { return game_; }

    void save(io::OStream& s) const override;
    // Any version: no data follows it.
    void load(io::IStream& s) override;
    // The common flag changes nothing: the farm keeps one set of resources.
    std::shared_ptr<Fw::Image> image(const std::string& name, bool common) override;
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name, bool common) override;
    // Unknown names give the farm's "default" font.
    std::shared_ptr<Fw::Font> font(const std::string& name, bool common) override;
    void release_resource(const std::string& name, bool common) override {}

private:
    std::shared_ptr<VDResourceManager> manager() const;

    std::shared_ptr<VDResourceManager> manager_;
    DialogGame* game_ = nullptr;
};

// "dialog_page_complete_action": what the quest dialog screen listens for.
const std::string& dialog_page_complete_action_name();

// Registers both classes by their saved names.
void register_dialog_classes();

}  // namespace kolta::verdane
