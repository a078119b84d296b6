#pragma once
// A row of a quest's results: each item a picture centred on a common back image (never
// enlarged) with a line of skin text under it that can show the gained count
// ("%count%"). Made from the property node at its path: "items" (";"-list of names),
// "text_postion", "icon_offset", "slot_dimensions", "font", "text_color", and per item
// "count" and "text_path". The quest results page and the farm's result screen show it.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::gui {
class DialogResources;
}

namespace kolta::verdane {

class VDResourceManager;

class QuestResultControl : public fw::Control {
public:
    struct QuestResult {
        int count = 0;
        std::string text_path;
        std::string name;
        std::shared_ptr<Fw::Image> picture;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    // With play_sound a random variant of "data/sounds/result_screen" plays once made.
    // Without a manager the farm's one serves.
    QuestResultControl(const std::string& path, const std::string& manager_id, bool play_sound = true,
                       std::shared_ptr<VDResourceManager> resources = nullptr);
    // Images and fonts through a dialog's resources (which answer from the farm's manager
    // in the game).
    QuestResultControl(const std::string& path, const std::string& manager_id, bool play_sound,
                       fw_game::gui::DialogResources* resources);
    ~QuestResultControl() override;

    void on_update(float dt) override {}
    void on_draw(Fw::Graphics* g) override;

    void set_items(const std::string& text);
    // Pictures already loaded stay; the next set_items uses the folder.
    void set_images_folder(const std::string& folder) { images_folder_ = folder; }
    void set_count(const std::string& name, int count) { counts_[name] = count; }
    // The slot width times every item (with or without a picture) by the slot height.
    void update_size();

    const std::vector<QuestResult>& items() const { return items_; }
    const math::Dimensions2<int>& slot_dimensions() const { return slot_dimensions_; }

private:
    void init_properties(bool play_sound);
    std::shared_ptr<Fw::Image> image(const std::string& name) const;
    std::shared_ptr<Fw::Font> font(const std::string& name) const;

    std::map<std::string, int> counts_;
    std::vector<QuestResult> items_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    math::Point2<int> text_position_;
    math::Vector2<int> icon_offset_;
    math::Dimensions2<int> slot_dimensions_{200, 150};
    std::shared_ptr<Fw::Image> back_;
    std::string images_folder_ = "data/game/towns/quests/result_images";
    std::string font_name_;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color text_color_{255, 255, 255, 255};
    std::shared_ptr<VDResourceManager> resources_;
    fw_game::gui::DialogResources* dialog_resources_ = nullptr;
};

}  // namespace kolta::verdane
