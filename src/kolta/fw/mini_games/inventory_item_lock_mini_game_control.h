#pragma once
// The inventory-item lock: a lock animation whose named objects are the places, and the
// pictures of the items put into them. An item fits the place of its own name when the
// press lies on its picture centred on that place; the last one solves the puzzle.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kolta/fw/mini_games/base_mini_game_control.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::fw::mini_games {

class InventoryItemLockMiniGameControl : public BaseMiniGameControl {
public:
    // The puzzle state, owned and saved by the host.
    struct SaveableData {
        std::set<std::string> placed;
        std::set<std::string> needed;

        // u32 version 0, placed, needed.
        void save(io::OStream& s) const;
        // Replaces both sets; a damaged record fails the stream and leaves them empty.
        void load(io::IStream& s);
    };

    struct ItemData {
        std::shared_ptr<Fw::Image> image;
    };

    InventoryItemLockMiniGameControl();
    ~InventoryItemLockMiniGameControl() override;

    void on_draw(Fw::Graphics* g) override;
    void build() override;

    void set_saveable_data(std::shared_ptr<SaveableData> data) { data_ = std::move(data); }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    // Puts the item into its place when the press at point lies on it; false when refused.
    bool place(const std::string& item_name, const math::Point2<int>& point);

    const std::shared_ptr<a3d::AnimationRender>& render() const { return render_; }
    const std::map<std::string, std::shared_ptr<ItemData>>& items() const { return items_; }

private:
    // The place's position at the render's time, rounded half away from zero.
    math::Point2<int> place_position(const std::string& name) const;

    std::shared_ptr<a3d::AnimationRender> render_;
    std::shared_ptr<SaveableData> data_;
    std::map<std::string, std::shared_ptr<ItemData>> items_;
};

}  // namespace kolta::fw::mini_games
