#pragma once
// Loaders that let GUI code asking for pictures and animations by name take them from
// one screen's or scene's resource set. Each keeps only a weak reference: a loader that
// outlives its set finds nothing.
#include <memory>
#include <string>

#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/text/text_markup.h"

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::gui {

class GameResourcesImageLoader : public fw::ImageLoader {
public:
    explicit GameResourcesImageLoader(const std::shared_ptr<GameResources>& resources) : resources_(resources) {}
    static std::shared_ptr<fw::ImageLoader> create(const std::shared_ptr<GameResources>& resources);
    std::shared_ptr<Fw::Image> load(const std::string& name) override;

private:
    std::weak_ptr<GameResources> resources_;
};

class GameResourcesFontLoader : public fw::FontLoader {
public:
    explicit GameResourcesFontLoader(const std::shared_ptr<GameResources>& resources) : resources_(resources) {}
    static std::shared_ptr<fw::FontLoader> create(const std::shared_ptr<GameResources>& resources);
    std::shared_ptr<Fw::Font> load(const std::string& name) override;

private:
    std::weak_ptr<GameResources> resources_;
};

class GameResourcesFwA3DLoader : public fw::Animation3dLoader {
public:
    explicit GameResourcesFwA3DLoader(const std::shared_ptr<GameResources>& resources) : resources_(resources) {}
    std::shared_ptr<fw::a3d::Animation> load(const std::string& name) override;

private:
    std::weak_ptr<GameResources> resources_;
};

class GameResourcesAnimationLoader : public fw::AnimationLoader {
public:
    explicit GameResourcesAnimationLoader(const std::shared_ptr<GameResources>& resources)
        : resources_(resources) {}
    static std::shared_ptr<fw::AnimationLoader> create(const std::shared_ptr<GameResources>& resources);
    std::shared_ptr<fw::a3d::Animation> load(const std::string& name) override;

private:
    std::weak_ptr<GameResources> resources_;
};

}  // namespace kolta::fw_game::gui

namespace kolta::fw_game {

// The fonts of markup tags from a resource set.
class TextMarkupGameResourcesFontLoader : public fw::TextMarkup::FontLoader {
public:
    explicit TextMarkupGameResourcesFontLoader(const std::shared_ptr<GameResources>& resources)
        : resources_(resources) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override;

private:
    std::weak_ptr<GameResources> resources_;
};

}  // namespace kolta::fw_game
