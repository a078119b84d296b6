#include "fw_game/game_resources.h"

#include "properties/value_selecters.h"

namespace kolta::fw_game {

namespace {

class FontNamesSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override { return int(names.size()); }
    const char* item(int index) const override {
        return index >= 0 && size_t(index) < names.size() ? names[size_t(index)].c_str() : nullptr;
    }
    std::vector<std::string> names;
};

const std::shared_ptr<FontNamesSelecter>& font_names() {
    static const auto selecter = std::make_shared<FontNamesSelecter>();
    return selecter;
}

}  // namespace

std::shared_ptr<properties::StringListPropertyValueSelecter> GameResources::font_selecter() { return font_names(); }

GameResources::GameResources(std::string root, std::string language, std::string fonts_folder,
                             std::string gui_folder, std::string sounds_folder)
    : root_(std::move(root)),
      language_(std::move(language)),
      fonts_folder_(std::move(fonts_folder)),
      gui_folder_(std::move(gui_folder)),
      sounds_folder_(std::move(sounds_folder)) {}

void GameResources::fill() {
    const std::pair<ResourcesLoader*, const std::string*> loaders[] = {
        {&fonts_, &fonts_folder_}, {&gui_, &gui_folder_}, {&sounds_, &sounds_folder_}};
    for (const auto& [loader, folder] : loaders) {
        if (loader->filled()) continue;
        ResourcesWalkerUseLang walker(root_ + "/" + *folder, root_, language_);
        walker.walk("", "", "*");
        loader->fill(walker);
        if (loader != &fonts_) continue;
        std::vector<ResourcesWalker::Entry> entries;
        fonts_.list(entries);
        std::vector<std::string>& names = font_names()->names;
        names.clear();
        for (const ResourcesWalker::Entry& entry : entries)
            if (entry.kind == ResourceKind::font) names.push_back(entry.name);
    }
}

void GameResources::visit_all() {
    for (ResourcesLoader* loader : {&fonts_, &gui_, &sounds_})
        while (loader->next()) {
        }
}

int32_t GameResources::visited_count() const { return fonts_.visited() + gui_.visited() + sounds_.visited(); }

void GameResources::list(std::vector<ResourcesWalker::Entry>& entries) const {
    entries.clear();
    for (const ResourcesLoader* loader : {&gui_, &fonts_, &sounds_}) {
        std::vector<ResourcesWalker::Entry> part;
        loader->list(part);
        entries.insert(entries.end(), part.begin(), part.end());
    }
}

}  // namespace kolta::fw_game
