#pragma once
// The named resources of a game: three loaders over three folders of one data root
// (fonts; pictures and animations; sounds), filled from language-aware walks.
#include <memory>
#include <string>
#include <vector>

#include "fw_game/resources_loader.h"

namespace kolta::properties {
class StringListPropertyValueSelecter;
}

namespace kolta::fw_game {

class GameResources {
public:
    // root "data", language "data_en", and the three folders below the root.
    GameResources(std::string root, std::string language, std::string fonts_folder, std::string gui_folder,
                  std::string sounds_folder);
    virtual ~GameResources() = default;

    // Fills every loader that is not filled yet.
    void fill();
    // Visits every record of the fonts, gui and sounds loaders, in that order.
    void visit_all();
    int32_t visited_count() const;

    std::shared_ptr<Fw::Image> get_image(const std::string& name) { return gui_.get_image(name); }
    std::shared_ptr<fw::a3d::Animation> get_animation(const std::string& name) { return gui_.get_animation(name); }
    std::shared_ptr<Fw::Font> get_font(const std::string& name) { return fonts_.get_font(name); }
    // The gui loader's entries, then the fonts loader's, then the sounds loader's.
    void list(std::vector<ResourcesWalker::Entry>& entries) const;
    // The design-mode property window's list of font names, shared by the whole process:
    // the fonts of the game resources filled last, in name order.
    static std::shared_ptr<properties::StringListPropertyValueSelecter> font_selecter();

private:
    std::string root_;
    std::string language_;
    std::string fonts_folder_;
    std::string gui_folder_;
    std::string sounds_folder_;
    ResourcesLoader fonts_;
    ResourcesLoader gui_;
    ResourcesLoader sounds_;
};

}  // namespace kolta::fw_game
