#pragma once
// What a scene's dialog does with its pages' actions: they run as the scene's custom
// actions, and a conditioned element of a page (a question's answer) is active when the
// conditions stored at its path hold in the scene. The dialog of an inventory item also
// hands the item over, once, when the player leaves its next-to-last page. A dispatcher
// holds its scene weakly and never keeps it alive; one whose scene is gone (a saved
// dialog restored without it) runs nothing, answers every condition with true and says
// so in the log once. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_interfaces.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// Saved as u32 0 and a shared reference to the scene (empty once it is gone).
class DialogPageSceneActionDispatcher : public gui::DialogPageActionDispatcher {
public:
    static constexpr uint32_t version = 0;

    DialogPageSceneActionDispatcher() = default;
    explicit DialogPageSceneActionDispatcher(const std::shared_ptr<BrevinorScene>& scene);

    void save(io::OStream& s) const override;
    // A newer version or a reference to another class fails the stream and leaves the
    // scene empty.
    void load(io::IStream& s) override;

    void dispatch(const gui::DialogActions& actions) override;
    // The list under "conditions" at path in the scene's level file (created empty when
    // missing) holds; an empty list holds.
    bool check_conditions(const std::string& path) override;

    std::shared_ptr<BrevinorScene> scene() const { return scene_.lock(); }

protected:
    // The scene, or null after the one report of its absence.
    std::shared_ptr<BrevinorScene> scene_or_report(const char* what);

private:
    std::weak_ptr<BrevinorScene> scene_;
    bool absence_reported_ = false;
};

// Saved as u32 0, the scene dispatcher's block, the item's name and a byte saying whether
// the item has been handed over.
class DialogPageInventoryItemActionDispatcher : public DialogPageSceneActionDispatcher {
public:
    static constexpr uint32_t version = 0;

    DialogPageInventoryItemActionDispatcher() = default;
    DialogPageInventoryItemActionDispatcher(const std::shared_ptr<BrevinorScene>& scene, std::string item_name);

    void save(io::OStream& s) const override;
    // Also fails the stream on a short name; nothing of a failed block is kept.
    void load(io::IStream& s) override;

    // The page's actions, then, while a page is being left and exactly two pages remain
    // in the scene's running dialog, "take_inventory_item_from_dialog" with the item.
    void dispatch(const gui::DialogActions& actions) override;

    const std::string& item_name() const { return item_name_; }
    bool item_given() const { return item_given_; }

private:
    std::string item_name_;
    bool item_given_ = false;
};

}  // namespace kolta::fw_game::lw_engine
