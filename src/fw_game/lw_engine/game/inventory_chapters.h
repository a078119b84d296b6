#pragma once
// Global inventory items may keep their pictures in chapter folders under
// "data/gui/inventory/"; their configuration is then expected under the same chapter in
// "common_scene". The resolver learns each item's chapter once per run from the folder
// listing; in design mode it also moves configuration left at an item's chapter-less key.
#include <map>
#include <string>

namespace kolta::fw_game::lw_engine {

class GlobalInventoryItemChapterResolver {
public:
    GlobalInventoryItemChapterResolver();

    // Adds the pictures of folder (relative to "data/gui/inventory/", "" for the top)
    // and of its sub-folders; a later picture of a name replaces the earlier chapter.
    void walk(const std::string& folder);
    // The item's chapter; a name not seen gets an empty one.
    const std::string& chapter(const std::string& item_name);

    const std::map<std::string, std::string>& chapters() const { return chapters_; }

private:
    void move_old_configuration();

    std::map<std::string, std::string> chapters_;
};

// The process's resolver, made on first use (main thread).
GlobalInventoryItemChapterResolver& global_item_chapters();
// Drops the process's resolver: the next use walks the folders again (main thread; tests
// that lay out their own pictures).
void forget_global_item_chapters();

// "inventory/" + name becomes "inventory/" + chapter + "/" + name when the item has one.
std::string global_item_image_name(const std::string& resource_name);
std::string global_item_object_key(const std::string& item_name);

}  // namespace kolta::fw_game::lw_engine
